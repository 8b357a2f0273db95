/*
 * Runs the dialogs for four contact obstacles, whose sizes are picked from standard ones or typed
 * in. A constructor reads the remembered values, clamps them and adds the standard radios before
 * it shows the values, since showing looks for a matching radio. The setters replace those
 * starting values with a shape's own. OK reads the sizes into local variables and returns early on
 * a bad entry; after that the members change, the values are written back and the base class
 * finishes. PutContact and TakeContact carry the values between these dialogs and the model.
 */
#include "dialogs/contact_dlg.h"

#include "core/message_box.h"
#include "model/contact_obstacle.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

// --- standard sizes ---------------------------------------------------------

CSizeChoice::CSizeChoice(CLS::Id customText, CLS::Id lengthLabel, const CInputRange& length, CLS::Id heightLabel,
                         const CInputRange& height, bool metric)
    : m_custom(GetUiText(customText), &m_grid),
      m_lengthLabel(GetUiText(lengthLabel)),
      m_heightLabel(GetUiText(heightLabel)),
      m_lengthInput(length.minInches, length.maxInches, length.stepInches, length.stepCm, metric),
      m_heightInput(height.minInches, height.maxInches, height.stepInches, height.stepCm, metric) {
  m_customGrid.SetCell(0, 0, &SpacerH7To14);
  m_customGrid.SetCell(1, 0, &m_lengthLabel);
  m_customGrid.SetCell(2, 0, &SpacerH4);
  m_customGrid.SetCell(3, 0, &m_lengthInput);
  m_customGrid.SetCell(0, 1, &SpacerV4);
  m_customGrid.SetCell(1, 2, &m_heightLabel);
  m_customGrid.SetCell(3, 2, &m_heightInput);
  m_custom.SetListener(MakeMemberListener(this, &CSizeChoice::OnClick));
}

CRadioButton& CSizeChoice::AddStandard(int32_t length, int32_t height, const std::wstring& caption) {
  // The entry and its radio share one index, by which Show and Read pair them, so both lists must
  // grow together. Sizes are added before Finish, which gives cells just to the radios present by
  // then.
  m_entries.push_back({length, height});
  m_standards.emplace_back(caption, &m_grid);
  m_standards.back().SetListener(MakeMemberListener(this, &CSizeChoice::OnClick));
  return m_standards.back();
}

CGridLayout& CSizeChoice::Finish() {
  const int32_t n = int32_t(m_standards.size());
  // Two rows for each standard radio and its gap, then three for the custom part: two sizes give
  // seven rows, with the custom radio in row 4 and its inputs in row 6.
  m_grid.SetSize(1, 2 * n + 3);
  for (int32_t i = 0; i < n; ++i) {
    m_grid.SetCell(0, 2 * i, &m_standards[i]);
    m_grid.SetCell(0, 2 * i + 1, &SpacerV4);
  }
  m_grid.SetCell(0, 2 * n, &m_custom);
  m_grid.SetCell(0, 2 * n + 1, &SpacerV4);
  m_grid.SetCell(0, 2 * n + 2, &m_customGrid);
  return m_grid;
}

void CSizeChoice::Show(int32_t length, int32_t height) {
  // The inputs are filled even when a standard size matches, so a later switch to the custom radio
  // starts from that size.
  m_lengthInput.SetValue(length);
  m_heightInput.SetValue(height);
  CRadioButton* radio = &m_custom;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].length == length && m_entries[i].height == height) {
      radio = &m_standards[i];
      break;
    }
  }
  radio->SelectInGroup();
  OnClick(radio);
}

bool CSizeChoice::Read(int32_t& length, int32_t& height) {
  // The height is not read after an invalid length, so one entry at a time is reported. When the
  // height fails, length may already be written, hence callers pass local variables.
  if (m_custom.IsChecked()) return m_lengthInput.GetValue(length, true) && m_heightInput.GetValue(height, true);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_standards[i].IsChecked()) {
      length = m_entries[i].length;
      height = m_entries[i].height;
      return true;
    }
  }
  return false;
}

void CSizeChoice::Clamp(int32_t& length, int32_t& height) const {
  // Values below 1 mean that no size is stored and stay as they are. Clamped, a -1 would turn into
  // the minimum and AddStandardSizes would no longer put the first standard size in its place.
  if (length >= 1) length = m_lengthInput.Clamp(length);
  if (height >= 1) height = m_heightInput.Clamp(height);
}

void CSizeChoice::OnClick(CRadioButton* radio) {
  m_lengthInput.Enable(radio == &m_custom);
  m_heightInput.Enable(radio == &m_custom);
}

namespace {

// Fills the sizes from the rule set and settles the starting values: the
// first standard size for values below 1, else the fallback.
void AddStandardSizes(CSizeChoice& sizes, const CShapeDlg& dialog,
                      int (CSpecList::*count)() const, void (CSpecList::*size)(int, int32_t&, int32_t&) const,
                      CLS::Id text, bool accessKeys,
                      int32_t& length, int32_t& height, int32_t fallbackLength, int32_t fallbackHeight) {
  const CSpecList& rules = dialog.Rules();
  const int n = (rules.*count)();
  for (int i = 0; i < n; ++i) {
    int32_t l = 0, h = 0;
    (rules.*size)(i, l, h);
    // Length and height count as a pair: a stored length of 1200 with a height of -1 gives way
    // entirely to the first standard size.
    if (i == 0 && (length < 1 || height < 1)) length = l, height = h;
    sizes.AddStandard(l, h, FormatUiText2(text, dialog.FormatStandardLength(l), dialog.FormatStandardLength(h))).SetTakesMnemonic(accessKeys);
  }
  if (length < 1 || height < 1) length = fallbackLength, height = fallbackHeight;
}

}  // namespace

// --- A-frame and dog walk ---------------------------------------------------

CRampDlg::CRampDlg(CCourse* course, const CRampDlgKind& kind)
    : CShapeDlg(course, kind.command),
      m_relationText(kind.relationText),
      m_length(ReadValue(L"PlankLen", true, -1)),
      m_height(ReadValue(L"Height", true, -1)),
      m_sizes(kind.customText, kind.lengthLabel, kind.length, kind.heightLabel, kind.height, IsMetric()) {
  // With nothing stored both values are -1, pass the clamp unchanged and become the first standard
  // size, or the kind's fallback if the rule set lists none.
  m_sizes.Clamp(m_length, m_height);
  AddStandardSizes(m_sizes, *this, kind.sizeCount, kind.size, kind.standardText, false, m_length, m_height,
                   kind.fallbackLength, kind.fallbackHeight);
  m_sizes.Show(m_length, m_height);
  FinishLayout(&m_sizes.Finish(), 1);
}

void CRampDlg::SetPlankLength(int32_t length) {
  m_length = length;
  // This pairs the new length with the old height and may select the custom radio for the moment;
  // PutContact calls SetHeight next, which settles it.
  m_sizes.Show(m_length, m_height);
}

void CRampDlg::SetHeight(int32_t height) {
  m_height = height;
  m_sizes.Show(m_length, m_height);
}

void CRampDlg::OnOK() {
  int32_t length = 0, height = 0;
  // Returning here skips the base class's OnOK, so the members and the remembered values stay as
  // they were.
  if (!m_sizes.Read(length, height)) return;
  // Standard sizes are the organisation's own and not checked.
  if (m_sizes.IsCustom() && height >= length) {
    ShowMessage(GetUiText(m_relationText), MessageKind::Error);
    // SelectAll focuses the height, which the message names.
    m_sizes.GetHeightInput().SelectAll();
    return;
  }
  m_length = length;
  m_height = height;
  WriteValue(L"PlankLen", true, length);
  WriteValue(L"Height", true, height);
  CShapeDlg::OnOK();
}

// The braces fill CRampDlgKind by position, so the order of the numbers matters. The fallback size
// is 960 by 590.
CAFrameDlg::CAFrameDlg(CCourse* course)
    : CRampDlg(course, CRampDlgKind{2444, &CSpecList::GetAFrameSizeCount, &CSpecList::GetAFrameSize, 2232, 2233,
                                    2234, 2235, {48, 144, 1, 5}, {24, 96, 1, 5}, 960, 590, 2554}) {}

CDogWalkDlg::CDogWalkDlg(CCourse* course)
    : CRampDlg(course, CRampDlgKind{2460, &CSpecList::GetDogWalkSizeCount, &CSpecList::GetDogWalkSize, 2311, 2312,
                                    2313, 2314, {48, 192, 6, 10}, {12, 72, 1, 5}, 1440, 480, 2562}) {}

// --- see-saw ----------------------------------------------------------------

namespace {
// The see-saw's standard plank is the same for every organisation.
constexpr int32_t kStandardPlank = 1440;
}  // namespace

CSeeSawDlg::CSeeSawDlg(CCourse* course)
    : CShapeDlg(course, 2496),
      m_length(ReadValue(L"PlankLen", true, kStandardPlank)),
      m_plank(GetUiText(2379), 72, 192, 12, 10, IsMetric()),
      m_flat(GetUiText(2380)) {
  m_plank.AddStandard(kStandardPlank, FormatUiText1(2378, FormatStandardLength(kStandardPlank))).SetPriority(-1);
  m_flat.SetCheck(ReadValue(L"Flat", true, 0) != 0);
  m_content.SetCell(0, 0, &m_plank.Finish());
  m_content.SetCell(0, 1, &SpacerV7);
  m_content.SetCell(0, 2, &m_flat);
  // With nothing stored the length is 1440, which is 144 inches and within the 72 to 192 allowed,
  // so it passes the clamp and Show checks the standard radio.
  m_length = m_plank.GetInput().Clamp(m_length);
  m_plank.Show(m_length);
  FinishLayout(&m_content, 1);
}

void CSeeSawDlg::SetPlankLength(int32_t length) {
  m_length = length;
  m_plank.Show(length);
}

void CSeeSawDlg::OnOK() {
  int32_t length = 0;
  if (!m_plank.Read(length)) return;
  m_length = length;
  WriteValue(L"PlankLen", true, length);
  WriteValue(L"Flat", true, m_flat.IsChecked() ? 1 : 0);
  CShapeDlg::OnOK();
}

// --- crossover --------------------------------------------------------------

CCrossoverDlg::CCrossoverDlg(CCourse* course)
    : CShapeDlg(course, 2454),
      m_whichPlanks(ReadValue(L"WhichPlanks", false, 0)),
      m_length(ReadValue(L"PlankLen", true, -1)),
      m_height(ReadValue(L"Height", true, -1)),
      m_platformWidth(ReadValue(L"PlatformWidth", true, Rules().GetCrossoverPlatformWidth())),
      m_planksLabel(GetUiText(2267)),
      m_sizesLabel(GetUiText(2272)),
      m_platformLabel(GetUiText(2277)),
      m_sizes(2274, 2275, {72, 168, 12, 10}, 2276, {24, 60, 2, 5}, IsMetric()),
      m_platform(GetUiText(2279), 18, 48, 2, 5, IsMetric()) {
  for (CLS::Id text : {2268, 2269, 2270, 2271}) m_plankRadios.emplace_back(GetUiText(text), &m_planks);
  for (int32_t i = 0; i < 4; ++i) {
    m_planks.SetCell(0, 2 * i, &m_plankRadios[i]);
    if (i < 3) m_planks.SetCell(0, 2 * i + 1, &SpacerV4);
  }
  m_sizes.Clamp(m_length, m_height);
  m_platformWidth = m_platform.GetInput().Clamp(m_platformWidth);
  AddStandardSizes(m_sizes, *this, &CSpecList::GetCrossoverSizeCount, &CSpecList::GetCrossoverSize, 2273, true,
                   m_length, m_height, 1440, 480);
  const int32_t standardPlatform = Rules().GetCrossoverPlatformWidth();
  // The same width is the default when none is stored, so a fresh dialog checks this radio if the
  // width lies within the input's 18 to 48 inches.
  m_platform.AddStandard(standardPlatform, FormatUiText1(2278, FormatStandardLength(standardPlatform)));

  CStaticText* labels[] = {&m_planksLabel, &m_sizesLabel, &m_platformLabel};
  CGridLayout* indents[] = {&m_planksIndent, &m_sizesIndent, &m_platformIndent};
  CGridLayout* groups[] = {&m_planks, &m_sizes.Finish(), &m_platform.Finish()};
  // The three arrays run in step. Group i takes rows 4i to 4i + 2 for label, gap and indented
  // controls, and row 4i + 3 separates it from the next, giving rows 0 to 10.
  for (int32_t i = 0; i < 3; ++i) {
    labels[i]->SetTakesMnemonic(false);
    indents[i]->SetCell(0, 0, &SpacerH7To14);
    indents[i]->SetCell(1, 0, groups[i]);
    m_content.SetCell(0, 4 * i, labels[i]);
    m_content.SetCell(0, 4 * i + 1, &SpacerV7);
    m_content.SetCell(0, 4 * i + 2, indents[i]);
    if (i < 2) m_content.SetCell(0, 4 * i + 3, &SpacerV7);
  }
  SetWhichPlanks(m_whichPlanks);
  m_sizes.Show(m_length, m_height);
  m_platform.Show(m_platformWidth);
  FinishLayout(&m_content, 1);
}

void CCrossoverDlg::SetPlankLength(int32_t length) {
  m_length = length;
  m_sizes.Show(m_length, m_height);
}

void CCrossoverDlg::SetHeight(int32_t height) {
  m_height = height;
  m_sizes.Show(m_length, m_height);
}

void CCrossoverDlg::SetPlatformWidth(int32_t width) {
  m_platformWidth = width;
  m_platform.Show(width);
}

void CCrossoverDlg::SetWhichPlanks(int32_t which) {
  m_whichPlanks = which;
  // A number outside 0 to 3 is kept but moves no radio, so OnOK then stores whichever radio is
  // checked, or 3 if none is.
  if (which >= 0 && which < 4) m_plankRadios[which].SelectInGroup();
}

void CCrossoverDlg::OnOK() {
  // Starts at 3 because the loop tests the first three radios; the last one needs no test.
  int32_t which = 3;
  for (int32_t i = 0; i < 3; ++i)
    if (m_plankRadios[i].IsChecked()) which = i;
  int32_t length = 0, height = 0, platform = 0;
  if (!m_sizes.Read(length, height) || !m_platform.Read(platform)) return;
  m_whichPlanks = which;
  m_length = length;
  m_height = height;
  m_platformWidth = platform;
  WriteValue(L"WhichPlanks", false, which);
  WriteValue(L"PlankLen", true, length);
  WriteValue(L"Height", true, height);
  WriteValue(L"PlatformWidth", true, platform);
  CShapeDlg::OnOK();
}

// --- installation -----------------------------------------------------------

namespace {

template <typename Dlg>
CShapeDlg* Make(CShapeType&, CCourse* course, int32_t) {
  return new Dlg(course);
}

// The four kinds share one exchange; each dialog uses the values it has.
void PutContact(CShapeDlg& dialog, const CContactDlgValues& values) {
  if (auto* ramp = dynamic_cast<CRampDlg*>(&dialog)) {
    ramp->SetPlankLength(values.plankLength);
    ramp->SetHeight(values.height);
  } else if (auto* seeSaw = dynamic_cast<CSeeSawDlg*>(&dialog)) {
    seeSaw->SetPlankLength(values.plankLength);
    seeSaw->GetFlatBox().SetCheck(values.flat);
  } else if (auto* crossover = dynamic_cast<CCrossoverDlg*>(&dialog)) {
    crossover->SetPlankLength(values.plankLength);
    crossover->SetHeight(values.height);
    crossover->SetPlatformWidth(values.platformWidth);
    crossover->SetWhichPlanks(values.whichPlanks);
  }
}

CContactDlgValues TakeContact(CShapeDlg& dialog) {
  // Fields the dialog has no value for keep what CContactDlgValues starts with. Sizes come from
  // members last set by the constructor, a setter or OnOK, not from half-typed inputs, while the
  // flat state is read straight from its box.
  CContactDlgValues values;
  if (auto* ramp = dynamic_cast<CRampDlg*>(&dialog)) {
    values.plankLength = ramp->GetPlankLength();
    values.height = ramp->GetHeight();
  } else if (auto* seeSaw = dynamic_cast<CSeeSawDlg*>(&dialog)) {
    values.plankLength = seeSaw->GetPlankLength();
    values.flat = seeSaw->GetFlatBox().IsChecked();
  } else if (auto* crossover = dynamic_cast<CCrossoverDlg*>(&dialog)) {
    values.plankLength = crossover->GetPlankLength();
    values.height = crossover->GetHeight();
    values.platformWidth = crossover->GetPlatformWidth();
    values.whichPlanks = crossover->GetWhichPlanks();
  }
  return values;
}

}  // namespace

void InstallContactDialogs() {
  SetShapeDlgMaker(10, Make<CAFrameDlg>);
  SetShapeDlgMaker(100, Make<CDogWalkDlg>);
  SetShapeDlgMaker(250, Make<CSeeSawDlg>);
  SetShapeDlgMaker(70, Make<CCrossoverDlg>);
  // One access serves the four kinds and its casts tell the dialogs apart, so a new contact dialog
  // needs a branch in both functions as well as a maker here.
  SetContactDlgAccess(CContactDlgAccess{PutContact, TakeContact});
}

/*
 * Builds the dialogs for editable jumps, tire jumps, long jumps and weave poles, and connects them
 * to the shapes they edit. The constructors load remembered values and fit them to the inputs; the
 * setters then put a shape's own values in their place, changing member and control together.
 * Typed numbers stay in the controls until OnOK, which checks them all before it changes a member
 * or a setting, so a refused OK leaves the getters as they were. InstallJumpDialogs registers the
 * makers and the functions through which shapes fill the dialogs and read them back.
 */
#include "dialogs/jump_dlg.h"

#include <algorithm>

#include "core/message_box.h"
#include "core/ui_text.h"
#include "model/editable_jump.h"
#include "model/long_jump.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/tire_jump.h"
#include "model/velloran_mode.h"
#include "model/weave_poles.h"

namespace {
// The display mode draws every wing at this width.
constexpr int32_t kFixedWingWidth = 240;
}  // namespace

// --- editable jumps ---------------------------------------------------------

CEditableJumpDlg::CEditableJumpDlg(CCourse* course, CEditableJumpType* kind)
    : CShapeDlg(course, 2541),
      m_kindLabel(GetUiText(2322)),
      m_withoutWings(GetUiText(2323), &m_content),
      m_withWings(GetUiText(2324), &m_content),
      m_wingInput(1, 60, 1, 5, IsMetric()),
      m_postLabel(GetUiText(2325)),
      m_postInput(36, 72, 1, 5, IsMetric()) {
  m_kindRow.SetCell(0, 0, &m_kindLabel);
  m_kindRow.SetCell(1, 0, &SpacerH4);
  m_kindRow.SetCell(2, 0, &m_kindList);
  m_wingRow.SetCell(0, 0, &m_withWings);
  m_wingRow.SetCell(1, 0, &SpacerH4);
  m_wingRow.SetCell(2, 0, &m_wingInput);
  m_postRow.SetCell(0, 0, &m_postLabel);
  m_postRow.SetCell(1, 0, &SpacerH4);
  m_postRow.SetCell(2, 0, &m_postInput);
  m_content.SetCell(0, 0, &m_kindRow);
  m_content.SetCell(0, 1, &SpacerV7);
  m_content.SetCell(0, 2, &m_withoutWings);
  m_content.SetCell(0, 3, &SpacerV4);
  m_content.SetCell(0, 4, &m_wingRow);
  m_content.SetCell(0, 5, &SpacerV7);
  m_content.SetCell(0, 6, &m_postRow);

  // The order here is the order of the list. Kinds the rule set does not allow are skipped, since
  // force is false.
  for (int32_t typeId : {200, 260, 150, 20, 330, 210, 40, 230, 170}) AddJumpType(typeId, false);
  m_kindList.SetSelectionListener(MakeMemberListener(this, &CEditableJumpDlg::OnKindChosen));
  m_withoutWings.SetListener(MakeMemberListener(this, &CEditableJumpDlg::OnWingsClicked));
  m_withWings.SetListener(MakeMemberListener(this, &CEditableJumpDlg::OnWingsClicked));
  // Without a kind nothing is selected or loaded: GetJumpType returns null and the post width
  // stays 0 until SelectJumpType is called.
  if (kind != nullptr) SelectJumpType(*kind);
  FinishLayout(&m_content, 1);
}

// The cast gives null both for an unknown id and for a type that is not an editable jump, so such
// an id adds no entry.
void CEditableJumpDlg::AddJumpType(int32_t typeId, bool force) {
  if (!force && !Rules().IsTypeAllowed(typeId)) return;
  if (auto* kind = dynamic_cast<CEditableJumpType*>(FindShapeTypeById(typeId))) AddEntry(*kind);
}

// The name and the pointer are added together because OnKindChosen uses the list's selection as an
// index into m_kinds. Adding to one without the other, or sorting the list, would make a choice
// select the wrong kind.
void CEditableJumpDlg::AddEntry(CEditableJumpType& kind) {
  const std::wstring name = kind.GetName(Rules());
  m_kindList.AddItem(name);
  m_kinds.push_back(&kind);
  ReserveEditOnCreateWidth(name);
}

// Used both for a choice in the list and for a shape's own kind. It replaces the wings and post
// width with those remembered for the new kind, so a caller that has values of its own must set
// them after this call, not before.
void CEditableJumpDlg::SelectJumpType(CEditableJumpType& kind) {
  m_kind = &kind;
  auto found = std::find_if(m_kinds.begin(), m_kinds.end(),
                            [&](const CEditableJumpType* entry) { return entry->typeId == kind.typeId; });
  if (found == m_kinds.end()) {
    // A jump of a kind the rule set leaves out is still listed.
    AddEntry(kind);
    // AddEntry may have moved the vector's storage, which makes the old iterator invalid; the new
    // entry is the last one.
    found = m_kinds.end() - 1;
  }
  m_kindList.SetSelection(int32_t(found - m_kinds.begin()));
  // The type is set before the reads below, as each kind has its own remembered values and
  // ReadValue is not told the kind.
  SetShapeType(&kind);
  // Values from the settings store are brought into the widths a jump can
  // have and into the ranges the inputs show.
  const bool winged = ReadValue(L"Winged", true, 0) != 0;
  // The inner clamp keeps the width to what a jump can have, the outer one to what the input
  // accepts. In the display mode the stored width is not read at all.
  const int32_t wingWidth =
      IsVelloranMode() ? kFixedWingWidth
                       : m_wingInput.Clamp(std::clamp(ReadValue(L"WingWidth", true, kFixedWingWidth), kMinWingWidth,
                                                      kMaxWingWidth));
  // Stored even for a jump without wings, because SetWingWidth(0) leaves m_wingWidth alone. The
  // disabled input then shows this kind's width, and turning the wings on starts from it.
  m_wingWidth = wingWidth;
  SetWingWidth(winged ? wingWidth : 0);
  // A kind without a remembered post width starts from its default under the current rules.
  SetPostWidth(m_postInput.Clamp(ClampPostWidth(ReadValue(L"PostWidth", true, kind.GetDefaultPostWidth(Rules())))));
}

void CEditableJumpDlg::SetPostWidth(int32_t width) {
  m_postWidth = width;
  m_postInput.SetValue(width);
}

// With a width of 240 showing, a call with 0 selects the button without wings but leaves 240 in
// the disabled input; SetWinged(true) brings the same 240 back.
void CEditableJumpDlg::SetWingWidth(int32_t width) {
  m_winged = width != 0;
  // The display mode keeps its fixed width whatever the jump had.
  if (m_winged) m_wingWidth = IsVelloranMode() ? kFixedWingWidth : width;
  m_wingInput.SetValue(m_wingWidth);
  UpdateWings();
}

void CEditableJumpDlg::SetWinged(bool winged) {
  m_winged = winged;
  UpdateWings();
}

// Brings the radio buttons and the wing input in line with m_winged, so it has to follow each
// change of that flag. The display mode keeps the input disabled even for a winged jump, as its
// width is fixed.
void CEditableJumpDlg::UpdateWings() {
  (m_winged ? m_withWings : m_withoutWings).SelectInGroup();
  m_wingInput.Enable(m_winged && !IsVelloranMode());
}

void CEditableJumpDlg::OnKindChosen(CSelection* list) {
  const int32_t entry = list->GetSelection();
  if (entry >= 0 && entry < int32_t(m_kinds.size())) SelectJumpType(*m_kinds[size_t(entry)]);
}

// The two buttons share this listener; the one that was clicked tells which state is wanted.
void CEditableJumpDlg::OnWingsClicked(CRadioButton* radio) { SetWinged(radio == &m_withWings); }

// The wing input is checked only when the jump is winged, so a bad number left in the disabled
// input cannot block OK. In that case m_wingWidth keeps its value.
void CEditableJumpDlg::OnOK() {
  int32_t postWidth = 0, wingWidth = m_wingWidth;
  if (!m_postInput.GetValue(postWidth, true)) return;
  if (m_winged && !m_wingInput.GetValue(wingWidth, true)) return;
  m_postWidth = postWidth;
  m_wingWidth = wingWidth;
  WriteValue(L"Winged", true, m_winged ? 1 : 0);
  // Without wings the stored width is left as it is, ready for the next winged jump of this kind.
  if (m_winged) WriteValue(L"WingWidth", true, wingWidth);
  WriteValue(L"PostWidth", true, postWidth);
  CShapeDlg::OnOK();
}

// --- tire jump --------------------------------------------------------------

namespace {
constexpr int32_t kStandardTireWidth = 500;
constexpr int32_t kStandardTireDiameter = 240;
}  // namespace

CTireJumpDlg::CTireJumpDlg(CCourse* course)
    : CShapeDlg(course, 2510),
      m_width(ReadValue(L"Width", true, kStandardTireWidth)),
      m_diameter(ReadValue(L"TireDiam", true, kStandardTireDiameter)),
      m_widthChoice(GetUiText(2428), 24, 144, 2, 5, IsMetric()),
      m_diameterChoice(GetUiText(2430), 12, 48, 1, 5, IsMetric()) {
  m_widthChoice.AddStandard(kStandardTireWidth, FormatUiText1(2427, FormatStandardLength(kStandardTireWidth)));
  m_diameterChoice.AddStandard(kStandardTireDiameter,
                               FormatUiText1(2429, FormatStandardLength(kStandardTireDiameter)));
  m_content.SetCell(0, 0, &m_widthChoice.Finish());
  m_content.SetCell(0, 1, &SpacerV7);
  m_content.SetCell(0, 2, &m_diameterChoice.Finish());
  // Remembered values are brought into the inputs' ranges.
  m_width = m_widthChoice.GetInput().Clamp(m_width);
  m_diameter = m_diameterChoice.GetInput().Clamp(m_diameter);
  m_widthChoice.Show(m_width);
  m_diameterChoice.Show(m_diameter);
  FinishLayout(&m_content, 1);
}

void CTireJumpDlg::SetWidth(int32_t width) {
  m_width = width;
  m_widthChoice.Show(width);
}

void CTireJumpDlg::SetTireDiameter(int32_t diameter) {
  m_diameter = diameter;
  m_diameterChoice.Show(diameter);
}

void CTireJumpDlg::OnOK() {
  int32_t width = 0, diameter = 0;
  if (!m_widthChoice.Read(width) || !m_diameterChoice.Read(diameter)) return;
  // The tire has to be narrower than the whole jump, and equal sizes are refused too. The standard
  // sizes pass with 240 against 500; a diameter of 500 in a jump of 500 does not.
  if (diameter >= width) {
    ShowMessage(GetUiText(2571), MessageKind::Error);
    // The message names the diameter; when that is a standard one, the
    // width is what can change.
    if (!m_diameterChoice.FocusInput()) m_widthChoice.FocusInput();
    return;
  }
  m_width = width;
  m_diameter = diameter;
  WriteValue(L"Width", true, width);
  WriteValue(L"TireDiam", true, diameter);
  CShapeDlg::OnOK();
}

// --- long jump --------------------------------------------------------------

namespace {
constexpr int32_t kStandardLongJumpLength = 480;
constexpr int32_t kStandardPlankCount = 4;
}  // namespace

CLongJumpDlg::CLongJumpDlg(CCourse* course)
    : CShapeDlg(course, 2470),
      m_arrow(ReadValue(L"Arrow", true, 1) != 0),
      m_length(ReadValue(L"Length", true, kStandardLongJumpLength)),
      m_planks(ReadValue(L"Planks", true, kStandardPlankCount)),
      m_withArrow(GetUiText(2326), &m_arrowGroup),
      m_noArrow(GetUiText(2327), &m_arrowGroup),
      m_lengthChoice(GetUiText(2329), 6, 72, 4, 10, IsMetric()),
      m_plankChoice(GetUiText(2331), 1, 6, 1) {
  m_arrowGroup.SetCell(0, 0, &m_withArrow);
  m_arrowGroup.SetCell(0, 1, &SpacerV4);
  m_arrowGroup.SetCell(0, 2, &m_noArrow);
  m_lengthChoice.AddStandard(kStandardLongJumpLength,
                             FormatUiText1(2328, FormatStandardLength(kStandardLongJumpLength)));
  m_plankChoice.AddStandard(kStandardPlankCount, GetUiText(2330));
  m_content.SetCell(0, 0, &m_arrowGroup);
  m_content.SetCell(0, 1, &SpacerV7);
  m_content.SetCell(0, 2, &m_lengthChoice.Finish());
  m_content.SetCell(0, 3, &SpacerV7);
  m_content.SetCell(0, 4, &m_plankChoice.Finish());
  // Selects the radio button that matches the remembered flag, which the initializer list has only
  // read.
  SetArrow(m_arrow);
  m_length = m_lengthChoice.GetInput().Clamp(m_length);
  m_planks = m_plankChoice.GetInput().Clamp(m_planks);
  m_lengthChoice.Show(m_length);
  m_plankChoice.Show(m_planks);
  FinishLayout(&m_content, 1);
}

void CLongJumpDlg::SetArrow(bool arrow) {
  m_arrow = arrow;
  (arrow ? m_withArrow : m_noArrow).SelectInGroup();
}

void CLongJumpDlg::SetLength(int32_t length) {
  m_length = length;
  m_lengthChoice.Show(length);
}

void CLongJumpDlg::SetPlankCount(int32_t count) {
  m_planks = count;
  m_plankChoice.Show(count);
}

void CLongJumpDlg::OnOK() {
  int32_t length = 0, planks = 0;
  if (!m_lengthChoice.Read(length) || !m_plankChoice.Read(planks)) return;
  // Each plank needs 60 units of length, with 20 units of tolerance on the total. Four planks need
  // 240, so a length of 220 passes and 219 is refused; six planks need at least 340.
  if (length + 20 < planks * 60) {
    ShowMessage(GetUiText(2566), MessageKind::Error);
    // The message names the length; with the standard one the planks change.
    if (!m_lengthChoice.FocusInput()) m_plankChoice.FocusInput();
    return;
  }
  // Clicks on the arrow buttons have no listener here, so m_arrow follows the user's choice only
  // at this point.
  m_arrow = m_withArrow.IsChecked();
  m_length = length;
  m_planks = planks;
  WriteValue(L"Arrow", true, m_arrow ? 1 : 0);
  WriteValue(L"Length", true, length);
  WriteValue(L"Planks", true, planks);
  CShapeDlg::OnOK();
}

// --- weave poles ------------------------------------------------------------

CWeavePolesDlg::CWeavePolesDlg(CCourse* course)
    : CShapeDlg(course, 2520),
      m_poles(ReadValue(L"Poles", true, Rules().GetDefaultWeavePoleCount())),
      m_spacing(ReadValue(L"Spacing", true, Rules().GetDefaultWeaveSpacing())),
      m_polesLabel(GetUiText(2439)),
      m_polesInput(2, 70, 1),
      m_spacingLabel(GetUiText(2440)),
      m_spacingInput(12, 36, 1, 5, IsMetric()),
      m_weaveLine(GetUiText(2441)) {
  m_inputs.SetCell(0, 0, &m_polesLabel);
  m_inputs.SetCell(1, 0, &SpacerH4);
  m_inputs.SetCell(2, 0, &m_polesInput);
  m_inputs.SetCell(0, 1, &SpacerV7);
  m_inputs.SetCell(0, 2, &m_spacingLabel);
  m_inputs.SetCell(1, 2, &SpacerH4);
  m_inputs.SetCell(2, 2, &m_spacingInput);
  m_content.SetCell(0, 0, &m_inputs);
  m_content.SetCell(0, 1, &SpacerV7);
  m_content.SetCell(0, 2, &m_weaveLine);
  SetPoleCount(m_polesInput.Clamp(m_poles));
  SetSpacing(m_spacingInput.Clamp(m_spacing));
  FinishLayout(&m_content, 1);
}

void CWeavePolesDlg::SetPoleCount(int32_t count) {
  m_poles = count;
  m_polesInput.SetValue(count);
}

void CWeavePolesDlg::SetSpacing(int32_t spacing) {
  m_spacing = spacing;
  m_spacingInput.SetValue(spacing);
}

// Both inputs must be valid before either value is taken, so the number of poles and the spacing
// change together. The weave line box is not written to the settings; TakeWeavePoles reads it
// straight from the control.
void CWeavePolesDlg::OnOK() {
  int32_t poles = 0, spacing = 0;
  if (!m_polesInput.GetValue(poles, true) || !m_spacingInput.GetValue(spacing, true)) return;
  m_poles = poles;
  m_spacing = spacing;
  WriteValue(L"Poles", true, poles);
  WriteValue(L"Spacing", true, spacing);
  CShapeDlg::OnOK();
}

// --- installation -----------------------------------------------------------

namespace {

// The list offers no triple jump: it is edited as the extended spread jump.
CShapeDlg* MakeEditableJumpDlg(CShapeType& type, CCourse* course, int32_t) {
  // Only the type shown is exchanged. The dialog opens with 330 selected and with the values
  // remembered for 330, while the shape type passed in is left untouched.
  CShapeType* shown = type.typeId == 160 ? FindShapeTypeById(330) : &type;
  return new CEditableJumpDlg(course, dynamic_cast<CEditableJumpType*>(shown));
}
// Gives the dialogs that need only the course a maker with the common signature; the type and the
// number are ignored.
template <typename Dlg>
CShapeDlg* Make(CShapeType&, CCourse* course, int32_t) {
  return new Dlg(course);
}

// Each kind's maker makes that kind's own class, so its shapes' dialogs are
// always of it.
CEditableJumpDlg& Jump(CShapeDlg& dialog) { return static_cast<CEditableJumpDlg&>(dialog); }
// Plain functions that pass each call on to the dialog. They take the base class so that they fit
// the access table filled in InstallJumpDialogs.
void SelectJumpType(CShapeDlg& dialog, CEditableJumpType& kind) { Jump(dialog).SelectJumpType(kind); }
void SetPostWidth(CShapeDlg& dialog, int32_t width) { Jump(dialog).SetPostWidth(width); }
void SetWingWidth(CShapeDlg& dialog, int32_t width) { Jump(dialog).SetWingWidth(width); }
void SetWinged(CShapeDlg& dialog, bool winged) { Jump(dialog).SetWinged(winged); }
CEditableJumpType* GetJumpType(CShapeDlg& dialog) { return Jump(dialog).GetJumpType(); }
int32_t GetPostWidth(CShapeDlg& dialog) { return Jump(dialog).GetPostWidth(); }
int32_t GetWingWidth(CShapeDlg& dialog) { return Jump(dialog).GetWingWidth(); }

// The cast is unchecked and relies on type 320 being registered with the tire dialog's maker. The
// same bond holds between the other Put and Take pairs and their makers, so change them together.
void PutTire(CShapeDlg& dialog, const CTireJump::CDlgValues& values) {
  auto& tire = static_cast<CTireJumpDlg&>(dialog);
  tire.SetWidth(values.width);
  tire.SetTireDiameter(values.tireDiameter);
}
void TakeTire(CShapeDlg& dialog, CTireJump::CDlgValues& values) {
  const auto& tire = static_cast<CTireJumpDlg&>(dialog);
  values.width = tire.GetWidth();
  values.tireDiameter = tire.GetTireDiameter();
}
void PutLongJump(CShapeDlg& dialog, const CLongJump::CDlgValues& values) {
  auto& longJump = static_cast<CLongJumpDlg&>(dialog);
  longJump.SetArrow(values.showArrow);
  longJump.SetLength(values.length);
  longJump.SetPlankCount(values.plankCount);
}
void TakeLongJump(CShapeDlg& dialog, CLongJump::CDlgValues& values) {
  const auto& longJump = static_cast<CLongJumpDlg&>(dialog);
  values.showArrow = longJump.GetArrow();
  values.length = longJump.GetLength();
  values.plankCount = longJump.GetPlankCount();
}
void PutWeavePoles(CShapeDlg& dialog, const CWeavePoles::CDlgValues& values) {
  auto& weave = static_cast<CWeavePolesDlg&>(dialog);
  weave.SetPoleCount(values.poleCount);
  weave.SetSpacing(values.spacing);
  weave.GetWeaveLineBox().SetCheck(values.showWeaveLine);
}
// The dialog is not const here, unlike in the other Take functions, because GetWeaveLineBox is a
// non-const method.
void TakeWeavePoles(CShapeDlg& dialog, CWeavePoles::CDlgValues& values) {
  auto& weave = static_cast<CWeavePolesDlg&>(dialog);
  values.poleCount = weave.GetPoleCount();
  values.spacing = weave.GetSpacing();
  values.showWeaveLine = weave.GetWeaveLineBox().IsChecked();
}

}  // namespace

// Type 160 gets a maker although the dialog's list does not offer it, so existing shapes of that
// type can still be opened.
void InstallJumpDialogs() {
  for (int32_t typeId : {200, 260, 150, 20, 160, 330, 210, 40, 230, 170})
    SetShapeDlgMaker(typeId, MakeEditableJumpDlg);
  SetShapeDlgMaker(320, Make<CTireJumpDlg>);
  SetShapeDlgMaker(180, Make<CLongJumpDlg>);
  SetShapeDlgMaker(370, Make<CWeavePolesDlg>);
  // The functions are matched to the table's members by position, so their order must follow the
  // declaration of the struct. SetPostWidth and SetWingWidth have the same signature, and swapping
  // them would still compile.
  SetEditableJumpDlgAccess(CEditableJumpDlgAccess{SelectJumpType, SetPostWidth, SetWingWidth, SetWinged,
                                                  GetJumpType, GetPostWidth, GetWingWidth});
  ShapeDlgValueAccess<CTireJump::CDlgValues>() = {PutTire, TakeTire};
  ShapeDlgValueAccess<CLongJump::CDlgValues>() = {PutLongJump, TakeLongJump};
  ShapeDlgValueAccess<CWeavePoles::CDlgValues>() = {PutWeavePoles, TakeWeavePoles};
}

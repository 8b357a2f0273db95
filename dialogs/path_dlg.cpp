/*
 * Builds the two path dialogs on CShapeDlg, loading remembered values in the constructor and
 * writing them back in OnOK. The dog path dialog turns the course's usable numbering sequences
 * into list entries, followed by one manual and one none entry, so the list position alone tells
 * the connection kind and the sequence. A caller editing an existing path selects its sequence
 * first and then calls SetConnectionType, which also marks the dialog as loaded and so changes how
 * the fit-now box behaves. The human path dialog follows the same load and save pattern for a pen
 * and a length option.
 */
#include "dialogs/path_dlg.h"

#include <vector>

#include "core/length_units.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/dog_path_mode.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/spec_list.h"

namespace {
// These numbers are also what OnOK stores under ConnectionType, so renumbering them would change
// the meaning of saved settings.
constexpr int32_t kNoConnection = 0;
constexpr int32_t kManualConnection = 1;
constexpr int32_t kNumberConnection = 2;

CLS::Id LabelKindTextId(int32_t kind) {
  return kind == kCapitalLabel ? 2301 : kind == kSmallLetterLabel ? 2302 : 2300;
}
}  // namespace

// The initialisers already read settings: the base constructor has bound the shape type by then,
// and ReadValue takes its key prefix from it. m_metric is declared before m_outer and
// m_heightInput, which depend on it.
CDogPathDlg::CDogPathDlg(CCourse* course)
    : CShapeDlg(course, 2458),
      m_metric(course->Metric),
      m_jumpHeight(ReadValue(L"JumpHeight", true, course->specList->GetDefaultJumpHeight())),
      m_outer(1, m_metric ? 13 : 15),
      m_connectionLabel(GetUiText(2288)),
      m_connectionRow(3, 1),
      m_connectionList(false),
      m_heightRow(4, 1),
      m_heightLabel(GetUiText(2303)),
      m_heightInput(6, 32, 2, 5, m_metric),
      m_fitNow(GetUiText(2304)),
      m_arrowLabel(GetUiText(2305)),
      m_arrowRow(3, 1),
      m_arrowList(false),
      m_showLength(GetUiText(2309)),
      m_units(ReadValue(L"UsUnits", false, kUnitYards), true, true) {
  m_showLength.SetCheck(ReadValue(L"ShowLength", false, 1) != 0);
  m_course->SetShowPaths(true);
  for (CObsNumSequence* sequence : m_course->numberSequences)
    if (CanBuildFromNumbers(sequence)) m_sequences.push_back(sequence);
  // Must run before the entries are added, because GetSequenceEntryText reads the two flags it
  // sets.
  FindSequenceDifferences();
  m_connectionList.SetSelectionListener(MakeMemberListener(this, &CDogPathDlg::OnConnectionChanged));
  for (const CObsNumSequence* sequence : m_sequences) m_connectionList.AddItem(GetSequenceEntryText(*sequence));
  // The manual entry gets index m_sequences.size() and the none entry the index after it;
  // GetConnectionType and SetConnectionType rely on this order.
  m_connectionList.AddItem(GetUiText(2289));
  m_connectionList.AddItem(GetUiText(2290));
  // A remembered height out of range would block OK, also while the input
  // is disabled.
  m_jumpHeight = m_heightInput.Clamp(m_jumpHeight);
  m_heightInput.SetValue(m_jumpHeight);
  for (CLS::Id id = 2306; id <= 2308; ++id) m_arrowList.AddItem(GetUiText(id));

  m_connectionRow.SetCell(0, 0, &SpacerH7To14);
  m_connectionRow.SetCell(1, 0, &m_connectionList);
  m_heightRow.SetCell(0, 0, &m_heightLabel);
  m_heightRow.SetCell(1, 0, &SpacerH4);
  m_heightRow.SetCell(2, 0, &m_heightInput);
  m_arrowRow.SetCell(0, 0, &SpacerH7To14);
  m_arrowRow.SetCell(1, 0, &m_arrowList);
  CSizeConstraint* const rows[] = {&m_connectionLabel, &SpacerV4, &m_connectionRow, &SpacerV4, &m_heightRow,
                                   &SpacerV4,          &m_fitNow, &SpacerV7,        &m_arrowLabel, &SpacerV4,
                                   &m_arrowRow,        &SpacerV7, &m_showLength,    &SpacerV4,  &m_units};
  // A metric course has 13 rows, so the loop stops before the last spacer and the units control,
  // which then stay out of the layout.
  for (int32_t row = 0; row < m_outer.GetRowCount(); ++row) m_outer.SetCell(0, row, rows[row]);

  // The setting stores the kind but not which sequence was used, so a remembered number connection
  // starts with the first listed sequence, or falls back to manual when none is listed.
  const int32_t kind = ReadValue(L"ConnectionType", false, kManualConnection);
  if (kind != kNumberConnection)
    SetConnectionType(kind);
  else if (!m_sequences.empty())
    SelectSequence(m_sequences.front());
  else
    SetConnectionType(kManualConnection);
  // SetConnectionType has just marked the dialog as editing an existing path. Clearing the mark
  // makes this a new path again, and the fit-now box has to be worked out anew from that.
  m_kindLoaded = false;
  UpdateConnectionDependents();
  SetArrowFrequency(ReadValue(L"ArrowFreq", false, 0));
  SetHelpTopic(L"DogPath");
  FinishLayout(&m_outer, 1);
}

// Comparing with the first sequence is enough: if two sequences differ from each other, at least
// one of them differs from the first.
void CDogPathDlg::FindSequenceDifferences() {
  if (m_sequences.empty()) return;
  const CObsNumSequence& first = *m_sequences.front();
  for (const CObsNumSequence* sequence : m_sequences) {
    if (sequence->filled != first.filled) m_differFilled = true;
    if (sequence->style->GetId() != first.style->GetId()) m_differStyle = true;
  }
}

// Names just the properties that tell the listed sequences apart, plus the label kind, so there
// are one to three parts. With sequences that differ in fill but share a style, the entry has two
// parts and uses text 2292.
std::wstring CDogPathDlg::GetSequenceEntryText(const CObsNumSequence& sequence) const {
  std::vector<std::wstring> parts;
  if (m_differFilled) parts.push_back(GetUiText(sequence.filled ? 2296 : 2295));
  if (m_differStyle) parts.push_back(GetUiText(sequence.style->GetNameId()));
  parts.push_back(GetUiText(LabelKindTextId(sequence.kind)));
  switch (parts.size()) {
    case 1: return FormatUiText1(2291, parts[0]);
    case 2: return FormatUiText2(2292, parts[0], parts[1]);
    default: return FormatUiText3(2293, parts[0], parts[1], parts[2]);
  }
}

void CDogPathDlg::SelectSequence(const CObsNumSequence* sequence) {
  const int32_t count = int32_t(m_sequences.size());
  for (int32_t entry = 0; entry < count; ++entry)
    if (m_sequences[entry] == sequence) {
      m_connectionList.SetSelection(entry);
      return;
    }
  if (GetConnectionType() != kNoConnection) m_connectionList.SetSelection(count);
}

void CDogPathDlg::SetConnectionType(int32_t kind) {
  const int32_t count = int32_t(m_sequences.size());
  if (kind == kNoConnection)
    m_connectionList.SetSelection(count + 1);
  else if (kind != kNumberConnection)
    m_connectionList.SetSelection(count);
  // The kind is kept even when the user later picks another entry; UpdateFitNowBox compares the
  // two.
  m_loadedKind = kind;
  m_kindLoaded = true;
  UpdateConnectionDependents();
}

// With two sequences, entries 0 and 1 give the number kind, 2 gives manual and 3 gives none.
int32_t CDogPathDlg::GetConnectionType() const {
  const int32_t entry = m_connectionList.GetSelection();
  const int32_t count = int32_t(m_sequences.size());
  if (entry == count) return kManualConnection;
  if (entry == count + 1) return kNoConnection;
  return entry < count ? kNumberConnection : kManualConnection;
}

CObsNumSequence* CDogPathDlg::GetSelectedSequence() const {
  const int32_t entry = m_connectionList.GetSelection();
  return entry >= 0 && entry < int32_t(m_sequences.size()) ? m_sequences[entry] : nullptr;
}

// Sets the field as well as the input, since GetJumpHeight returns the field and typed text
// reaches it in OnOK.
void CDogPathDlg::SetJumpHeight(int32_t height) {
  m_jumpHeight = height;
  m_heightInput.SetValue(height);
}

void CDogPathDlg::SetArrowFrequency(int32_t frequency) {
  m_arrowList.SetSelection(frequency == 1 || frequency == 2 ? frequency : 0);
}

bool CDogPathDlg::NeedsPlacement() { return GetConnectionType() != kNumberConnection; }

void CDogPathDlg::OnConnectionChanged(CSelection*) { UpdateConnectionDependents(); }

void CDogPathDlg::UpdateConnectionDependents() {
  m_heightInput.Enable(GetConnectionType() != kNoConnection);
  UpdateFitNowBox();
}

// A new path is fitted at once when it follows numbers, is never fitted without a connection, and
// offers the remembered choice when manual. An existing path starts unchecked, so refitting it
// takes a deliberate tick; the box is disabled if the path had no connection and still has none.
void CDogPathDlg::UpdateFitNowBox() {
  bool checked = false;
  bool enabled = true;
  switch (GetConnectionType()) {
    case kNoConnection:
      enabled = m_kindLoaded && m_loadedKind != kNoConnection;
      break;
    case kNumberConnection:
      checked = !m_kindLoaded;
      enabled = m_kindLoaded;
      break;
    default:
      checked = !m_kindLoaded && ReadValue(L"ManualFitNow", false, 1) != 0;
      break;
  }
  m_fitNow.SetCheck(checked);
  m_fitNow.Enable(enabled);
}

void CDogPathDlg::OnOK() {
  // Checked before anything is written, so a rejected height leaves the settings untouched and
  // skips the base OnOK.
  if (!m_heightInput.GetValue(m_jumpHeight, true)) return;
  const int32_t kind = GetConnectionType();
  WriteValue(L"ConnectionType", false, kind);
  // Saved for new manual paths alone: in the other cases the box shows a forced or cleared state,
  // which would overwrite the user's preference.
  if (!m_kindLoaded && kind == kManualConnection) WriteValue(L"ManualFitNow", false, m_fitNow.IsChecked());
  WriteValue(L"JumpHeight", true, m_jumpHeight);
  WriteValue(L"ArrowFreq", false, GetArrowFrequency());
  WriteValue(L"ShowLength", false, m_showLength.IsChecked());
  if (!m_metric) WriteValue(L"UsUnits", false, m_units.GetUnits());
  CShapeDlg::OnOK();
}

CHumanPathDlg::CHumanPathDlg(CCourse* course)
    : CShapeDlg(course, 2466),
      m_metric(course->Metric),
      m_penType(ReadValue(L"PenType", false, 1)),
      m_outer(1, m_metric ? 5 : 7),
      m_pen1(GetUiText(2315), &m_outer),
      m_pen2(GetUiText(2316), &m_outer),
      m_showLength(GetUiText(2317)),
      m_units(ReadValue(L"UsUnits", false, kUnitYards), true, true) {
  m_showLength.SetCheck(ReadValue(L"ShowLength", false, 0) != 0);
  m_course->SetShowPaths(true);
  CSizeConstraint* const rows[] = {&m_pen1, &SpacerV4, &m_pen2, &SpacerV7, &m_showLength, &SpacerV4, &m_units};
  for (int32_t row = 0; row < m_outer.GetRowCount(); ++row) m_outer.SetCell(0, row, rows[row]);
  SetPenType(m_penType);
  SetHelpTopic(L"HumanPath");
  FinishLayout(&m_outer, 1);
}

// Stores the number as given, while the radio buttons treat everything but 2 as the first pen;
// OnOK then reduces the field to 1 or 2.
void CHumanPathDlg::SetPenType(int32_t pen) {
  m_penType = pen;
  (pen == 2 ? m_pen2 : m_pen1).SelectInGroup();
}

void CHumanPathDlg::OnOK() {
  m_penType = m_pen2.IsChecked() ? 2 : 1;
  WriteValue(L"PenType", false, m_penType);
  WriteValue(L"ShowLength", false, m_showLength.IsChecked());
  if (!m_metric) WriteValue(L"UsUnits", false, m_units.GetUnits());
  CShapeDlg::OnOK();
}

/*
 * Chooses the number sequence that the next obstacle number is taken from. The style, the filling
 * and the next label together identify a sequence of the course, and m_sequence points to the one
 * that currently matches. A change of the label looks for a sequence by all three, while a search
 * without the label brings the found sequence's label into the edit box. The automatic setting and
 * the label are written to the sequence only in OnOK.
 */
#include "dialogs/number_dlg.h"

#include "core/ui_text.h"
#include "model/course.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/spec_list.h"

CObsNumDlg::CObsNumDlg(CCourse* course)
    : CShapeDlg(course, 2486),
      m_sequence(course->FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr)),
      m_outer(1, 5),
      m_styleRow(4, 1),
      m_labelRow(4, 1),
      m_styleLabel(GetUiText(2343)),
      m_styleList(false),
      m_nextLabelLabel(GetUiText(2350)),
      m_labelEdit(4, 7),
      m_automatic(GetUiText(2351)) {
  m_labelEdit.SetTextLimit(3);
  m_automatic.SetCheck(m_sequence->automatic);
  m_automatic.Enable(m_sequence->kind != kNoLabelKind);
  m_course->SetShowNumbers(true);
  // The current sequence's style is listed even when the rules leave it out, so that it can be
  // shown.
  for (int32_t k = 0; k < 3; ++k)
    if (m_course->specList->IsObsNumStyleAllowed(k) || k == m_sequence->style->GetId())
      SelectStyle(&GetObsNumStyle(k));
  // Each SelectStyle call in the loop also selected its style, so the sequence's own is selected
  // again here.
  SelectStyle(m_sequence->style);
  SetFilled(m_sequence->filled);
  m_labelEdit.SetText(m_sequence->GetNextLabel());
  // The listeners come last, so filling the controls above does not start a search for a sequence.
  m_styleList.SetSelectionListener(MakeMemberListener(this, &CObsNumDlg::OnStyleChanged));
  m_labelEdit.SetChangeListener(MakeMemberListener(this, &CObsNumDlg::OnLabelChanged));
}

// Each style takes two list entries, plain at 2k and filled at 2k + 1. Here k is the position in
// m_styles, not the style's id: with style 1 left out, style 2 can have k = 1 and entries 2 and 3.
void CObsNumDlg::SelectStyle(const CObsNumStyle* style) {
  int32_t k = 0;
  while (k < m_styleCount && m_styles[k] != style) ++k;
  if (k == m_styleCount) {
    if (m_styleCount == 3) return;  // only three styles exist
    m_styles[m_styleCount++] = style;
    m_styleList.AddItem(GetUiText(style->GetPlainTextId()));
    m_styleList.AddItem(GetUiText(style->GetFilledTextId()));
  }
  m_styleList.SetSelection(2 * k + (IsFilledSelected() ? 1 : 0));
}

// Halving and doubling drops the filled bit: entry 3 becomes 2, and adding the flag gives 2 for
// plain or 3 for filled.
void CObsNumDlg::SetFilled(bool filled) { m_styleList.SetSelection(m_styleList.GetSelection() / 2 * 2 + filled); }

const CObsNumStyle* CObsNumDlg::GetSelectedStyle() const {
  const int32_t k = m_styleList.GetSelection() / 2;
  return k < m_styleCount ? m_styles[k] : m_sequence->style;
}

std::wstring CObsNumDlg::GetLabel() const { return m_sequence->GetNextLabel(); }

void CObsNumDlg::PrepareControls() {
  m_styleRow.SetCell(0, 0, &m_styleLabel);
  m_styleRow.SetCell(1, 0, &SpacerH4);
  m_styleRow.SetCell(2, 0, &m_styleList);
  m_labelRow.SetCell(0, 0, &m_nextLabelLabel);
  m_labelRow.SetCell(1, 0, &SpacerH4);
  m_labelRow.SetCell(2, 0, &m_labelEdit);
  m_outer.SetCell(0, 0, &m_styleRow);
  m_outer.SetCell(0, 1, &SpacerV4);
  m_outer.SetCell(0, 2, &m_labelRow);
  m_outer.SetCell(0, 3, &SpacerV7);
  m_outer.SetCell(0, 4, &m_automatic);
  SetHelpTopic(L"ObsNum");
  FinishLayout(&m_outer, 1);
  MatchSequence(true);
  CShapeDlg::PrepareControls();
}

// The flag is set while MatchSequence itself writes the label, which would otherwise start a
// second search.
void CObsNumDlg::OnLabelChanged(CSingleLineEdit*) {
  if (!m_settingLabel) MatchSequence(true);
}

void CObsNumDlg::MatchSequence(bool fromLabel) {
  const CObsNumStyle* style = GetSelectedStyle();
  const bool filled = IsFilledSelected();
  if (fromLabel) {
    const std::wstring label = m_labelEdit.GetText();
    TakeSequence(m_course->FindOrCreateNumberSequence(style, filled, &label));
    return;
  }
  CObsNumSequence* const found = m_course->FindOrCreateNumberSequence(style, filled, nullptr);
  // The label shown is the found sequence's own, so it is not matched again.
  m_settingLabel = true;
  m_labelEdit.SetText(found->GetNextLabel());
  m_settingLabel = false;
  TakeSequence(found);
}

// Returning early for the same sequence keeps a tick the user has changed but not yet confirmed.
void CObsNumDlg::TakeSequence(CObsNumSequence* sequence) {
  if (sequence == m_sequence) return;
  m_sequence = sequence;
  m_automatic.SetCheck(sequence->automatic);
  m_automatic.Enable(sequence->kind != kNoLabelKind);
}

void CObsNumDlg::OnOK() {
  m_sequence->SetAutomatic(m_automatic.IsChecked());
  m_sequence->SetNextLabel(m_labelEdit.GetText());
  CShapeDlg::OnOK();
}

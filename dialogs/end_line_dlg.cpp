/*
 * Lets the user choose a start line, a finish line or a combined one, presetting the kind from the
 * last choice and the lines already on the course.
 */
#include "dialogs/end_line_dlg.h"

#include "core/ui_text.h"
#include "model/course.h"
#include "model/end_line.h"

CEndLineDlg::CEndLineDlg(CCourse* course)
    : CShapeDlg(course, 2498),
      m_outer(1, 5),
      m_start(GetUiText(2398), &m_outer),
      m_finish(GetUiText(2399), &m_outer),
      m_startAndFinish(GetUiText(2400), &m_outer) {
  m_outer.SetCell(0, 0, &m_start);
  m_outer.SetCell(0, 1, &SpacerV4);
  m_outer.SetCell(0, 2, &m_finish);
  m_outer.SetCell(0, 3, &SpacerV4);
  m_outer.SetCell(0, 4, &m_startAndFinish);
  int32_t kind = CEndLine::kStartAndFinishLine;
  // A remembered 0 means separate lines were used last, so the counts decide. One start and no
  // finish preset a finish; one of each and no pairs preset a start.
  if (ReadValue(L"StartAndFinish", false, 1) == 0) {
    int32_t starts = 0, finishes = 0, pairs = 0;
    m_course->CountEndLines(starts, finishes, pairs);
    kind = starts < pairs      ? CEndLine::kStartAndFinishLine
           : finishes < starts ? CEndLine::kFinishLine
                               : CEndLine::kStartLine;
  }
  SetLineKind(kind);
  SetHelpTopic(L"StartFinish");
  FinishLayout(&m_outer, 1);
}

void CEndLineDlg::SetLineKind(int32_t kind) {
  m_lineKind = kind;
  (kind == CEndLine::kStartLine ? m_start : kind == CEndLine::kFinishLine ? m_finish : m_startAndFinish)
      .SelectInGroup();
}

void CEndLineDlg::OnOK() {
  // Clicks do not update m_lineKind, so it is read from the radios before the base OnOK runs.
  m_lineKind = m_start.IsChecked()    ? CEndLine::kStartLine
               : m_finish.IsChecked() ? CEndLine::kFinishLine
                                      : CEndLine::kStartAndFinishLine;
  WriteValue(L"StartAndFinish", false, m_lineKind == CEndLine::kStartAndFinishLine);
  CShapeDlg::OnOK();
}

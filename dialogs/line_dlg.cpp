/*
 * Edits the pen, arrowheads, length label, units and direction lock of a measuring line. The
 * controls themselves hold the values: setters and getters go straight to them, so nothing has to
 * be copied when the user changes something. The constructor loads the remembered values and OnOK
 * stores what the controls then show.
 */
#include "dialogs/line_dlg.h"

#include "core/length_units.h"
#include "core/ui_text.h"
#include "model/course.h"

// The number of rows must match the cells set below: five at the top, a spacer and the last check
// box make 7, and the units with their spacer make 9 on courses that are not metric.
CStraightLineDlg::CStraightLineDlg(CCourse* course)
    : CShapeDlg(course, 2500),
      m_outer(1, course->Metric ? 7 : 9),
      m_penRow(4, 1),
      m_penLabel(GetUiText(2401)),
      m_penList(false),
      m_arrowRow(4, 1),
      m_arrowLabel(GetUiText(2405)),
      m_arrowList(false),
      m_showLength(GetUiText(2409)),
      m_units(kUnitFeet, true, true),
      m_horVert(GetUiText(2410)) {
  // The lists are filled first, so that SetPen and SetArrowHeads find the entries they select.
  for (CLS::Id id = 2402; id <= 2404; ++id) m_penList.AddItem(GetUiText(id));
  for (CLS::Id id = 2406; id <= 2408; ++id) m_arrowList.AddItem(GetUiText(id));
  m_penRow.SetCell(0, 0, &m_penLabel);
  m_penRow.SetCell(1, 0, &SpacerH4);
  m_penRow.SetCell(2, 0, &m_penList);
  m_arrowRow.SetCell(0, 0, &m_arrowLabel);
  m_arrowRow.SetCell(1, 0, &SpacerH4);
  m_arrowRow.SetCell(2, 0, &m_arrowList);
  SetPen(ReadValue(L"Pen", false, 1));
  SetArrowHeads(ReadValue(L"ArrowHeads", false, 0));
  SetShowLength(ReadValue(L"ShowLength", false, 0) != 0);
  SetUnits(ReadValue(L"UsUnits", false, kUnitFeet));
  SetHorVert(ReadValue(L"HorVert", false, 0) != 0);

  int32_t row = 0;
  CSizeConstraint* const top[] = {&m_penRow, &SpacerV7, &m_arrowRow, &SpacerV7, &m_showLength};
  for (CSizeConstraint* cell : top) m_outer.SetCell(0, row++, cell);
  // Metric courses measure in metres: the units choice is not shown, but
  // keeps the unit it was given.
  if (!course->Metric) {
    m_outer.SetCell(0, row++, &SpacerV4);
    m_outer.SetCell(0, row++, &m_units);
  }
  m_outer.SetCell(0, row++, &SpacerV7);
  m_outer.SetCell(0, row, &m_horVert);
  SetHelpTopic(L"StraightLine");
  FinishLayout(&m_outer, 1);
}

void CStraightLineDlg::OnOK() {
  WriteValue(L"Pen", false, GetPen());
  WriteValue(L"ArrowHeads", false, GetArrowHeads());
  WriteValue(L"ShowLength", false, GetShowLength());
  WriteValue(L"UsUnits", false, GetUnits());
  WriteValue(L"HorVert", false, GetHorVert());
  CShapeDlg::OnOK();
}

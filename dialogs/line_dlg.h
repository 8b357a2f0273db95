#pragma once
#include <algorithm>
#include <cstdint>

#include "dialogs/shape_dlg.h"
#include "toolkit/controls.h"
#include "toolkit/distance_controls.h"
#include "toolkit/layout.h"

// The measuring line: its pen, its arrowheads, its length label and whether
// it is kept horizontal or vertical.
class CStraightLineDlg final : public CShapeDlg {
 public:
  explicit CStraightLineDlg(CCourse* course);

  void OnOK() override;

  // Pens and arrowheads are list entries 0 to 2; a stored value beyond them
  // shows the nearest entry rather than an empty list.
  void SetPen(int32_t pen) { m_penList.SetSelection(std::clamp(pen, 0, 2)); }
  int32_t GetPen() const { return m_penList.GetSelection(); }
  void SetArrowHeads(int32_t heads) { m_arrowList.SetSelection(std::clamp(heads, 0, 2)); }
  int32_t GetArrowHeads() const { return m_arrowList.GetSelection(); }
  void SetShowLength(bool show) { m_showLength.SetCheck(show); }
  bool GetShowLength() const { return m_showLength.IsChecked(); }
  void SetUnits(int32_t unit) { m_units.SetUnits(unit); }
  int32_t GetUnits() const { return m_units.GetUnits(); }
  void SetHorVert(bool horVert) { m_horVert.SetCheck(horVert); }
  bool GetHorVert() const { return m_horVert.IsChecked(); }

 private:
  CGridLayout m_outer;
  CGridLayout m_penRow;
  CStaticText m_penLabel;
  CSelection m_penList;
  CGridLayout m_arrowRow;
  CStaticText m_arrowLabel;
  CSelection m_arrowList;
  CCheckBox m_showLength;
  CUnitsControl m_units;
  CCheckBox m_horVert;
};

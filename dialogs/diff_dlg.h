#pragma once
#include <deque>

#include "toolkit/colour_controls.h"
#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

class CCourse;

// Lays another open course's equipment over this one, pale, or keeps or
// removes the overlay there is. It applies its choice itself on OK,
// without an undo step.
class CDiffDlg : public CDialogBox {
 public:
  // The other open courses in window order; the dialog does not own them,
  // and their windows stay open while it runs.
  CDiffDlg(CCourse& course_, const std::deque<CCourse*>& others_);
  void OnOK() override;

  CCourse& course;
  std::deque<CCourse*> others;

 private:
  void OnChoiceClicked(CRadioButton* radio);
  void OnColorClicked(CRadioButton* radio);

  CGridLayout m_outer;
  CGridLayout m_choiceGrid;
  CGridLayout m_compareRow;
  CGridLayout m_colorGrid;
  CGridLayout m_colorRow;
  CStaticText m_choiceLabel;
  CRadioButton m_none;
  CRadioButton m_keep;
  CRadioButton m_compare;
  CSelection m_courses;
  CStaticText m_colorLabel;
  CRadioButton m_plain;
  CRadioButton m_colored;
  CColorSelectionControl m_color;
  CCheckBox m_numbers;
  CCheckBox m_lines;
};

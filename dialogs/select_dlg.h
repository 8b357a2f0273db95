#pragma once
#include <cstdint>
#include <string>

#include "model/set_up_options.h"
#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

class CCourse;

// Small dialogs of the course window that collect one choice for their
// caller, and the one that switches the publisher display mode.

// Which shape categories to select.
class CSelectDlg : public CDialogBox {
 public:
  CSelectDlg();
  // Categories 3 and 4 share one box; anything outside 0 to 8 is unchecked.
  bool IsCategoryChecked(int32_t category) const;

 private:
  CGridLayout m_grid;
  CCheckBox m_boxes[8];
};

class CZoomPercentDlg : public CDialogBox {
 public:
  explicit CZoomPercentDlg(int32_t currentPercent);
  void OnOK() override;

  // The confirmed value after OK.
  int32_t percent;

 private:
  CGridLayout m_grid;
  CStaticText m_label;
  CIntInput m_input;
};

class CUKCClassDlg : public CDialogBox {
 public:
  CUKCClassDlg();
  // Classes 1 to 3.
  void SetUkcClass(int32_t ukcClass);
  int32_t GetUkcClass() const;

 private:
  CGridLayout m_grid;
  CStaticText m_label;
  CSelection m_classes;
};

// How the set-up view gathers the obstacles; the choice is remembered per
// rule set.
class CSetUpDlg : public CDialogBox {
 public:
  explicit CSetUpDlg(const CCourse& course);
  void OnOK() override;
  // The checked choice, for the set-up view.
  CSetUpOptions GetOptions() const;

  std::wstring ruleSetName;

 private:
  CGridLayout m_outer;
  CGridLayout m_choiceRow;
  CGridLayout m_choiceGroup;
  CStaticText m_label;
  CRadioButton m_choices[6];
};

class CVelloranFeaturesDlg : public CDialogBox {
 public:
  CVelloranFeaturesDlg();
  void OnOK() override;

 private:
  CCheckBox m_mode;
};

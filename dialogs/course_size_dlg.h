#pragma once
#include <cstdint>

#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/distance_controls.h"
#include "toolkit/layout.h"

class CCourse;

// Keeps a course with its borders within 30000 course units each way; tells
// the user and answers false when it would not be.
bool CheckCourseExtent(bool metric, int32_t width, int32_t length);

// The dialogs that edit the course itself. Each applies its values to the
// course through its setters on OK; the caller records the undo step.

class CCourseSizeDlg : public CDialogBox {
 public:
  explicit CCourseSizeDlg(CCourse& course);
  void OnOK() override;

 private:
  CCourse& m_course;
  CGridLayout m_grid;
  CStaticText m_widthLabel;
  CDistanceInput m_width;
  CStaticText m_lengthLabel;
  CDistanceInput m_length;
};

class CBorderSizeDlg : public CDialogBox {
 public:
  explicit CBorderSizeDlg(CCourse& course);
  void OnOK() override;

 private:
  CCourse& m_course;
  CGridLayout m_grid;
  CStaticText m_topLabel;
  CDistanceInput m_top;
  CStaticText m_bottomLabel;
  CDistanceInput m_bottom;
  CStaticText m_leftLabel;
  CDistanceInput m_left;
  CStaticText m_rightLabel;
  CDistanceInput m_right;
};

class CBackgroundDlg : public CDialogBox {
 public:
  explicit CBackgroundDlg(CCourse& course);
  void OnOK() override;

 private:
  void OnBackgroundClicked(CRadioButton* radio);
  // The background value the ticked radio stands for.
  int32_t CheckedBackground() const;

  CCourse& m_course;
  CGridLayout m_outer;
  // By background: 3, 2, 1, 0.
  CRadioButton m_backgrounds[4];
  CGridLayout m_originGrid;
  CStaticText m_xLabel;
  CSelection m_xOrigin;
  CStaticText m_yLabel;
  CSelection m_yOrigin;
  CGridLayout m_spacingRow;
  CStaticText m_spacingLabel;
  CDistanceInput m_spacing;
};

class CObsCoordsDlg : public CDialogBox {
 public:
  explicit CObsCoordsDlg(CCourse& course);
  void OnOK() override;

 private:
  CCourse& m_course;
  bool m_hasPoints;
  CGridLayout m_outer;
  CGridLayout m_pointsRow;
  CGridLayout m_pointsGroup;
  CGridLayout m_orderRow;
  CGridLayout m_orderGroup;
  CGridLayout m_unitsGrid;
  CStaticText m_pointsLabel;
  CRadioButton m_keepPoints;
  CRadioButton m_clearPoints;
  CRadioButton m_hideCoords;
  CCheckBox m_show;
  CStaticText m_orderLabel;
  CRadioButton m_numberFirst;
  CRadioButton m_baselineFirst;
  CStaticText m_xUnitsLabel;
  CUnitsControl m_xUnits;
  CStaticText m_yUnitsLabel;
  CUnitsControl m_yUnits;
};

/*
 * Edits a course's ring size, borders, background and coordinate display. Each constructor copies
 * the course's values into its controls; OnOK reads them back, makes any checks, calls the
 * course's setters and ends in CDialogBox::OnOK, so a refused value leaves the course as it was.
 * The size and border dialogs each edit one part of the total extent, take the other part from the
 * course and pass the sums to CheckCourseExtent. Lengths are tenths of an inch even for metric
 * courses, while grid spacings are stored in whole metres or feet and converted both ways.
 */
#include "dialogs/course_size_dlg.h"

#include "core/geometry.h"
#include "core/length_units.h"
#include "core/message_box.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/velloran_mode.h"

namespace {
// Counted in tenths of an inch, so 250 feet. The tests use greater-than, so a total of exactly
// 30000 passes.
constexpr int32_t kMaxExtent = 30000;

// Help topics of the two pairs of dialogs.
constexpr wchar_t kSizeTopic[] = L"CourseSize";
constexpr wchar_t kBaselineTopic[] = L"Baseline";

// The background each radio of the background dialog stands for, in order.
constexpr int32_t kBackgrounds[4] = {3, 2, 1, 0};
}  // namespace

// The width is tested first, so when both are too large only the width is reported; the callers
// repeat that order to select the matching input. The limit tested is the same for metric courses,
// only its text differs: 29921 tenths are 7599.9 cm, shown as 76 metres.
bool CheckCourseExtent(bool metric, int32_t width, int32_t length) {
  // 29921 tenths of an inch read as a round number of metres.
  const std::wstring limit = metric ? FormatLength(29921, kUnitMetres, true) : FormatLength(kMaxExtent, kUnitFeet, true);
  if (width > kMaxExtent) {
    ShowMessage(FormatUiText1(2559, limit), MessageKind::Error);
    return false;
  }
  if (length > kMaxExtent) {
    ShowMessage(FormatUiText1(2558, limit), MessageKind::Error);
    return false;
  }
  return true;
}

CCourseSizeDlg::CCourseSizeDlg(CCourse& course)
    : CDialogBox(GetUiText(2264)),
      m_course(course),
      m_grid(4, 4),
      m_widthLabel(GetUiText(2265)),
      m_width(120, 3000, 120, 100, course.Metric),
      m_lengthLabel(GetUiText(2266)),
      m_length(120, 3000, 120, 100, course.Metric) {
  m_width.SetValue(course.CourseWidth);
  m_length.SetValue(course.CourseHeight);
  m_grid.SetCell(0, 0, &m_widthLabel);
  m_grid.SetCell(1, 0, &SpacerH4);
  m_grid.SetCell(2, 0, &m_width);
  m_grid.SetCell(0, 1, &SpacerV7);
  m_grid.SetCell(0, 2, &m_lengthLabel);
  m_grid.SetCell(2, 2, &m_length);
  SetHelpTopic(kSizeTopic);
  SetContent(&m_grid);
}

// The borders count towards the limit although this dialog does not show them. With side borders
// of 1000 each, a width of 28500 makes 30500 and is refused, while 28000 just fits.
void CCourseSizeDlg::OnOK() {
  int32_t width = 0, length = 0;
  // An invalid width ends the test before the length is read, so only one input reports at a time.
  if (!m_width.GetValue(width, true) || !m_length.GetValue(length, true)) return;
  const CCourse& c = m_course;
  const int32_t totalWidth = c.LeftBorder + c.RightBorder + width;
  if (!CheckCourseExtent(c.Metric, totalWidth, c.TopBorder + c.BottomBorder + length)) {
    // The message names the width or the length, in that order.
    (totalWidth > kMaxExtent ? m_width : m_length).SelectAll();
    return;
  }
  m_course.SetCourseSize(width, length);
  CDialogBox::OnOK();
}

CBorderSizeDlg::CBorderSizeDlg(CCourse& course)
    : CDialogBox(GetUiText(2250)),
      m_course(course),
      m_grid(10, 6),
      m_topLabel(GetUiText(2251)),
      m_top(0, 2400, 12, 100, course.Metric),
      m_bottomLabel(GetUiText(2252)),
      m_bottom(0, 2400, 12, 100, course.Metric),
      m_leftLabel(GetUiText(2253)),
      m_left(0, 2400, 12, 100, course.Metric),
      m_rightLabel(GetUiText(2254)),
      m_right(0, 2400, 12, 100, course.Metric) {
  m_top.SetValue(course.TopBorder);
  m_bottom.SetValue(course.BottomBorder);
  m_left.SetValue(course.LeftBorder);
  m_right.SetValue(course.RightBorder);
  // The inputs stand where the borders lie around the ring.
  m_grid.SetCell(3, 0, &m_topLabel);
  m_grid.SetCell(4, 0, &SpacerH4);
  m_grid.SetCell(5, 0, &m_top);
  m_grid.SetCell(0, 1, &SpacerV7);
  m_grid.SetCell(0, 2, &m_leftLabel);
  m_grid.SetCell(1, 2, &SpacerH4);
  m_grid.SetCell(2, 2, &m_left);
  m_grid.SetCell(6, 2, &m_rightLabel);
  m_grid.SetCell(7, 2, &SpacerH4);
  m_grid.SetCell(8, 2, &m_right);
  m_grid.SetCell(0, 3, &SpacerV7);
  m_grid.SetCell(3, 4, &m_bottomLabel);
  m_grid.SetCell(5, 4, &m_bottom);
  SetHelpTopic(kSizeTopic);
  SetContent(&m_grid);
}

// Counterpart of the size dialog: here the ring is fixed and the borders vary. A ring 29000 long
// with 600 at the top and 600 at the bottom comes to 30200, so the top input gets selected.
void CBorderSizeDlg::OnOK() {
  int32_t top = 0, bottom = 0, left = 0, right = 0;
  if (!m_top.GetValue(top, true) || !m_bottom.GetValue(bottom, true) || !m_left.GetValue(left, true) ||
      !m_right.GetValue(right, true))
    return;
  const CCourse& c = m_course;
  const int32_t totalWidth = c.CourseWidth + left + right;
  if (!CheckCourseExtent(c.Metric, totalWidth, c.CourseHeight + top + bottom)) {
    // Too wide: the first of the side borders; too long: the top one.
    (totalWidth > kMaxExtent ? m_left : m_top).SelectAll();
    return;
  }
  // The four setters run only after all inputs are read and both sums fit, so the course never
  // takes some borders of a refused set.
  m_course.SetTopBorder(top);
  m_course.SetBottomBorder(bottom);
  m_course.SetLeftBorder(left);
  m_course.SetRightBorder(right);
  CDialogBox::OnOK();
}

CBackgroundDlg::CBackgroundDlg(CCourse& course)
    : CDialogBox(GetUiText(2236)),
      m_course(course),
      m_outer(1, 11),
      m_backgrounds{{GetUiText(2237), &m_outer},
                    {GetUiText(2238), &m_outer},
                    {GetUiText(2239), &m_outer},
                    {GetUiText(2240), &m_outer}},
      m_originGrid(4, 3),
      m_xLabel(GetUiText(2242)),
      m_xOrigin(false),
      m_yLabel(GetUiText(2246)),
      m_yOrigin(false),
      m_spacingRow(4, 1),
      m_spacingLabel(GetUiText(2241)),
      m_spacing(36, 2400, 60, 100, course.Metric) {
  for (int32_t i = 0; i < 4; ++i) {
    // Radios take the even rows 0 to 6 and small spacers the odd rows between them; row 7 is left
    // for the wider spacer set after the loop.
    m_outer.SetCell(0, 2 * i, &m_backgrounds[i]);
    if (i < 3) m_outer.SetCell(0, 2 * i + 1, &SpacerV4);
    m_backgrounds[i].SetListener(MakeMemberListener(this, &CBackgroundDlg::OnBackgroundClicked));
  }
  m_outer.SetCell(0, 7, &SpacerV7);
  m_outer.SetCell(0, 8, &m_originGrid);
  m_outer.SetCell(0, 9, &SpacerV7);
  m_outer.SetCell(0, 10, &m_spacingRow);
  m_originGrid.SetCell(0, 0, &m_xLabel);
  m_originGrid.SetCell(1, 0, &SpacerH4);
  m_originGrid.SetCell(2, 0, &m_xOrigin);
  m_originGrid.SetCell(0, 1, &SpacerV4);
  m_originGrid.SetCell(0, 2, &m_yLabel);
  m_originGrid.SetCell(2, 2, &m_yOrigin);
  m_spacingRow.SetCell(0, 0, &m_spacingLabel);
  m_spacingRow.SetCell(1, 0, &SpacerH4);
  m_spacingRow.SetCell(2, 0, &m_spacing);

  // A course background outside 0 to 3 ticks no radio, and CheckedBackground then answers 0.
  for (int32_t i = 0; i < 4; ++i)
    if (course.Background == kBackgrounds[i]) m_backgrounds[i].SelectInGroup();
  // Sets the spacing input's first enabled state from the radio just ticked, so it has to follow
  // that loop. The handler ignores its argument, which is why null will do.
  OnBackgroundClicked(nullptr);
  // The items are added in id order because the course stores the origins as positions in these
  // lists; they must be there before SetSelection.
  for (CLS::Id id = 2243; id <= 2245; ++id) m_xOrigin.AddItem(GetUiText(id));
  for (CLS::Id id = 2247; id <= 2249; ++id) m_yOrigin.AddItem(GetUiText(id));
  m_xOrigin.SetSelection(course.DisplayOriginX);
  m_yOrigin.SetSelection(course.DisplayOriginY);
  // The disabled lists still hold the course's origins, and OnOK writes their selections back.
  if (IsVelloranMode()) {
    m_xOrigin.Enable(false);
    m_yOrigin.Enable(false);
  }
  // Converts the stored spacing to tenths of an inch: 5 metres become 500000 / 254, rounded to
  // 1969, and 10 feet become 1200. OnOK reverses this.
  m_spacing.SetValue(course.Metric ? RoundDiv(int64_t(course.MetricGridSpacing) * 100000, 254)
                                   : course.UsGridSpacing * 120);
  SetHelpTopic(kBaselineTopic);
  SetContent(&m_outer);
}

int32_t CBackgroundDlg::CheckedBackground() const {
  for (int32_t i = 0; i < 4; ++i)
    if (m_backgrounds[i].IsChecked()) return kBackgrounds[i];
  return 0;
}

void CBackgroundDlg::OnBackgroundClicked(CRadioButton*) {
  // Only the two grid backgrounds have a spacing.
  m_spacing.Enable(CheckedBackground() >= 2);
}

// Every refusal comes before the first setter, so an error leaves both spacing and background
// unchanged.
void CBackgroundDlg::OnOK() {
  const int32_t background = CheckedBackground();
  // Without a grid the spacing is not read, so a bad entry in the disabled input cannot block OK
  // and the course keeps its old spacing.
  if (background >= 2) {
    int32_t spacing = 0;
    if (!m_spacing.GetValue(spacing, true)) return;
    if (m_course.Metric) {
      // Rounding to centimetres first absorbs the error of the stored tenths: 1969 gives 500.1, so
      // 500, which passes as 5 metres. An entry of 2.5 metres is about 984 tenths, gives 250 and
      // is refused.
      const int32_t centimetres = RoundDiv(int64_t(spacing) * 254, 1000);
      if (centimetres % 100) {
        ShowMessage(GetUiText(2574), MessageKind::Error);
        m_spacing.SelectAll();
        return;
      }
      m_course.SetMetricGridSpacing(centimetres / 100);
    } else {
      // Only whole feet are stored: 1260 tenths are 10.5 feet, leave a remainder of 60 and are
      // refused.
      if (spacing % 120) {
        ShowMessage(GetUiText(2573), MessageKind::Error);
        m_spacing.SelectAll();
        return;
      }
      m_course.SetUsGridSpacing(spacing / 120);
    }
  }
  m_course.SetBackground(background);
  m_course.SetDisplayOriginX(m_xOrigin.GetSelection());
  m_course.SetDisplayOriginY(m_yOrigin.GetSelection());
  CDialogBox::OnOK();
}

// Builds one of two layouts, chosen by whether the course has coordinate points at this moment:
// three radios when it has, a single check box when it has not. m_hasPoints keeps that choice so
// that OnOK reads the controls the user saw.
CObsCoordsDlg::CObsCoordsDlg(CCourse& course)
    : CDialogBox(GetUiText(2332)),
      m_course(course),
      m_hasPoints(!course.coordPoints.empty()),
      m_pointsRow(3, 1),
      m_pointsGroup(1, 5),
      m_orderRow(3, 1),
      m_orderGroup(1, 3),
      m_unitsGrid(4, 3),
      m_pointsLabel(GetUiText(2333)),
      m_keepPoints(GetUiText(2334), &m_pointsGroup),
      m_clearPoints(GetUiText(2335), &m_pointsGroup),
      m_hideCoords(GetUiText(2336), &m_pointsGroup),
      m_show(GetUiText(2337)),
      m_orderLabel(GetUiText(2338)),
      m_numberFirst(GetUiText(2339), &m_orderGroup),
      m_baselineFirst(GetUiText(2340), &m_orderGroup),
      m_xUnitsLabel(GetUiText(2341)),
      m_xUnits(course.USCoordUnitsX, false, false),
      m_yUnitsLabel(GetUiText(2342)),
      m_yUnits(course.USCoordUnitsY, false, false) {
  m_pointsLabel.SetTakesMnemonic(false);
  m_orderLabel.SetTakesMnemonic(false);
  // With points present, keeping them is the preset, so pressing OK straight away deletes nothing.
  if (m_hasPoints)
    m_keepPoints.SelectInGroup();
  else if (course.ShowObsCoords)
    m_clearPoints.SelectInGroup();
  else
    m_hideCoords.SelectInGroup();
  m_show.SetCheck(course.ShowObsCoords);
  (course.BaselineCoordFirst ? m_baselineFirst : m_numberFirst).SelectInGroup();

  m_pointsGroup.SetCell(0, 0, &m_keepPoints);
  m_pointsGroup.SetCell(0, 1, &SpacerV4);
  m_pointsGroup.SetCell(0, 2, &m_clearPoints);
  m_pointsGroup.SetCell(0, 3, &SpacerV4);
  m_pointsGroup.SetCell(0, 4, &m_hideCoords);
  m_pointsRow.SetCell(0, 0, &SpacerH7To14);
  m_pointsRow.SetCell(1, 0, &m_pointsGroup);
  m_orderGroup.SetCell(0, 0, &m_numberFirst);
  m_orderGroup.SetCell(0, 1, &SpacerV4);
  m_orderGroup.SetCell(0, 2, &m_baselineFirst);
  m_orderRow.SetCell(0, 0, &SpacerH7To14);
  m_orderRow.SetCell(1, 0, &m_orderGroup);
  m_unitsGrid.SetCell(0, 0, &m_xUnitsLabel);
  m_unitsGrid.SetCell(1, 0, &SpacerH4);
  m_unitsGrid.SetCell(2, 0, &m_xUnits);
  m_unitsGrid.SetCell(0, 1, &SpacerV4);
  m_unitsGrid.SetCell(0, 2, &m_yUnitsLabel);
  m_unitsGrid.SetCell(2, 2, &m_yUnits);

  // One stretchable row stays at the bottom.
  m_outer.SetSize(1, (m_hasPoints ? 8 : 6) + (course.Metric ? 0 : 2));
  // The rows used are 7 with points or 5 without, plus 2 for the units of a course that is not
  // metric; the size set above is one more. A row added below must be counted there too.
  int32_t row = 0;
  if (m_hasPoints) {
    m_outer.SetCell(0, row++, &m_pointsLabel);
    m_outer.SetCell(0, row++, &SpacerV7);
    m_outer.SetCell(0, row++, &m_pointsRow);
  } else {
    m_outer.SetCell(0, row++, &m_show);
  }
  m_outer.SetCell(0, row++, &SpacerV7);
  m_outer.SetCell(0, row++, &m_orderLabel);
  m_outer.SetCell(0, row++, &SpacerV7);
  m_outer.SetCell(0, row++, &m_orderRow);
  if (!course.Metric) {
    m_outer.SetCell(0, row++, &SpacerV7);
    m_outer.SetCell(0, row++, &m_unitsGrid);
  }
  SetHelpTopic(kBaselineTopic);
  SetContent(&m_outer);
}

// Keeping the points changes neither them nor ShowObsCoords. The other two radios both clear the
// points, and only hiding also turns ShowObsCoords off.
void CObsCoordsDlg::OnOK() {
  if (!m_hasPoints) {
    m_course.SetShowObsCoords(m_show.IsChecked());
  } else if (!m_keepPoints.IsChecked()) {
    m_course.ClearCoordPoints();
    if (m_hideCoords.IsChecked()) m_course.SetShowObsCoords(false);
  }
  m_course.SetBaselineCoordFirst(m_baselineFirst.IsChecked());
  // A metric course was not shown the unit controls, so its stored US units are left alone.
  if (!m_course.Metric) {
    m_course.SetUSCoordUnitsX(m_xUnits.GetUnits());
    m_course.SetUSCoordUnitsY(m_yUnits.GetUnits());
  }
  CDialogBox::OnOK();
}

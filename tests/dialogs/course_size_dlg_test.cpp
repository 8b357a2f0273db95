/*
 * Tests the dialogs that edit a course's size, borders, background and obstacle coordinates, along
 * with the extent check behind the first two. Each test sets fields on a course, opens a dialog on
 * it and acts as the user inside the RunDialog callback. An accepted OK gives the result 1 and
 * writes to the course; a refused one shows a message, keeps the dialog open and leaves the course
 * as it was. Lengths are in tenths of an inch, so one foot is 120 and the largest extent, 30000,
 * is 250 feet.
 */
#include "dialogs/course_size_dlg.h"

#include <gtest/gtest.h>

#include "core/length_units.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/message_box_watcher_win32.h"

using namespace dialog_test;

namespace {
class CourseSizeDialogs : public DialogTest {};

// The limit as the refusal message words it. On metric courses it is 29921, which is 76 metres,
// although the check itself still allows 30000.
std::wstring Limit(bool metric) {
  return metric ? FormatLength(29921, kUnitMetres, true) : FormatLength(30000, kUnitFeet, true);
}

// Ids of the size dialog: width label, width input and arrows, length label,
// length input and arrows.
constexpr int kWidth = 11, kLength = 14;
// Of the border dialog, in the order the grid creates them.
constexpr int kTop = 11, kLeft = 14, kRight = 17, kBottom = 20;
// Of the background dialog: four radios, the origin labels and lists, the
// spacing label and input.
constexpr int kGrid = 10, kPlain = 12, kNone = 13, kOriginX = 15, kOriginY = 17, kSpacing = 19;
}  // namespace

// The limit is inclusive: 30000 passes and 30001 does not. Message 2559 is about the width and
// 2558 about the length. When both are too large, just one box appears.
TEST_F(CourseSizeDialogs, TheExtentCheckNamesTheSideAndTheLimit) {
  const struct {
    bool metric;
    int32_t width, length;
    CLS::Id message;  // 0: accepted
  } cases[] = {
      {false, 30000, 30000, 0},
      {true, 30000, 30000, 0},  // the test is the same on metric courses
      {false, 30001, 100, 2559},
      {true, 30120, 100, 2559},
      {false, 100, 30001, 2558},
      {true, 31000, 31000, 2559},  // the width is named first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width * 100000 + c.length);
    // Created anew for each case and before the check runs, so it holds the boxes of that call
    // alone.
    CMessageBoxWatcher watcher;
    EXPECT_EQ(CheckCourseExtent(c.metric, c.width, c.length), c.message == 0);
    if (!c.message) {
      EXPECT_TRUE(watcher.Texts().empty());
      continue;
    }
    // An assertion, not an expectation, because the next line reads the first element.
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(watcher.Texts()[0], FormatUiText1(c.message, Limit(c.metric)));
  }
  // The limit reads as 250 feet on imperial courses.
  EXPECT_EQ(Limit(false).substr(0, 3), L"250");
}

TEST_F(CourseSizeDialogs, ASizeTooWideWithItsBordersKeepsTheDialogOpen) {
  CCourse course(L"c", L"");
  course.Metric = false;
  // This border counts towards the width limit: 250 ft is 30000 by itself and 30120 with the
  // border, so it is refused, while 249 ft is 29880 and reaches exactly 30000.
  course.LeftBorder = 120;
  course.CourseWidth = 14400;
  course.CourseHeight = 12000;
  CCourseSizeDlg dialog(course);
  bool openAfterRefusal = false;
  bool openAfterBadText = false;
  std::vector<std::wstring> messages;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    Type(window, kWidth, L"250 ft");
    PressOK(window);
    // Being open is not enough; the old width of 120 feet must also still be in the course.
    openAfterRefusal = IsOpen(window) && course.CourseWidth == 14400;
    Type(window, kWidth, L"lots");
    PressOK(window);
    openAfterBadText = IsOpen(window) && course.CourseWidth == 14400;
    // Copied before the last OK, so the list holds the two refusals in order: first the extent,
    // then the unreadable text.
    messages = CDialogDriver::Messages();
    Type(window, kWidth, L"249 ft");
    Type(window, kLength, L"90 ft");
    PressOK(window);
  });
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_TRUE(openAfterBadText);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], FormatUiText1(2559, Limit(false)));
  EXPECT_EQ(messages[1], FormatUiText1(2561, L"lots"));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(course.CourseWidth, 29880);
  EXPECT_EQ(course.CourseHeight, 10800);
  // The setter keeps the size for new courses.
  EXPECT_EQ(GetSettingInt(L"CourseWidth", 0), 29880);
}

// The bottom is read before the left side although its control comes later in the dialog. One bad
// border must hold back the good ones as well, so the top stays 0 until an OK in which all four
// pass.
TEST_F(CourseSizeDialogs, BordersAreReadInOrderAndAppliedOnlyWhenAllPass) {
  CCourse course(L"c", L"");
  course.Metric = false;
  course.CourseWidth = 14400;
  course.CourseHeight = 24000;
  CBorderSizeDlg dialog(course);
  bool keptOpen = false;
  bool keptOpenTooLong = false;
  size_t messagesAfterBadBottom = 0;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    SaveShot(window, "borders");
    Type(window, kTop, L"20 ft");
    Type(window, kBottom, L"lots");
    Type(window, kLeft, L"also wrong");  // never read: the bottom fails first
    PressOK(window);
    keptOpen = IsOpen(window) && course.TopBorder == 0;
    // Exactly one message shows that reading stopped at the bottom; going on to the left input
    // would have added a second.
    messagesAfterBadBottom = CDialogDriver::Messages().size();
    Type(window, kLeft, L"1 ft");
    Type(window, kRight, L"2 ft");
    Type(window, kBottom, L"30 ft 1 in");  // 24000 + 2400 + 3610 is too long
    PressOK(window);
    keptOpenTooLong = IsOpen(window) && course.TopBorder == 0;
    Type(window, kBottom, L"30 ft");  // exactly 30000
    PressOK(window);
  });
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(messagesAfterBadBottom, 1u);
  EXPECT_TRUE(keptOpenTooLong);
  // Still two after the third OK, so a total of exactly 30000 raised no message.
  ASSERT_EQ(CDialogDriver::Messages().size(), 2u);
  EXPECT_EQ(CDialogDriver::Messages()[1], FormatUiText1(2558, Limit(false)));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(course.TopBorder, 2400);
  EXPECT_EQ(course.BottomBorder, 3600);
  EXPECT_EQ(course.LeftBorder, 120);
  EXPECT_EQ(course.RightBorder, 240);
}

// The course keeps its spacing as a whole number of metres or feet, while the dialog shows a
// length. A fraction is refused with 2574 on metric courses and 2573 on imperial ones, and the
// stored number stays.
TEST_F(CourseSizeDialogs, TheGridSpacingMustBeWholeMetresOrFeet) {
  const struct {
    bool metric;
    const wchar_t* typed;  // null: leave the shown value
    CLS::Id message;
    int32_t stored;  // metres or feet
  } cases[] = {
      {true, nullptr, 0, 3},
      {true, L"2.5 m", 2574, 3},
      {true, L"5 m", 0, 5},
      {false, nullptr, 0, 10},
      {false, L"10.5 ft", 2573, 10},
      {false, L"20 ft", 0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? std::wstring(c.typed) : L"shown");
    CCourse course(L"c", L"");
    course.Metric = c.metric;
    course.MetricGridSpacing = 3;
    course.UsGridSpacing = 10;
    course.Background = 2;
    CBackgroundDlg dialog(course);
    bool keptOpen = false;
    DWORD selectionEnd = 0;
    std::wstring shown;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      shown = TextOf(window, kSpacing);
      if (c.typed) Type(window, kSpacing, c.typed);
      PressOK(window);
      keptOpen = IsOpen(window);
      // Asked only while the dialog is open, since the input has to exist. EM_GETSEL writes the
      // end of the selection through its last argument.
      if (keptOpen) SendMessageW(Item(window, kSpacing), EM_GETSEL, 0, LPARAM(&selectionEnd));
    });
    // The expected text needs the format that follows from these limits, so they have to agree
    // with the ones the dialog uses.
    const CDistanceLimits limits = ComputeDistanceLimits(36, 2400, 60, 100);
    EXPECT_EQ(shown, c.metric ? FormatLength(1181, limits.metricFormat, true)
                              : FormatLength(1200, limits.imperialFormat, true));
    EXPECT_EQ(c.metric ? course.MetricGridSpacing : course.UsGridSpacing, c.stored);
    if (c.message) {
      EXPECT_TRUE(keptOpen);
      // The callback returns with the refused dialog still open; RunDialog ends it, and the result
      // is the same 2 that Cancel gives.
      EXPECT_EQ(result, 2);
      ASSERT_EQ(CDialogDriver::Messages().size(), 1u);
      EXPECT_EQ(CDialogDriver::Messages()[0], GetUiText(c.message));
      // The whole text is selected for correction.
      EXPECT_EQ(selectionEnd, DWORD(wcslen(c.typed)));
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_TRUE(CDialogDriver::Messages().empty());
    }
  }
}

TEST_F(CourseSizeDialogs, BackgroundsWithoutAGridIgnoreTheSpacing) {
  CCourse course(L"c", L"");
  course.Metric = false;
  course.Background = 3;
  course.UsGridSpacing = 10;
  course.DisplayOriginX = 0;
  course.DisplayOriginY = 1;
  CBackgroundDlg dialog(course);
  // Each flag starts as the opposite of what is expected, so a callback that did not run would
  // fail the test.
  bool enabledAtFirst = false, enabledAfterNone = true, enabledAfterGrid = false;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    SaveShot(window, "background");
    enabledAtFirst = IsEnabled(window, kSpacing) && IsChecked(window, kGrid);
    ClickItem(window, kNone);
    enabledAfterNone = IsEnabled(window, kSpacing);
    ClickItem(window, kGrid);
    enabledAfterGrid = IsEnabled(window, kSpacing);
    ClickItem(window, kPlain);
    // Unreadable text is left in the input before the background without a grid is chosen. OK must
    // then pass without a message and keep the old spacing of 10.
    Type(window, kSpacing, L"lots");
    ClickItem(window, kNone);
    Choose(window, kOriginX, 2);
    Choose(window, kOriginY, 0);
    PressOK(window);
  });
  EXPECT_TRUE(enabledAtFirst);
  EXPECT_FALSE(enabledAfterNone);
  EXPECT_TRUE(enabledAfterGrid);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(CDialogDriver::Messages().empty());
  EXPECT_EQ(course.Background, 0);
  EXPECT_EQ(course.UsGridSpacing, 10);
  EXPECT_EQ(course.DisplayOriginX, 2);
  EXPECT_EQ(course.DisplayOriginY, 0);
}

// The setting is stored before the dialog is built. Both lists must be disabled, yet the vertical
// one still has to show the course's origin; its texts follow one another from 2247, so origin 0
// shows text 2247.
TEST_F(CourseSizeDialogs, TheOriginListsAreFixedInVelloranMode) {
  SetSettingInt(L"VelloranMode", 1);
  CCourse course(L"c", L"");
  CBackgroundDlg dialog(course);
  bool xOn = true, yOn = true;
  std::wstring yShown;
  RunDialog(dialog, [&](HWND window) {
    xOn = IsEnabled(window, kOriginX);
    yOn = IsEnabled(window, kOriginY);
    yShown = ChosenText(window, kOriginY);
  });
  EXPECT_FALSE(xOn);
  EXPECT_FALSE(yOn);
  EXPECT_EQ(yShown, GetUiText(2247 + course.DisplayOriginY));
}

namespace {
// Ids of the coordinate dialog with stored points: points label, three
// radios, order label, two radios, then the units labels and lists.
constexpr int kKeep = 11, kClear = 12, kHide = 13, kPointsBaselineFirst = 16;
// Without stored points: the show box, order label, two radios, units
// labels and lists.
constexpr int kShow = 10, kUnitsX = 15, kUnitsY = 17;
}  // namespace

// Clearing and hiding both drop the stored points; they differ in that clearing leaves the
// coordinates shown. Keeping must be ticked when the dialog opens.
TEST_F(CourseSizeDialogs, StoredPointsAreKeptClearedOrHiddenByTheRadios) {
  const struct {
    int radio;
    bool pointsLeft;
    bool shown;
  } cases[] = {
      {kKeep, true, true},
      {kClear, false, true},
      {kHide, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radio);
    CCourse course(L"c", L"");
    course.ShowObsCoords = true;
    // Starts false so that the click on the second order radio leaves a visible change.
    course.BaselineCoordFirst = false;
    course.coordPoints = {CPoint(100, 200), CPoint(300, 400)};
    CObsCoordsDlg dialog(course);
    bool keepTicked = false;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      if (c.radio == kHide) SaveShot(window, "coordinates");
      keepTicked = IsChecked(window, kKeep);
      ClickItem(window, c.radio);
      ClickItem(window, kPointsBaselineFirst);
      PressOK(window);
    });
    EXPECT_TRUE(keepTicked);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(course.coordPoints.empty(), !c.pointsLeft);
    EXPECT_EQ(course.ShowObsCoords, c.shown);
    EXPECT_TRUE(course.BaselineCoordFirst);
  }
}

TEST_F(CourseSizeDialogs, OnlyImperialCoursesChooseCoordinateUnits) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    CCourse course(L"c", L"");
    course.Metric = metric;
    course.ShowObsCoords = false;
    // The value 3 differs from what either chosen entry stores, so the imperial case proves a
    // write and the metric case proves that the units were left alone.
    course.USCoordUnitsX = 3;
    course.USCoordUnitsY = 3;
    CObsCoordsDlg dialog(course);
    int children = 0;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      children = CountChildren(window);
      ClickItem(window, kShow);
      if (!metric) {
        Choose(window, kUnitsX, 0);  // feet and inches
        Choose(window, kUnitsY, 1);  // feet with one decimal
      }
      PressOK(window);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(course.ShowObsCoords);
    // Show box, order label and radios, OK and Cancel; and two labelled lists.
    EXPECT_EQ(children, metric ? 6 : 10);
    // A list position is not the stored value: entry 0 is stored as 2 and entry 1 as 5.
    EXPECT_EQ(course.USCoordUnitsX, metric ? 3 : 2);
    EXPECT_EQ(course.USCoordUnitsY, metric ? 3 : 5);
    EXPECT_FALSE(course.BaselineCoordFirst);
  }
}

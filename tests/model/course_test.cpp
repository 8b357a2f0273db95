/*
 * Checks how a course orders its shapes, takes its defaults from the stored settings, writes
 * changes back and frees what it owns. The settings outlive a course and are read while it is
 * constructed, so a test stores its values first and builds the course afterwards. Setters run the
 * other way: they change the live course, and many also store the value that the next course will
 * start from. Tests that store settings run on the shared fixture, while the others use plain
 * courses. Shapes given to a course belong to it until they are erased.
 */
#include "model/course.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "model/shape.h"
#include "model/spec_list.h"
#include "tests/model/course_fixture.h"

// The model only passes dialogs through; a stand-in is all its tests need.
class CShapeDlg {};

namespace {

using namespace course_test;

// Its category is its only state of its own, so a test can choose where it sorts. It has no
// handles and draws nothing, and two of them with equal placement differ in nothing of their own.
class CCategoryShape final : public CShape {
 public:
  explicit CCategoryShape(int32_t category_) : category(category_) {}
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return category; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t index) override { return CPoint(index, 0); }
  void Draw(CGraphics& graphics) override { (void)graphics; }

  int32_t category;
};

// The shapes go in with categories 4, 2, 4, 6, 2. The run must be the two of category 2 (made[1],
// made[4]), then the two of 4 (made[0], made[2]), then 6 (made[3]), with insertion order deciding
// inside a category.
TEST(Course, ShapesRunByCategoryThenByStackingOrder) {
  CCourse course(L"Test", L"");
  std::vector<CShape*> made;
  for (int32_t category : {4, 2, 4, 6, 2}) {
    made.push_back(new CCategoryShape(category));
    // Setup ties the shape to its course before it is inserted; BringToFront is later called
    // without naming a course.
    made.back()->Setup(&course, nullptr, CPlacement(), kOrdinary);
    course.InsertShape(made.back());
  }
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{made[1], made[4], made[0], made[2], made[3]}));

  // Raised within its category only; taken out, it stays alive.
  made[1]->BringToFront();
  // made[1] passes made[4], the other shape of category 2, but stays below made[0] of category 4.
  EXPECT_EQ(std::vector<CShape*>(course.shapes.begin(), course.shapes.end()),
            (std::vector<CShape*>{made[4], made[1], made[0], made[2], made[3]}));
  // Erasing hands ownership back to the caller, so made[0] is deleted here by hand, while the
  // other four go with the course.
  course.EraseShape(made[0]);
  EXPECT_EQ(course.shapes.size(), 4u);
  EXPECT_EQ(made[0]->GetCategory(), 4);
  delete made[0];
}

using CourseSettings = course_test::CourseTest;

// Values from 0 to 120 are kept and anything outside gives 100. The cases sit on the edges: 120 is
// the last value kept and 121 the first replaced, with negative values treated like those that are
// too large.
TEST_F(CourseSettings, OldColorOutsideTheMainColoursBecomesTheDefault) {
  struct {
    int32_t stored;
    int32_t expected;
  } const cases[] = {{0, 0}, {57, 57}, {120, 120}, {121, 100}, {124, 100}, {125, 100},
                     {255, 100}, {-1, 100}, {-128, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The rule is checked twice, by calling the function directly and by letting the constructor
    // read the same stored value, so a constructor that skips the function fails here.
    EXPECT_EQ(SanitizeOldColor(c.stored), c.expected);
    SetSettingInt(L"OldColor", c.stored);
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.OldColor, c.expected);
  }
}

// Lengths count 120 to the foot. The imperial default of 120 by 100 feet is therefore 14400 by
// 12000, and the metric default of 30 m is 30 / 0.3048 * 120 = 11811 on both sides.
TEST_F(CourseSettings, SizeDefaultsFollowMetric) {
  struct {
    int32_t metric;
    int32_t width, height;
  } const cases[] = {{1, 11811, 11811}, {0, 14400, 12000}};
  // No size is stored during this loop, because a stored one would take the place of the default
  // that depends on Metric.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metric);
    SetSettingInt(L"Metric", c.metric);
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.Metric, c.metric != 0);
    EXPECT_EQ(course.CourseWidth, c.width);
    EXPECT_EQ(course.CourseHeight, c.height);
    EXPECT_TRUE(course.OldColored);
    EXPECT_EQ(course.OldColor, 100);
  }
  // Metric is still 0 from the last pass, so the default width would be 14400; reading 5000 shows
  // that the stored size wins.
  SetSettingInt(L"CourseWidth", 5000);
  SetSettingInt(L"OldColored", 0);
  CCourse stored(L"Test", L"");
  EXPECT_EQ(stored.CourseWidth, 5000);
  EXPECT_FALSE(stored.OldColored);
}

// A shape in the overlay reports its own state. Another shape is a twin when an overlay shape
// matches it, and a difference of one unit in y or another angle is enough to make it ordinary.
TEST(Course, DiffStateComparesTypePlacementAndOwnFields) {
  // The base shape has no own fields, so same type and placement make twins.
  CCourse course(L"Test", L"");
  // The overlay shape is on the heap because the course deletes its overlay shapes. The three
  // compared with it are never inserted, so they can live on the stack.
  CShape* overlay = new CCategoryShape(3);
  overlay->Setup(&course, nullptr, CPlacement(100, 200, CAngle()), kInOverlay);
  course.overlayShapes.insert(overlay);
  CCategoryShape twin(3);
  twin.Setup(&course, nullptr, CPlacement(100, 200, CAngle()), kOrdinary);
  // A different colour must not spoil the match: this shape is still expected to be a twin.
  twin.colorIndex = 9;
  CCategoryShape moved(3);
  moved.Setup(&course, nullptr, CPlacement(100, 201, CAngle()), kOrdinary);
  CCategoryShape turned(3);
  turned.Setup(&course, nullptr, CPlacement(100, 200, CAngle(1, 1)), kOrdinary);
  EXPECT_EQ(course.GetDiffState(overlay), kInOverlay);
  EXPECT_EQ(course.GetDiffState(&twin), kTwinInOverlay);
  EXPECT_EQ(course.GetDiffState(&moved), kOrdinary);
  EXPECT_EQ(course.GetDiffState(&turned), kOrdinary);

  // The answer depends on the course asked. This one has an empty overlay, so the same shape has
  // no twin here.
  CCourse plain(L"Test", L"");
  EXPECT_EQ(plain.GetDiffState(&twin), kOrdinary);
}

// The first course is built with nothing stored by this test and shows the built-in defaults. The
// second is built after the settings are filled and must show those values instead.
TEST_F(CourseSettings, ConstructionReadsEveryDefaultFromTheSettings) {
  {
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.UKCClass, 1);
    EXPECT_TRUE(course.ShowUKCFooter);
    EXPECT_TRUE(course.ShowBorders);
    EXPECT_FALSE(course.ShowObsCoords);
    EXPECT_EQ(course.Background, 3);
    EXPECT_EQ(course.MetricGridSpacing, 3);
    EXPECT_EQ(course.UsGridSpacing, 10);
    EXPECT_EQ(course.DisplayOriginX, 0);
    EXPECT_EQ(course.DisplayOriginY, 1);
    EXPECT_FALSE(course.BaselineCoordFirst);
    EXPECT_EQ(course.USCoordUnitsX, 3);
    EXPECT_EQ(course.USCoordUnitsY, 3);
    EXPECT_EQ(course.currentHandle, -1);
    EXPECT_NE(course.coordLabels, nullptr);
    // The history starts from the course's own serial form.
    EXPECT_EQ(course.undoHistory.current, course.Serialize(false));
  }
  // From UKCClass to USCoordUnitsY each value differs from the default checked above, so a setting
  // the constructor fails to read cannot pass by chance. Keep that true when changing a default.
  const struct {
    const wchar_t* setting;
    int32_t value;
  } stored[] = {{L"UKCClass", 3},          {L"ShowUKCFooter", 0},     {L"ShowBorders", 0},
                {L"ShowObsCoords", 1},     {L"Background", 1},        {L"MetricGridSpacing", 5},
                {L"UsGridSpacing", 20},    {L"DisplayOriginX", 2},    {L"DisplayOriginY", 0},
                {L"BaselineCoordFirst", 1}, {L"USCoordUnitsX", 2},    {L"USCoordUnitsY", 5},
                {L"SpecList", 7},          {L"CourseHeight", 6000}};
  for (const auto& s : stored) SetSettingInt(s.setting, s.value);
  CCourse course(L"Test", L"");
  EXPECT_EQ(course.UKCClass, 3);
  EXPECT_FALSE(course.ShowUKCFooter);
  EXPECT_FALSE(course.ShowBorders);
  EXPECT_TRUE(course.ShowObsCoords);
  EXPECT_EQ(course.Background, 1);
  EXPECT_EQ(course.MetricGridSpacing, 5);
  EXPECT_EQ(course.UsGridSpacing, 20);
  EXPECT_EQ(course.DisplayOriginX, 2);
  EXPECT_EQ(course.DisplayOriginY, 0);
  EXPECT_TRUE(course.BaselineCoordFirst);
  EXPECT_EQ(course.USCoordUnitsX, 2);
  EXPECT_EQ(course.USCoordUnitsY, 5);
  EXPECT_EQ(course.specList->GetId(), 7);
  EXPECT_EQ(course.CourseHeight, 6000);
  // These three have no setting: a new course always shows them.
  EXPECT_TRUE(course.ShowPaths);
  EXPECT_TRUE(course.ShowNumbers);
  EXPECT_TRUE(course.ShowHidableTexts);
}

// An index with no list behind it falls back to the combined list instead of failing. The cases
// lie below and above the valid indexes; 7 is accepted in the test before.
TEST_F(CourseSettings, AnUnknownRuleSetGivesTheCombinedList) {
  for (int32_t index : {-1, 9, 200}) {
    SetSettingInt(L"SpecList", index);
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.specList->GetId(), kCombinedSpecList) << index;
  }
}

// Any nonzero mode counts as on, hence the 7 beside the 1. With the mode on the origin is (0, 2);
// with it off the stored (2, 0) comes through.
TEST_F(CourseSettings, VelloranModeFixesTheOriginWhateverTheSettingsHold) {
  SetSettingInt(L"DisplayOriginX", 2);
  SetSettingInt(L"DisplayOriginY", 0);
  const struct {
    int32_t mode;
    int32_t x, y;
  } cases[] = {{0, 2, 0}, {1, 0, 2}, {7, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The end of each pass leaves the mode at 1, so it has to be set again before the next course
    // is built.
    SetSettingInt(L"VelloranMode", c.mode);
    CCourse course(L"Test", L"");
    EXPECT_EQ(course.DisplayOriginX, c.x);
    EXPECT_EQ(course.DisplayOriginY, c.y);
    // Read on every call: switching the mode on later takes effect too.
    SetSettingInt(L"VelloranMode", 1);
    // X is moved off its fixed value first, so the call has something to correct even in the
    // passes where the constructor had already applied the mode.
    course.DisplayOriginX = 1;
    course.ApplyVelloranModeOrigin();
    EXPECT_EQ(course.DisplayOriginX, 0);
    EXPECT_EQ(course.DisplayOriginY, 2);
  }
}

// Numbers come from a counter shared by the courses of the whole process. Other tests may have
// used some already, so the first number is read from the name and the later ones are checked
// relative to it.
TEST(Course, UntitledCoursesAreNumberedInTurn) {
  CCourse first(L"", L"C:\\a.vuv");
  const std::wstring prefix = L"Untitled ";
  // This must stop the test on failure, because std::stoi throws when no number follows the
  // prefix.
  ASSERT_EQ(first.GetName().compare(0, prefix.size(), prefix), 0);
  const int n = std::stoi(first.GetName().substr(prefix.size()));
  EXPECT_EQ(first.GetFilePath(), L"C:\\a.vuv");
  CCourse named(L"Agility 1", L"");
  EXPECT_EQ(named.GetName(), L"Agility 1");
  // The named course in between used up no number, so this one is n + 1.
  CCourse second(L"", L"");
  EXPECT_EQ(second.GetName(), prefix + std::to_wstring(n + 1));
  // Renaming to an empty name takes the next number, n + 2, just as construction does.
  named.SetNameAndPath(L"", L"");
  EXPECT_EQ(named.GetName(), prefix + std::to_wstring(n + 2));
  named.SetNameAndPath(L"Renamed", L"D:\\b.vuv");
  EXPECT_EQ(named.GetName(), L"Renamed");
  EXPECT_EQ(named.GetFilePath(), L"D:\\b.vuv");
}

// Either condition is enough by itself. The pending edit is cleared before the count is set, so
// the last check rests on the count alone, and -1 shows that a negative count is a change too.
TEST(Course, ModifiedWhileAnEditIsPendingOrChangesAreCounted) {
  CCourse course(L"Test", L"");
  EXPECT_FALSE(course.IsModified());
  course.pendingEdit = kPendingRotate;
  EXPECT_TRUE(course.IsModified());
  course.pendingEdit = kNoPendingEdit;
  course.changeCount = -1;
  EXPECT_TRUE(course.IsModified());
}

// What each setter writes to the settings and what it sets off.
TEST_F(CourseSettings, SettersWriteTheirSettingAndUpdateWhatDependsOnThem) {
  // One row describes one setter. The lambdas capture nothing, so they convert to plain function
  // pointers, and the getters turn flags into integers so that one expected value serves both the
  // member and the stored setting.
  struct CSetterCase {
    const char* name;
    void (*set)(CCourse&);
    int32_t (*get)(const CCourse&);
    int32_t expected;
    const wchar_t* setting;  // null: none written
    // True when the setter must update the geometry of the shapes, exactly once.
    bool remeasures;
    // True when both cached footer heights must drop to 0. In this table only the left and right
    // borders do that.
    bool clearsFooter;
  };
  const CSetterCase cases[] = {
      {"top border", [](CCourse& c) { c.SetTopBorder(120); }, [](const CCourse& c) { return c.TopBorder; }, 120, nullptr, false, false},
      {"bottom border", [](CCourse& c) { c.SetBottomBorder(130); }, [](const CCourse& c) { return c.BottomBorder; }, 130, nullptr, false, false},
      {"left border", [](CCourse& c) { c.SetLeftBorder(140); }, [](const CCourse& c) { return c.LeftBorder; }, 140, nullptr, false, true},
      {"right border", [](CCourse& c) { c.SetRightBorder(150); }, [](const CCourse& c) { return c.RightBorder; }, 150, nullptr, false, true},
      {"rule set", [](CCourse& c) { c.SetSpecList(4); }, [](const CCourse& c) { return int32_t(c.specList->GetId()); }, 4, L"SpecList", false, false},
      {"UKC class", [](CCourse& c) { c.SetUKCClass(2); }, [](const CCourse& c) { return c.UKCClass; }, 2, L"UKCClass", false, false},
      {"UKC footer", [](CCourse& c) { c.SetShowUKCFooter(false); }, [](const CCourse& c) { return int32_t(c.ShowUKCFooter); }, 0, L"ShowUKCFooter", false, false},
      {"borders", [](CCourse& c) { c.SetShowBorders(false); }, [](const CCourse& c) { return int32_t(c.ShowBorders); }, 0, L"ShowBorders", false, false},
      {"paths", [](CCourse& c) { c.SetShowPaths(false); }, [](const CCourse& c) { return int32_t(c.ShowPaths); }, 0, nullptr, true, false},
      {"coordinates", [](CCourse& c) { c.SetShowObsCoords(true); }, [](const CCourse& c) { return int32_t(c.ShowObsCoords); }, 1, L"ShowObsCoords", false, false},
      {"numbers", [](CCourse& c) { c.SetShowNumbers(false); }, [](const CCourse& c) { return int32_t(c.ShowNumbers); }, 0, nullptr, true, false},
      {"hidable texts", [](CCourse& c) { c.SetShowHidableTexts(false); }, [](const CCourse& c) { return int32_t(c.ShowHidableTexts); }, 0, nullptr, true, false},
      {"background", [](CCourse& c) { c.SetBackground(0); }, [](const CCourse& c) { return c.Background; }, 0, L"Background", false, false},
      {"metric grid", [](CCourse& c) { c.SetMetricGridSpacing(4); }, [](const CCourse& c) { return c.MetricGridSpacing; }, 4, L"MetricGridSpacing", false, false},
      {"US grid", [](CCourse& c) { c.SetUsGridSpacing(25); }, [](const CCourse& c) { return c.UsGridSpacing; }, 25, L"UsGridSpacing", false, false},
      {"origin x", [](CCourse& c) { c.SetDisplayOriginX(1); }, [](const CCourse& c) { return c.DisplayOriginX; }, 1, L"DisplayOriginX", false, false},
      {"origin y", [](CCourse& c) { c.SetDisplayOriginY(2); }, [](const CCourse& c) { return c.DisplayOriginY; }, 2, L"DisplayOriginY", false, false},
      {"metric", [](CCourse& c) { c.SetMetric(true); }, [](const CCourse& c) { return int32_t(c.Metric); }, 1, L"Metric", true, false},
      {"baseline first", [](CCourse& c) { c.SetBaselineCoordFirst(true); }, [](const CCourse& c) { return int32_t(c.BaselineCoordFirst); }, 1, L"BaselineCoordFirst", false, false},
      {"units x", [](CCourse& c) { c.SetUSCoordUnitsX(2); }, [](const CCourse& c) { return c.USCoordUnitsX; }, 2, L"USCoordUnitsX", false, false},
      {"units y", [](CCourse& c) { c.SetUSCoordUnitsY(5); }, [](const CCourse& c) { return c.USCoordUnitsY; }, 5, L"USCoordUnitsY", false, false},
      {"overlay coloured", [](CCourse& c) { c.SetOldColored(false); }, [](const CCourse& c) { return int32_t(c.OldColored); }, 0, L"OldColored", true, false},
      {"overlay colour", [](CCourse& c) { c.SetOldColor(42); }, [](const CCourse& c) { return c.OldColor; }, 42, L"OldColor", false, false},
  };
  for (const CSetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new course and shape for each row keep the update count and footer heights of one setter
    // from reaching the next. The settings do carry over, but no two rows write the same one.
    CCourse course(L"Test", L"");
    CTestShape* shape = AddTestShape(course, 500, 500);
    // 77 is just a nonzero mark, so that clearing can be told from leaving alone.
    course.footerHeight[0] = course.footerHeight[1] = 77;
    c.set(course);
    EXPECT_EQ(c.get(course), c.expected);
    if (c.setting) {
      // The fallback is a value no row expects, so a setting that was never written fails the
      // comparison.
      EXPECT_EQ(GetSettingInt(c.setting, -12345), c.expected);
    }
    EXPECT_EQ(shape->geometryUpdates, c.remeasures ? 1 : 0);
    EXPECT_EQ(course.footerHeight[0], c.clearsFooter ? 0 : 77);
    EXPECT_EQ(course.footerHeight[1], c.clearsFooter ? 0 : 77);
  }
  // None of the settingless setters wrote anything under a name of its own.
  for (const wchar_t* name : {L"TopBorder", L"LeftBorder", L"ShowPaths", L"ShowNumbers", L"ShowHidableTexts"})
    EXPECT_EQ(GetSettingInt(name, -12345), -12345);
}

// Setting the size changes the live course, clears both footer heights and stores width and
// height. The next course then starts at 9000 by 8000 instead of the default size.
TEST_F(CourseSettings, CourseSizeIsStoredForTheNextCourse) {
  {
    CCourse course(L"Test", L"");
    course.footerHeight[0] = course.footerHeight[1] = 77;
    course.SetCourseSize(9000, 8000);
    EXPECT_EQ(course.CourseWidth, 9000);
    EXPECT_EQ(course.CourseHeight, 8000);
    EXPECT_EQ(course.footerHeight[0], 0);
    EXPECT_EQ(course.footerHeight[1], 0);
  }
  CCourse next(L"Test", L"");
  EXPECT_EQ(next.CourseWidth, 9000);
  EXPECT_EQ(next.CourseHeight, 8000);
}

TEST(Course, ClearingStoredPointsEmptiesThem) {
  CCourse course(L"Test", L"");
  course.coordPoints = {CPoint(1, 2), CPoint(3, 4)};
  course.ClearCoordPoints();
  EXPECT_TRUE(course.coordPoints.empty());
}

// The deleter below captures nothing, so it reports the dialog it was given through this variable.
CShapeDlg* g_deletedDialog = nullptr;

TEST(Course, DestructionFreesShapesOverlayAndTheToolDialog) {
  // The dialog class is defined only in this test, so the course needs a function from here to
  // delete one.
  SetShapeDlgDeleter([](CShapeDlg* dialog) {
    g_deletedDialog = dialog;
    delete dialog;
  });
  // Live shapes are counted against this starting value, so the test does not depend on none being
  // alive beforehand.
  const int before = CTestShape::Alive();
  CShapeDlg* dialog = new CShapeDlg;
  {
    CCourse course(L"Test", L"");
    AddTestShape(course, 10, 10);
    AddTestShape(course, 20, 20);
    CTestShape* overlay = AddTestShape(course, 30, 30);
    // The shape leaves the normal set before it joins the overlay. In both sets it would be
    // deleted twice when the course goes. Erasing does not free it, so three are still alive
    // below.
    course.EraseShape(overlay);
    course.overlayShapes.insert(overlay);
    course.toolDialog = dialog;
    EXPECT_EQ(CTestShape::Alive(), before + 3);
  }
  EXPECT_EQ(CTestShape::Alive(), before);
  EXPECT_EQ(g_deletedDialog, dialog);
  // The deleter is process-wide, so it is taken out again for the tests that follow.
  SetShapeDlgDeleter(nullptr);
}

}  // namespace

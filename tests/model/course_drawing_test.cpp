#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/text_font.h"
#include "model/course.h"
#include "tests/model/drawing_fixture.h"
#include "tests/support/recording_graphics.h"

namespace {

struct CSegment {
  int32_t x1, y1, x2, y2;
};

// Every "move" directly followed by a "line", as segments.
std::vector<CSegment> Segments(const CRecordingGraphics& g) {
  std::vector<CSegment> out;
  for (size_t i = 0; i + 1 < g.calls.size(); ++i) {
    CSegment s{};
    if (std::sscanf(g.calls[i].c_str(), "move %d %d", &s.x1, &s.y1) == 2 &&
        std::sscanf(g.calls[i + 1].c_str(), "line %d %d", &s.x2, &s.y2) == 2)
      out.push_back(s);
  }
  return out;
}

// x of the lines running from top to bottom of the course.
std::vector<int32_t> VerticalLines(const CRecordingGraphics& g, int32_t height) {
  std::vector<int32_t> xs;
  for (const CSegment& s : Segments(g))
    if (s.x1 == s.x2 && s.y1 == 0 && s.y2 == height) xs.push_back(s.x1);
  return xs;
}

std::vector<int32_t> HorizontalLines(const CRecordingGraphics& g, int32_t width) {
  std::vector<int32_t> ys;
  for (const CSegment& s : Segments(g))
    // y 0 is the course outline's first side.
    if (s.y1 == s.y2 && s.y1 != 0 && s.x1 == 0 && s.x2 == width) ys.push_back(s.y1);
  return ys;
}

// The texts drawn, without their layout numbers.
std::vector<std::string> Texts(const CRecordingGraphics& g) {
  std::vector<std::string> out;
  for (const std::string& call : g.calls) {
    if (call.compare(0, 5, "text ") != 0) continue;
    // The layout is the last 7 numbers plus one advance per character.
    std::string rest = call.substr(5);
    size_t end = rest.size();
    int fields = 0;
    std::vector<size_t> blanks;
    for (size_t i = 0; i < rest.size(); ++i)
      if (rest[i] == ' ') blanks.push_back(i);
    // Count the advances: the text is followed by l t r b x y size and one
    // advance per unit; try each split until the counts agree.
    for (size_t b : blanks) {
      const std::string text = rest.substr(0, b);
      fields = 0;
      for (size_t j = b; j < rest.size(); ++j)
        if (rest[j] == ' ') ++fields;
      if (fields == static_cast<int>(7 + text.size())) {
        end = b;
        break;
      }
    }
    out.push_back(rest.substr(0, end));
  }
  return out;
}

int32_t TextSize(const CRecordingGraphics& g, const std::string& text) {
  for (const std::string& call : g.calls) {
    if (call.compare(0, 5 + text.size() + 1, "text " + text + " ") != 0) continue;
    int l, t, r, b, x, y, size;
    if (std::sscanf(call.c_str() + 5 + text.size(), " %d %d %d %d %d %d %d", &l, &t, &r, &b, &x, &y,
                    &size) == 7)
      return size;
  }
  return -1;
}

bool HasText(const CRecordingGraphics& g, const std::string& text) {
  const std::vector<std::string> texts = Texts(g);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class CourseDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDrawingDefaults(course); }
  void MakeUkc(bool footer) {
    course.specList = &GetSpecList(5);
    course.ShowUKCFooter = footer;
  }
  int32_t FooterHeight(int32_t sheetWidth) {
    const CTextFont font(sheetWidth * 180 / 10000, false);
    return 6 * font.GetLineSpacing() - font.GetEmAscent();
  }

  CCourse course{L"Test", L""};
};

TEST_F(CourseDrawingTest, ExtentFollowsBordersMarginAndFooter) {
  struct Case {
    bool showBorders, withBorders, withMargin, ukc, footer;
    CRect expected;
    int32_t footerSheetWidth;  // 0: no footer in the extent
  } cases[] = {
      {false, false, false, false, false, CRect(0, 0, 14400, 12000), 0},
      {true, false, false, false, false, CRect(-600, -600, 15000, 12600), 0},
      {false, true, false, false, false, CRect(-600, -600, 15000, 12600), 0},
      {true, false, true, false, false, CRect(-610, -610, 15010, 12610), 0},
      {false, false, true, false, false, CRect(-10, -10, 14410, 12010), 0},
      // The footer needs both the UKC rule set and the switch.
      {false, false, false, false, true, CRect(0, 0, 14400, 12000), 0},
      {false, false, false, true, false, CRect(0, 0, 14400, 12000), 0},
      {false, false, false, true, true, CRect(0, 0, 14400, 12000), 14400},
      {true, false, true, true, true, CRect(-610, -610, 15010, 12610), 15600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showBorders << c.withBorders << c.withMargin << c.ukc
                                    << c.footer);
    SetDrawingDefaults(course);
    course.ClearFooterHeight();
    course.ShowBorders = c.showBorders;
    if (c.ukc) MakeUkc(c.footer);
    course.ShowUKCFooter = c.footer;
    CRect expected = c.expected;
    if (c.footerSheetWidth != 0) expected.bottom += FooterHeight(c.footerSheetWidth);
    EXPECT_EQ(course.GetCourseExtent(c.withBorders, c.withMargin), expected);
  }
}

// One cache per borders flag: the font with borders is larger, so a height
// cached without them would clip the footer drawn with them.
TEST_F(CourseDrawingTest, FooterHeightIsCachedPerBordersFlag) {
  MakeUkc(true);
  const int32_t without = course.GetCourseExtent(false, false).bottom - 12000;
  const int32_t with = course.GetCourseExtent(true, false).bottom - 12600;
  EXPECT_EQ(without, FooterHeight(14400));
  EXPECT_EQ(with, FooterHeight(15600));
  EXPECT_GT(with, without);
  EXPECT_EQ(course.footerHeight[0], without);
  EXPECT_EQ(course.footerHeight[1], with);
  course.ClearFooterHeight();
  EXPECT_EQ(course.footerHeight[0], 0);
  EXPECT_EQ(course.footerHeight[1], 0);
}

TEST_F(CourseDrawingTest, GridLinesLieAtTheirRoundedOffsets) {
  struct Case {
    bool metric;
    int32_t spacing, width, height, originX, originY;
    std::vector<int32_t> xs, ys;
  } cases[] = {
      // 10 ft: none at the edges, which lie within the 390 / 350 margins.
      {false, 10, 14400, 12000, 0, 0,
       {1200, 2400, 3600, 4800, 6000, 7200, 8400, 9600, 10800, 12000, 13200},
       {1200, 2400, 3600, 4800, 6000, 7200, 8400, 9600, 10800}},
      // 3 m is 1181.1 units: every offset rounds on its own.
      {true, 3, 11811, 11811, 0, 0,
       {1181, 2362, 3543, 4724, 5906, 7087, 8268, 9449, 10630},
       {1181, 2362, 3543, 4724, 5906, 7087, 8268, 9449, 10630}},
      // y measured upwards from the middle: the lines below the origin are
      // rounded like those above it (10800, not 10799).
      {false, 10, 14400, 12000, 0, 1,
       {1200, 2400, 3600, 4800, 6000, 7200, 8400, 9600, 10800, 12000, 13200},
       {10800, 9600, 8400, 7200, 6000, 4800, 3600, 2400, 1200}},
      // From the right edge leftwards.
      {false, 10, 14000, 3000, 2, 2, {12800, 11600, 10400, 9200, 8000, 6800, 5600, 4400, 3200, 2000, 800},
       {1800, 600}},
      // No step, no lines; a negative spacing has an empty range.
      {false, 0, 14400, 12000, 0, 0, {}, {}},
      {true, -3, 14400, 12000, 1, 1, {}, {}},
      // A spacing that overflows 32 bits in the fraction: no line fits.
      {true, 30000, 14400, 12000, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metric << " " << c.spacing << " " << c.originX << c.originY);
    course.Metric = c.metric;
    course.MetricGridSpacing = course.UsGridSpacing = c.spacing;
    course.CourseWidth = c.width;
    course.CourseHeight = c.height;
    course.DisplayOriginX = c.originX;
    course.DisplayOriginY = c.originY;
    course.Background = 2;
    CRecordingGraphics g;
    course.Draw(g, false, false, false);
    std::vector<int32_t> xs = VerticalLines(g, c.height), ys = HorizontalLines(g, c.width);
    // The centre lines come after the grid.
    if (c.originX == 1 && !xs.empty()) xs.pop_back();
    if (c.originY == 1 && !ys.empty()) ys.pop_back();
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ys, c.ys);
  }
}

TEST_F(CourseDrawingTest, BackgroundChoosesOutlinesGridAndNumbers) {
  struct Case {
    int32_t background;
    bool outline, grid, numbers;
  } cases[] = {
      {0, false, false, false},
      {1, true, false, false},
      {2, true, true, false},
      {3, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    course.Background = c.background;
    course.ShowBorders = true;
    CRecordingGraphics g;
    course.Draw(g, false, false, false);
    // The outline's first side, and the border's.
    int outlines = 0;
    for (const CSegment& s : Segments(g))
      if ((s.x1 == 0 && s.y1 == 0 && s.x2 == 14400 && s.y2 == 0) ||
          (s.x1 == -600 && s.y1 == -600 && s.x2 == 15000 && s.y2 == -600))
        ++outlines;
    EXPECT_EQ(outlines, c.outline ? 2 : 0);
    EXPECT_EQ(VerticalLines(g, 12000).size(), c.grid ? 11u : 0u);
    EXPECT_EQ(HasText(g, "10"), c.numbers);
  }
}

TEST_F(CourseDrawingTest, EdgeNumbersAreNegativeBeforeACentredOrigin) {
  course.Background = 3;
  course.DisplayOriginX = 1;
  course.DisplayOriginY = 1;
  CRecordingGraphics g;
  course.Draw(g, false, false, false);
  const std::vector<std::string> texts = Texts(g);
  // u numbers: -50..50 along both edges; v numbers: -40..40 down both sides.
  const std::vector<std::string> expected = {
      "-50", "-50", "-40", "-40", "-30", "-30", "-20", "-20", "-10", "-10", "0", "0", "10", "10",
      "20", "20", "30", "30", "40", "40", "50", "50", "-40", "-40", "-30", "-30", "-20", "-20",
      "-10", "-10", "0", "0", "10", "10", "20", "20", "30", "30", "40", "40"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(TextSize(g, "-50"), 240);
  // The centre lines at x 7200 and y 6000 close the grid.
  const std::vector<int32_t> xs = VerticalLines(g, 12000), ys = HorizontalLines(g, 14400);
  ASSERT_FALSE(xs.empty());
  ASSERT_FALSE(ys.empty());
  EXPECT_EQ(xs.back(), 7200);
  EXPECT_EQ(ys.back(), 6000);
  EXPECT_EQ(ys.front(), 10800);
}

TEST_F(CourseDrawingTest, EdgeNumbersSkippedWhenTheirStripsAreHidden) {
  course.Background = 3;
  CRecordingGraphics g;
  // Only the middle of the course is visible.
  g.SetClip(CRect(5000, 5000, 6000, 6000));
  course.Draw(g, false, false, false);
  EXPECT_TRUE(Texts(g).empty());
}

TEST_F(CourseDrawingTest, SelectionOnlyKeepsOverlayGridAndDropsOtherShapes) {
  course.Background = 2;
  CBoxShape* plain = AddBox(course, 3, CPlacement(1000, 1000, CAngle()));
  CBoxShape* chosen = AddBox(course, 3, CPlacement(3000, 1000, CAngle()));
  AddBox(course, 3, CPlacement(5000, 1000, CAngle()), 100, 50, true);
  chosen->selected = true;
  struct Case {
    bool selectionOnly;
    bool plainDrawn;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    CRecordingGraphics g;
    course.Draw(g, false, c.selectionOnly, false);
    auto drawnAt = [&](int32_t x) {
      return std::find(g.calls.begin(), g.calls.end(),
                       "move " + std::to_string(x - 100) + " 950") != g.calls.end();
    };
    EXPECT_EQ(drawnAt(1000), c.plainDrawn);
    EXPECT_TRUE(drawnAt(3000));
    EXPECT_TRUE(drawnAt(5000));
    EXPECT_EQ(VerticalLines(g, 12000).size(), 11u);
  }
  (void)plain;
}

TEST_F(CourseDrawingTest, HandlesOfSelectedShapesOnlyWhenAsked) {
  CBoxShape* box = AddBox(course, 3, CPlacement(2000, 2000, CAngle()));
  box->handles = {CPoint(0, 0)};
  box->UpdateBounds();
  box->selected = true;
  for (bool withHandles : {false, true}) {
    CRecordingGraphics g;
    course.Draw(g, withHandles, false, false);
    // The square glyph of a move-only handle.
    const bool glyph =
        std::find(g.calls.begin(), g.calls.end(), "move 1894 1894") != g.calls.end();
    EXPECT_EQ(glyph, withHandles);
  }
}

// The whole drawing measured: the outlines and the footer's frame (pen 20,
// which the measure counts whole) lie on the extent, with or without borders.
TEST_F(CourseDrawingTest, OutlinesAndFooterFrameLieOnTheExtent) {
  MakeUkc(true);
  course.Background = 3;
  for (bool borders : {false, true}) {
    SCOPED_TRACE(borders);
    CBoundsGraphics g;
    course.Draw(g, false, false, borders);
    const CRect e = course.GetCourseExtent(borders, false);
    EXPECT_EQ(g.extent, CRect(e.left - 20, e.top - 20, e.right + 20, e.bottom + 20));
  }
}

}  // namespace

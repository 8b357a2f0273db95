/*
 * Checks the score sheet drawn below a UKC course by letting CRecordingGraphics write each drawing
 * call down as text and then searching those lines. DrawUkcScoreSheet runs on the fixture's
 * course, and its captions, font size, baselines and returned height are compared with figures
 * worked out from CTextFont, so both sides rest on the same font measurements. The last two tests
 * need no course and try single CScoreSheetField cells for their width and their strokes.
 */
#include "model/score_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_font.h"
#include "model/course.h"
#include "tests/model/drawing_fixture.h"
#include "tests/support/recording_graphics.h"

namespace {

// "text CAPTION l t r b x y size ..." for a caption known in advance.
bool FindText(const CRecordingGraphics& g, const std::string& text, int32_t* size = nullptr,
              int32_t* baseline = nullptr) {
  // The trailing space keeps a short caption from matching a longer one: "text I " is no prefix of
  // "text II ...".
  const std::string prefix = "text " + text + " ";
  for (const std::string& call : g.calls) {
    if (call.compare(0, prefix.size(), prefix) != 0) continue;
    int l, t, r, b, x, y, s;
    // A longer caption that begins with the sought words and a space passes the prefix test, but
    // letters stand where numbers are due, so fewer than seven are read and the search goes on.
    if (std::sscanf(call.c_str() + prefix.size(), "%d %d %d %d %d %d %d", &l, &t, &r, &b, &x, &y,
                    &s) != 7)
      continue;
    // The outputs are written only on a match; after false the caller's values are unchanged.
    if (size != nullptr) *size = s;
    if (baseline != nullptr) *baseline = y;
    return true;
  }
  return false;
}

class ScoreSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawingDefaults(course);
    course.specList = &GetSpecList(5);
    course.ShowUKCFooter = true;
  }
  CCourse course{L"Test", L""};
};

TEST_F(ScoreSheetTest, FontFollowsTheSheetWidth) {
  struct Case {
    bool showBorders, withBorders;
    int32_t size;
  } cases[] = {
      // (15600 x 180) / 10000 = 280.8, truncated.
      {true, false, 280},
      {false, true, 280},
      {false, false, 259},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Either the course's setting or the argument is enough for size 280; only with both off does
    // it drop to 259.
    course.ShowBorders = c.showBorders;
    CRecordingGraphics g;
    const int32_t height = course.DrawUkcScoreSheet(c.withBorders, &g);
    int32_t size = 0;
    ASSERT_TRUE(FindText(g, "Breed:", &size));
    EXPECT_EQ(size, c.size);
    const CTextFont font(c.size, false);
    // The five baselines lie 1 to 5 spacings below the course, and the sheet ends one spacing less
    // an em ascent below the last of them.
    EXPECT_EQ(height, 6 * font.GetLineSpacing() - font.GetEmAscent());
  }
}

TEST_F(ScoreSheetTest, CaptionsAreWrittenExactly) {
  CRecordingGraphics g;
  course.DrawUkcScoreSheet(false, &g);
  for (const char* caption :
       {"Entry #", "Breed:", "Vororid Class:", "Hgt. Division:", "1    2    3", "Running Time",
        "Course Time", "Time Faults", "Running Faults", "Other Faults", "Additional Faults",
        "Total Faults", "Course Value", "Final Score", "Qual      Non-Qual", "200"})
    EXPECT_TRUE(FindText(g, caption)) << caption;
  // Rows stand one line spacing apart below the course's bottom edge.
  const int32_t spacing = CTextFont(259, false).GetLineSpacing();
  const struct {
    const char* caption;
    int32_t row;
  } rows[] = {{"Running Time", 0}, {"Entry #", 1}, {"Final Score", 2}, {"Hgt. Division:", 3},
              {"Breed:", 4}};
  for (const auto& r : rows) {
    int32_t size = 0, baseline = 0;
    ASSERT_TRUE(FindText(g, r.caption, &size, &baseline));
    EXPECT_EQ(baseline, 12000 + (r.row + 1) * spacing) << r.caption;
  }
}

TEST_F(ScoreSheetTest, ClassCellShowsTheClass) {
  const struct {
    int32_t ukcClass;
    const char* caption;
  } cases[] = {{1, "I"}, {2, "II"}, {3, "III"}, {0, "I"}, {7, "I"}};
  // 0 and 7 lie outside 1 to 3 and must fall back to "I".
  for (const auto& c : cases) {
    course.UKCClass = c.ukcClass;
    CRecordingGraphics g;
    course.DrawUkcScoreSheet(false, &g);
    EXPECT_TRUE(FindText(g, c.caption)) << c.ukcClass;
    for (const char* other : {"I", "II", "III"}) {
      if (std::string(other) != c.caption) EXPECT_FALSE(FindText(g, other)) << c.ukcClass;
    }
  }
}

TEST_F(ScoreSheetTest, WithoutGraphicsOnlyTheHeightIsCached) {
  // Index 1 belongs to the call with borders. Each test gets a new fixture, so slot 0 shows
  // whether this call touched the other height.
  const int32_t height = course.DrawUkcScoreSheet(true, nullptr);
  EXPECT_EQ(course.footerHeight[1], height);
  EXPECT_EQ(course.footerHeight[0], 0);
}

TEST(ScoreSheetFieldTest, WidthCountsMarginsAndTheUnderline) {
  // s / 2 truncates to 129: a plain cell adds 258 to its text, an underlined one 4 x 259 + 3 x 129
  // = 1423.
  const int32_t s = 259;
  const int32_t word = CTextFont(s, false).GetTextWidth(L"Course");
  const int32_t boldWord = CTextFont(s, true).GetTextWidth(L"Course");
  const struct {
    CScoreSheetField field;
    int32_t width;
  } cases[] = {
      {{nullptr, true, false, 0, false}, 0},
      {{L"", false, false, 0, false}, 2 * (s / 2)},
      // The underline only widens a cell that has a caption.
      {{L"", true, false, 0, false}, 2 * (s / 2)},
      {{L"Course", false, false, 0, false}, word + 2 * (s / 2)},
      {{L"Course", false, true, 1, false}, boldWord + 2 * (s / 2)},
      {{L"Course", true, false, 0, true}, word + 4 * s + 3 * (s / 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.field.GetWidth(s), c.width);
}

TEST(ScoreSheetFieldTest, DrawPlacesCaptionRuleAndUnderline) {
  const int32_t s = 200;
  CRecordingGraphics g;
  // Draw takes no size argument, so the font must be selected in g first.
  g.font = CTextFont(s, false);
  // A rule at half the em ascent above the baseline.
  CScoreSheetField{nullptr, false, false, 0, false}.Draw(g, 1000, 3000, 5000);
  const int32_t e = g.font.GetEmAscent();
  EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "move 1000 " + std::to_string(5000 - e / 2)),
            g.calls.end());
  EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "line 3000 " + std::to_string(5000 - e / 2)),
            g.calls.end());

  // An underline from r - 4s to r, r = right - s / 2; bold is switched back.
  g.calls.clear();
  // With s = 200, r = 3000 - 100 = 2900 and the line starts at 2900 - 800 = 2100.
  CScoreSheetField{L"X", true, true, 2, false}.Draw(g, 1000, 3000, 5000);
  EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "move 2100 5000"), g.calls.end());
  EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "line 2900 5000"), g.calls.end());
  EXPECT_FALSE(g.font.IsBold());

  // An empty caption draws nothing, its underline included.
  g.calls.clear();
  CScoreSheetField{L"", true, false, 0, true}.Draw(g, 1000, 3000, 5000);
  EXPECT_TRUE(g.calls.empty());
}

}  // namespace

#include "model/weave_poles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "tests/support/recording_graphics.h"

namespace {

// Names of the enabled portals in set order: X1..X4 the exits (up-left,
// down-left, down-right, up-right), N1 and N2 the entries at the left and
// right end.
std::string Enabled(CWeavePoles& poles) {
  std::string names;
  for (CPortal* p : poles.portals) {
    for (int i = 0; i < 4; ++i)
      if (p == &poles.exits[i]) names += " X" + std::to_string(i + 1);
    for (int i = 0; i < 2; ++i)
      if (p == &poles.entries[i]) names += " N" + std::to_string(i + 1);
  }
  return names;
}

TEST(WeavePoles, PortalsLieInTheEndGapsAndFollowTheCountAndTheLine) {
  const struct {
    int32_t count, spacing;
    bool line;
    int32_t handleX, gapX;
    const char* enabled;
  } cases[] = {
      {12, 220, false, 1210, 1100, " X2 X4 N1 N2"},
      {12, 220, true, 1210, 1100, " X2 X4 N1 N2"},
      {11, 240, false, 1200, 1080, " X1 X3 N1 N2"},
      {11, 240, true, 1200, 1080, " X3 N1"},
      {2, 120, false, 60, 0, " X2 X4 N1 N2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CWeavePoles poles;
    poles.poleCount = c.count;
    poles.spacing = c.spacing;
    poles.showWeaveLine = c.line;
    poles.UpdateGeometry();
    EXPECT_EQ(poles.GetHandle(0), CPoint(-c.handleX, 0));
    EXPECT_EQ(poles.GetHandle(1), CPoint(c.handleX, 0));
    EXPECT_EQ(Enabled(poles), c.enabled);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(poles.exits[i].x, i < 2 ? -c.gapX : c.gapX);
    EXPECT_EQ(poles.entries[0].x, -c.gapX);
    EXPECT_EQ(poles.entries[1].x, c.gapX);
  }
  // Only the fixed lengths of the table: (5000, 10000), not normalised.
  CWeavePoles poles;
  EXPECT_EQ(CPoint(poles.exits[0].dx, poles.exits[0].dy), CPoint(-5000, -10000));
  EXPECT_EQ(CPoint(poles.entries[1].dx, poles.entries[1].dy), CPoint(-5000, 10000));
}

TEST(WeavePoles, AnOddRowWithTheWeaveLineIsReversedByTurningIt) {
  CWeavePoles poles;
  poles.poleCount = 11;
  poles.spacing = 240;
  poles.showWeaveLine = true;
  poles.UpdateBounds();
  poles.Reverse();
  EXPECT_EQ(poles.placement.angle.degrees, 180);
  // An even row can be run back the way it came: it stays.
  poles.poleCount = 12;
  poles.UpdateBounds();
  poles.Reverse();
  EXPECT_EQ(poles.placement.angle.degrees, 180);
}

TEST(WeavePoles, DescriptionGivesTheCountThenTheSpacing) {
  CCourse course(L"Test", L"");
  CWeavePoles poles;
  poles.poleCount = 12;
  poles.spacing = 240;
  poles.course = &course;
  course.Metric = false;
  const std::wstring imperial = poles.GetDescription();
  course.Metric = true;
  const std::wstring metric = poles.GetDescription();
  poles.course = nullptr;
  EXPECT_EQ(imperial.find(L"12 poles"), 0u) << imperial;
  EXPECT_NE(imperial.find(L"24"), std::wstring::npos) << imperial;
  EXPECT_NE(metric.find(L"61"), std::wstring::npos) << metric;
}

TEST(WeavePoles, OlderLinesGiveCountAndSpacingInInches) {
  const struct {
    const char* line;
    int32_t angle, count, spacing;
    CPoint position;
  } cases[] = {
      {" 12 22", 0, 12, 220, {1110, 2000}},
      {" 12 22", 90, 12, 220, {1000, 2110}},
      {" 11 24", 0, 11, 240, {1000, 2000}},
      // Nothing to read: the default count, and the default spacing brought
      // into the dialog's range.
      {"", 0, 20, 120, {1060, 2000}},
      // A count that would draw for ever, a spacing beyond a short.
      {" 2000000000 99999", 0, 70, 360, {1180, 2000}},
      {" -5 -5", 0, 2, 120, {1060, 2000}},
      {" x 24", 0, 20, 240, {1120, 2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CWeavePoles poles;
    CAngle angle;
    angle.Set(c.angle);
    poles.placement = CPlacement(1000, 2000, angle);
    std::istringstream line(c.line);
    poles.LoadLegacy(L"WeavePoles", line);
    EXPECT_EQ(poles.poleCount, c.count);
    EXPECT_EQ(poles.spacing, c.spacing);
    EXPECT_EQ(CPoint(poles.placement.x, poles.placement.y), c.position);
  }
}

TEST(WeavePoles, PoleCountsFromAFileAreClamped) {
  const struct {
    int32_t byte, count;
  } cases[] = {{-128, 2}, {0, 2}, {127, 70}, {13, 13}};
  for (const auto& c : cases) {
    std::string record(1, static_cast<char>(c.byte));
    record += std::string("\xdc\x00\x01", 3);
    CInSerial in(record);
    CWeavePoles poles;
    poles.Load(in);
    EXPECT_EQ(poles.poleCount, c.count) << c.byte;
    EXPECT_EQ(poles.spacing, 220);
    EXPECT_TRUE(poles.showWeaveLine);
  }
}

std::vector<std::string> Draw(CWeavePoles& poles) {
  CRecordingGraphics recording;
  recording.drawsCurves = true;
  poles.PrepareGraphics(recording);
  poles.Draw(recording);
  return recording.calls;
}

size_t Count(const std::vector<std::string>& calls, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& call : calls) n += call.rfind(prefix, 0) == 0;
  return n;
}

TEST(WeavePoles, DrawsAStripAndOnePostPerPole) {
  CWeavePoles poles;
  poles.poleCount = 12;
  poles.spacing = 220;
  const std::vector<std::string> plain = Draw(poles);
  EXPECT_EQ(plain[1], "move -1240 -60");
  EXPECT_EQ(plain[3], "line 1240 60");
  // Two half circles per pole, the first centred at the outermost pole.
  EXPECT_EQ(Count(plain, "curve"), 24u);
  EXPECT_EQ(Count(plain, "curve 1 -1240 0"), 1u);
  EXPECT_EQ(Count(plain, "begin"), 2u);

  poles.showWeaveLine = true;
  const std::vector<std::string> weaving = Draw(poles);
  // A lobed outline (5 lobes each way), the posts, and 10 arcs between them
  // that change side from one to the next.
  EXPECT_EQ(Count(weaving, "begin"), 3u);
  EXPECT_EQ(Count(weaving, "curve"), 10u + 24u + 10u);
  EXPECT_EQ(Count(weaving, "curve 1 -1210 0 -1210 -293 -770 -293 -770 0"), 2u);
  EXPECT_EQ(Count(weaving, "curve 1 -990 0 -990 293 -550 293 -550 0"), 1u);
}

}  // namespace

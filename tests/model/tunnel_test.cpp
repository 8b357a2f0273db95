/*
 * Exercises a tunnel from creation to drawing: a centre line of key points comes from a fixed
 * bend, the placing tool, a binary record or an older text line, and walls and portals are then
 * derived from it. The helpers at the top cover these ways in and end with UpdateGeometry, so the
 * tests can read walls and portals at once. Most tests run a table of cases and name the case in a
 * failure. The random sequence is shared state, so tests that compare exact results of a drag
 * restart it first.
 */
#include "model/tunnel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/length_units.h"
#include "core/serial.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/support/recording_graphics.h"

namespace {

// Gives a tunnel of fixed bend. Its points follow from bend and length alone, so the same
// arguments give the same shape; it stays at its default placement.
std::unique_ptr<CTunnel> StandardTunnel(int32_t bend, int32_t length) {
  auto tunnel = std::make_unique<CTunnel>();
  tunnel->length = length;
  tunnel->bend = bend;
  tunnel->MakeStandardShape(bend, 0);
  tunnel->UpdateGeometry();
  return tunnel;
}

// What a placing tool makes: the three start points, then the dialog's values.
std::unique_ptr<CTunnel> ToolTunnel(int32_t length, int32_t handleCount) {
  auto tunnel = std::make_unique<CTunnel>();
  tunnel->InitNew();
  tunnel->StoreValues(CTunnelDlgValues{length, CTunnel::kFlexible, handleCount});
  tunnel->UpdateGeometry();
  return tunnel;
}

// Ends the record as a file would, so the result is one byte longer than the shape's own fields.
std::string Write(CShape& shape) {
  COutSerial out(64);
  shape.Serialize(out);
  out.EndRecord();
  return out.GetData();
}

// Load brings back only the stored fields; UpdateGeometry then works out walls and portals, which
// are not in the data.
std::unique_ptr<CTunnel> Read(const std::string& data) {
  auto tunnel = std::make_unique<CTunnel>();
  CInSerial in(data);
  tunnel->Load(in);
  tunnel->UpdateGeometry();
  return tunnel;
}

// Takes the part of an older line that follows the type name, since the name is handed over
// separately.
std::unique_ptr<CTunnel> ReadLegacy(const std::string& rest) {
  auto tunnel = std::make_unique<CTunnel>();
  std::istringstream line(rest);
  tunnel->LoadLegacy(L"Tunnel", line);
  tunnel->UpdateGeometry();
  return tunnel;
}

// In a bend the outer wall is longer than the centre line, so length limits are tested on the
// longer of the two.
int32_t LongerWall(const CTunnel& tunnel) {
  return std::max(GetSplineLength(tunnel.leftWall), GetSplineLength(tunnel.rightWall));
}

TEST(TunnelTest, StandardFormsFollowTheBend) {
  struct {
    int32_t bend;
    int32_t length;
    size_t points;
    int32_t radius;  // 0 for the straight form
  } const cases[] = {
      // Radius 1800 x 2865 / ((bend / 2) x 100) - 120, the half bend truncated.
      {0, 1800, 3, 0},     {14, 1800, 3, 0},    {15, 1800, 3, 7247},  {44, 1800, 3, 2224},
      {45, 1800, 4, 2224}, {90, 1800, 5, 1026}, {180, 3600, 7, 1026}, {270, 1800, 9, 262},
  };
  // The length takes the place of 1800 in the radius formula: 180 at 3600 gives 3600 x 2865 / 9000
  // - 120 = 1026, the same as 90 at 1800. Bends 44 and 45 share a radius because both halves
  // truncate to 22, yet 45 gets one more point.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bend);
    auto tunnel = StandardTunnel(c.bend, c.length);
    ASSERT_EQ(tunnel->centreLine.size(), c.points);
    EXPECT_EQ(tunnel->GetLengthThrough(0, 0, 0, 0), c.length);
    EXPECT_EQ(tunnel->GetHandleMode(), kMoveAndRotate);
    EXPECT_EQ(tunnel->GetHandleCount(), 2);
    if (c.radius == 0) {
      // Bends below 15 keep three points and only shift the ends: 14 x 1800 / -458 truncates to
      // -55, so both ends lie 55 to the negative side of the middle. Bend 0 gives a level line.
      const int32_t yE = c.bend * c.length / -458;
      EXPECT_EQ(tunnel->centreLine.front(), CPoint(-c.length / 2, yE));
      EXPECT_EQ(tunnel->centreLine[1], CPoint(0, 0));
      EXPECT_EQ(tunnel->centreLine.back(), CPoint(c.length / 2, yE));
      continue;
    }
    // An arc about (0, -radius) through the origin, symmetric about x = 0.
    for (const CPoint& p : tunnel->centreLine)
      EXPECT_NEAR(CPoint::Length(p.x, p.y + c.radius), c.radius, 2) << p.x << " " << p.y;
    EXPECT_EQ(tunnel->centreLine.front().x, -tunnel->centreLine.back().x);
    EXPECT_EQ(tunnel->centreLine.front().y, tunnel->centreLine.back().y);
    // Only an odd count has a key point at the origin, such as index 2 of 5. With four points the
    // origin falls between the two inner ones.
    if (c.points % 2 == 1) {
      EXPECT_EQ(tunnel->centreLine[c.points / 2], CPoint(0, 0));
    }
  }
}

TEST(TunnelTest, StraightWallsLie120EitherSide) {
  auto tunnel = StandardTunnel(0, 1800);
  EXPECT_EQ(tunnel->leftWall, (std::vector<CPoint>{{-900, -120}, {900, -120}}));
  EXPECT_EQ(tunnel->rightWall, (std::vector<CPoint>{{-900, 120}, {900, 120}}));
  // Exits point out of the tube, entries into it; all four always there.
  EXPECT_EQ(tunnel->portals.size(), 4u);
  struct {
    const CPortal* portal;
    int32_t x;
    int sign;
  } const ends[] = {{&tunnel->startExit, -900, -1},
                    {&tunnel->startEntry, -900, 1},
                    {&tunnel->endExit, 900, 1},
                    {&tunnel->endEntry, 900, -1}};
  // Only the sign of dx is tested, since the direction matters here and not how long the vector
  // is.
  for (const auto& end : ends) {
    EXPECT_EQ(end.portal->x, end.x);
    EXPECT_EQ(end.portal->y, 0);
    EXPECT_EQ(end.portal->halfWidth, 0);
    EXPECT_EQ(end.portal->dy, 0);
    EXPECT_GT(end.portal->dx * end.sign, 0);
  }
}

// In the values, -1 asks for a flexible tunnel and -2 for one that keeps its points; 0 and up are
// fixed bends. A bend above 270 becomes 270, and an unknown negative one such as -7 is taken as
// -2, so the existing points survive.
TEST(TunnelTest, DialogValuesChangeTheForm) {
  struct {
    const char* name;
    int32_t startBend;  // what the tunnel is before the dialog
    CTunnelDlgValues values;
    int32_t bend;
    size_t points;
    int32_t length;
  } const cases[] = {
      {"straight becomes flexible: always five points", 0, {1800, -1, 3}, -1, 5, 1800},
      {"bent becomes flexible with the chosen count", 90, {1800, -1, 3}, -1, 3, 1800},
      {"flexible gets a fixed bend", -1, {1800, 90, 3}, 90, 5, 1800},
      {"flexible resampled", -1, {1800, -1, 5}, -1, 5, 1800},
      {"kept keeps its count", -1, {1800, -2, 5}, -2, 3, 1800},
      // Values the dialog can never give, as a settings store may hold them.
      {"length 0", -1, {0, -1, 3}, -1, 3, CTunnel::kMinLength},
      {"length too long", 0, {32767, 0, 3}, 0, 3, CTunnel::kMaxLength},
      {"one handle", 90, {1800, -1, 1}, -1, 2, 1800},
      {"negative handles", -1, {1800, -1, -5}, -1, 2, 1800},
      {"too many handles", -1, {1800, -1, 200}, -1, 127, 1800},
      {"bend beyond 270", -1, {1800, 400, 3}, 270, 9, 1800},
      {"unknown negative bend", -1, {1800, -7, 3}, -2, 3, 1800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A negative start bend has no standard form to build, so such cases begin with the tool's
    // three-point flexible tunnel.
    std::unique_ptr<CTunnel> tunnel =
        c.startBend >= 0 ? StandardTunnel(c.startBend, 1800) : ToolTunnel(1800, 3);
    tunnel->StoreValues(c.values);
    EXPECT_EQ(tunnel->bend, c.bend);
    EXPECT_EQ(tunnel->centreLine.size(), c.points);
    EXPECT_EQ(tunnel->length, c.length);
    EXPECT_FALSE(tunnel->leftWall.empty());
    // The dialog must show the points that exist, not the number asked for: a straight tunnel made
    // flexible with 3 requested reports 5.
    EXPECT_EQ(tunnel->GetDialogValues().handleCount, static_cast<int32_t>(c.points));
  }
}

TEST(TunnelTest, ToolTunnelIsPulledToItsLength) {
  // Per-organisation tool lengths: AKC and most others, UKC, FCI.
  for (int32_t length : {1800, 1920, 1417}) {
    SCOPED_TRACE(length);
    auto tunnel = ToolTunnel(length, 3);
    ASSERT_EQ(tunnel->centreLine.size(), 3u);
    // A flexible tunnel has one handle per key point for reshaping, where a fixed bend has just
    // two for moving and turning.
    EXPECT_EQ(tunnel->GetHandleMode(), kReshape);
    EXPECT_EQ(tunnel->GetHandleCount(), 3);
    EXPECT_EQ(tunnel->centreLine[1], CPoint(0, 0));
    EXPECT_EQ(tunnel->centreLine.front().y, 0);
    EXPECT_EQ(tunnel->centreLine.front().x, -tunnel->centreLine.back().x);
    // The ends may miss half the length by 5 percent of the whole: for 1800 that is 900 give or
    // take 90. The wall limit below uses the same share, 1890.
    EXPECT_NEAR(tunnel->centreLine.back().x, length / 2, length / 20);
    EXPECT_LE(LongerWall(*tunnel), length + length / 20);
  }
}

TEST(TunnelTest, DraggingAKeyPointSpreadsAndShortens) {
  struct {
    const char* name;
    int32_t index;
    CPoint to;  // course position; the tunnel lies at (5000, 3000)
  } const cases[] = {
      {"onto its neighbour", 2, {5000, 3000}},     {"next to its neighbour", 2, {5050, 3000}},
      {"end onto the other end", 0, {5900, 3000}}, {"far out", 2, {9000, 6000}},
      {"sideways, no crowding", 1, {5000, 3100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarted before the tunnel is built, here and for the second run below, so both runs meet
    // the same random sequence from the same point.
    CTunnel::ResetRandom();
    auto tunnel = ToolTunnel(1800, 3);
    tunnel->placement = CPlacement(5000, 3000, CAngle());
    // The handle keeps its number even when its neighbours are pushed aside, so a drag in progress
    // can go on with the same index.
    EXPECT_EQ(tunnel->MoveHandle(c.index, c.to.x, c.to.y), c.index);
    // No two key points closer than the least gap, and the walls not much
    // longer than the tunnel.
    const auto& points = tunnel->centreLine;
    // Every pair is compared, not just neighbours, because the case that drops one end on the
    // other crowds points 0 and 2. The limit of 118 leaves 2 units for rounding below the 120 that
    // a push aims for.
    for (size_t i = 0; i < points.size(); ++i)
      for (size_t j = i + 1; j < points.size(); ++j)
        EXPECT_GE((points[i] - points[j]).Length(), 118) << i << " " << j;
    EXPECT_LE(LongerWall(*tunnel), 1800 * 21 / 20);
    // The same drag from the same start gives the same points.
    CTunnel::ResetRandom();
    auto again = ToolTunnel(1800, 3);
    again->placement = CPlacement(5000, 3000, CAngle());
    again->MoveHandle(c.index, c.to.x, c.to.y);
    EXPECT_EQ(again->centreLine, tunnel->centreLine);
  }
}

TEST(TunnelTest, CrowdedNeighbourIsPushedAlongTheLineBetweenThem) {
  CTunnel::ResetRandom();
  auto tunnel = ToolTunnel(1800, 3);
  // The tunnel stays at its default placement, so its own coordinates are passed to MoveHandle as
  // course coordinates.
  const CPoint middle = tunnel->centreLine[1];
  // Point 2 lands 50 right of point 1: point 1 goes 120 left of it.
  tunnel->MoveHandle(2, middle.x + 50, middle.y);
  // Both points are read after the move and only their difference is compared, because reshaping
  // may recentre the tunnel and shift all its coordinates.
  const CPoint p1 = tunnel->centreLine[1];
  const CPoint p2 = tunnel->centreLine[2];
  EXPECT_EQ(p2 - p1, CPoint(120, 0));
  // Coinciding points are pushed along +x.
  auto same = ToolTunnel(1800, 3);
  // With no distance between the points there is no line to push along, so a fixed direction is
  // needed. Point 1 now ends on the right of point 2, not on the left as above.
  const CPoint at = same->centreLine[1];
  same->MoveHandle(2, at.x, at.y);
  EXPECT_EQ(same->centreLine[1] - same->centreLine[2], CPoint(120, 0));
}

TEST(TunnelTest, TurnedTunnelIsRecentredBeforeReshaping) {
  auto tunnel = ToolTunnel(1800, 3);
  tunnel->placement = CPlacement(4000, 4000, CAngle());
  tunnel->placement.angle.Set(90);
  // Course positions are taken before the drag, by turning each key point and then adding the
  // placement. A quarter turn maps whole numbers to whole numbers, so the later comparison can be
  // exact.
  std::vector<CPoint> onCourse;
  for (const CPoint& p : tunnel->centreLine)
    onCourse.push_back(tunnel->placement.angle.Rotate(p.x, p.y, 1) + CPoint(4000, 4000));
  // A drag that leaves the handle where it is only recentres: the angle
  // goes to 0 and every key point keeps its place on the course.
  tunnel->MoveHandle(0, onCourse[0].x, onCourse[0].y);
  EXPECT_EQ(tunnel->placement.angle.degrees, 0);
  // With the angle at 0, adding the new placement is enough to get a course position; no turn is
  // applied.
  for (size_t i = 0; i < onCourse.size(); ++i)
    EXPECT_EQ(tunnel->centreLine[i] + CPoint(tunnel->placement.x, tunnel->placement.y),
              onCourse[i]);
}

TEST(TunnelTest, SerialFormStoresPointsOnlyWhenFree) {
  struct {
    const char* name;
    std::unique_ptr<CTunnel> tunnel;
    // Length and bend take two bytes each and the record end one, which makes 5. Free points add a
    // count byte and four bytes each, so three points give 18 and five give 26.
    size_t bytes;  // including the record end
  } cases[] = {
      {"standard", StandardTunnel(90, 1800), 5},
      {"flexible", ToolTunnel(1800, 3), 5 + 1 + 3 * 4},
      {"kept", ToolTunnel(1800, 5), 5 + 1 + 5 * 4},
  };
  // ToolTunnel makes flexible tunnels only, so the kept form is set by hand once the five points
  // exist.
  cases[2].tunnel->bend = CTunnel::kKept;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = Write(*c.tunnel);
    EXPECT_EQ(data.size(), c.bytes);
    auto read = Read(data);
    EXPECT_EQ(read->bend, c.tunnel->bend);
    EXPECT_EQ(read->length, c.tunnel->length);
    // For the standard tunnel this shows that its points are rebuilt from bend and length, as none
    // were in the data.
    EXPECT_EQ(read->centreLine, c.tunnel->centreLine);
    EXPECT_EQ(read->leftWall, c.tunnel->leftWall);
    EXPECT_EQ(read->startExit.x, c.tunnel->startExit.x);
    EXPECT_EQ(Write(*read), data);
  }
}

// A tunnel record written field by field, as a damaged file may hold it.
std::string Record(int32_t length, int32_t bend, int32_t count, int32_t pointsWritten) {
  COutSerial out(64);
  out.SerializeShort(&length);
  out.SerializeShort(&bend);
  out.SerializeByte(&count);
  for (int32_t i = 0; i < pointsWritten; ++i) {
    CPoint p(i * 500 - 1000, i * 37);
    out.SerializePoint(&p);
  }
  out.EndRecord();
  return out.GetData();
}

// A count below 2 cannot describe a line, so the points are replaced by five standard ones; the
// dialog instead raises one handle to 2. A count that promises more than the data holds still
// gives that many points, as with 127 announced and three written. Without data the result is a
// straight tunnel of least length.
TEST(TunnelTest, DamagedRecordsGiveAUsableTunnel) {
  struct {
    const char* name;
    std::string data;
    int32_t bend;
    size_t points;
    int32_t length;
  } const cases[] = {
      {"count -128", Record(1800, -1, -128, 0), -1, 5, 1800},
      {"count -1", Record(1800, -1, -1, 3), -1, 5, 1800},
      {"count 0", Record(1800, -1, 0, 0), -1, 5, 1800},
      {"count 1", Record(1800, -1, 1, 1), -1, 5, 1800},
      {"count 127, three points", Record(1800, -2, 127, 3), -2, 127, 1800},
      {"count 127", Record(1800, -1, 127, 127), -1, 127, 1800},
      {"length 0", Record(0, -1, 3, 3), -1, 3, CTunnel::kMinLength},
      {"length 32767", Record(32767, 0, 0, 0), 0, 3, CTunnel::kMaxLength},
      {"negative length", Record(-32768, 90, 0, 0), 90, 5, CTunnel::kMinLength},
      {"bend 32767", Record(1800, 32767, 0, 0), 270, 9, 1800},
      {"bend -32768", Record(1800, -32768, 3, 3), -2, 3, 1800},
      {"empty record", std::string(1, char(31)), 0, 3, CTunnel::kMinLength},
      {"no data", std::string(), 0, 3, CTunnel::kMinLength},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto tunnel = Read(c.data);
    EXPECT_EQ(tunnel->bend, c.bend);
    EXPECT_EQ(tunnel->centreLine.size(), c.points);
    EXPECT_EQ(tunnel->length, c.length);
    CRecordingGraphics graphics;
    tunnel->Draw(graphics);
    EXPECT_FALSE(graphics.calls.empty());
    // Written again, it reads back the same.
    const std::string again = Write(*tunnel);
    EXPECT_EQ(Read(again)->centreLine, tunnel->centreLine);
  }
}

TEST(TunnelTest, EveryCutOfARecordReads) {
  const std::string whole = Write(*ToolTunnel(1800, 5));
  // The cuts run from no data to all but the record end, and many fall inside a two-byte value.
  // Just the minimum is required: two key points and a length in range.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    auto tunnel = Read(whole.substr(0, cut));
    EXPECT_GE(tunnel->centreLine.size(), 2u);
    EXPECT_GE(tunnel->length, CTunnel::kMinLength);
  }
}

TEST(TunnelTest, ShapelessTunnelIsHarmless) {
  // Made by its type but never placed: no key points at all.
  CTunnel tunnel;
  CRecordingGraphics graphics;
  tunnel.Draw(graphics);
  tunnel.UpdateGeometry();
  EXPECT_TRUE(graphics.calls.empty());
  // With no key points each index is out of range, so even handle 0 gives the zero point.
  EXPECT_EQ(tunnel.GetHandle(0), CPoint());
  EXPECT_EQ(tunnel.GetHandle(5), CPoint());
  EXPECT_EQ(tunnel.GetCoordPoint(1), CPoint());
  EXPECT_EQ(tunnel.MoveHandle(0, 100, 100), 0);
  EXPECT_EQ(tunnel.GetLengthThrough(0, 0, 0, 0), 0);
  // Dialog values give the empty tunnel a shape. It gets five points although 3 were asked for, as
  // a straight tunnel does.
  tunnel.StoreValues(CTunnelDlgValues{1800, -1, 3});
  EXPECT_EQ(tunnel.centreLine.size(), 5u);
}

TEST(TunnelTest, OlderFormatLines) {
  struct {
    // Two kinds, then the length in tenths of the present unit: 120 becomes 1200. The first kind
    // shapes the half with negative x, the second the other half, as "1 3" shows with ends at y
    // -583 and 583. Kind 2 is straight.
    const char* line;
    // Limited to 600..3000, so -40 gives 600, and a number too big to hold gives 3000 like 999. A
    // missing length becomes 1800.
    int32_t length;
    std::vector<CPoint> points;
  } const cases[] = {
      {"2 2 120", 1200, {{-600, 0}, {-300, 0}, {0, 0}, {300, 0}, {600, 0}}},
      {"2 2 999", 3000, {{-1500, 0}, {-750, 0}, {0, 0}, {750, 0}, {1500, 0}}},
      {"2 2 99999999999999999999", 3000, {{-1500, 0}, {-750, 0}, {0, 0}, {750, 0}, {1500, 0}}},
      {"2 2 -40", 600, {{-300, 0}, {-150, 0}, {0, 0}, {150, 0}, {300, 0}}},
      {"2 2", 1800, {{-900, 0}, {-450, 0}, {0, 0}, {450, 0}, {900, 0}}},
      {"", 1800, {{-900, 0}, {-450, 0}, {0, 0}, {450, 0}, {900, 0}}},
      {"0 0 180", 1800, {{-453, -453}, {-340, -113}, {0, 0}, {340, -113}, {453, -453}}},
      {"4 4 180", 1800, {{-453, 453}, {-340, 113}, {0, 0}, {340, 113}, {453, 453}}},
      // Kinds adding up to 4 bend softly near the middle.
      {"1 3 180", 1800, {{-770, -583}, {-40, 0}, {0, 0}, {40, 0}, {770, 583}}},
      {"1 1 180", 1800, {{-770, -583}, {-140, -50}, {0, 0}, {140, -50}, {770, -583}}},
      {"9 x 180", 1800, {{-900, 0}, {-450, 0}, {0, 0}, {450, 0}, {900, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto tunnel = ReadLegacy(c.line);
    // The old kinds have no counterpart among the fixed bends, so the points are kept as a
    // flexible tunnel.
    EXPECT_EQ(tunnel->bend, CTunnel::kFlexible);
    EXPECT_EQ(tunnel->length, c.length);
    EXPECT_EQ(tunnel->centreLine, c.points);
    EXPECT_FALSE(tunnel->rightWall.empty());
  }
}

TEST(TunnelTest, DrawsWallsThenMouths) {
  auto tunnel = StandardTunnel(0, 1800);
  CRecordingGraphics graphics;
  graphics.drawsCurves = true;
  tunnel->PrepareGraphics(graphics);
  tunnel->Draw(graphics);
  // The first number of a curve is 1 where it opens a figure and 0 where it carries on. The
  // control points of the straight walls lie on the wall itself, which keeps the curves straight.
  // Those of the mouths lie 40 off, so the curve swings out by three quarters of that, 30.
  const std::vector<std::string> expected = {
      // The left wall forward, then the right wall reversed, closed.
      "begin 1 1",
      "curve 1 -900 -120 900 -120 -900 -120 900 -120",
      "line 900 120",
      "curve 0 900 120 -900 120 900 120 -900 120",
      "close",
      "end",
      // Each mouth from the right wall to the left and back, 40 either side.
      "begin 1 1",
      "curve 1 -900 120 -860 120 -860 -120 -900 -120",
      "curve 0 -900 -120 -940 -120 -940 120 -900 120",
      "close",
      "curve 1 900 120 940 120 940 -120 900 -120",
      "curve 0 900 -120 860 -120 860 120 900 120",
      "close",
      "end",
  };
  EXPECT_EQ(graphics.calls, expected);
  EXPECT_EQ(graphics.endStates, (std::vector<std::string>{"1 1 0 192 192 192", "1 1 0 0 0 0"}));
}

TEST(TunnelTest, BentOutlineHasOneCurvePerWallSegment) {
  auto tunnel = StandardTunnel(90, 1800);
  CRecordingGraphics graphics;
  graphics.drawsCurves = true;
  tunnel->Draw(graphics);
  std::vector<size_t> curvesPerPath;
  for (const std::string& call : graphics.calls) {
    // A begin opens a new counter and a curve adds to the latest, so a curve recorded before the
    // first begin would have no counter to add to.
    if (call.rfind("begin", 0) == 0) curvesPerPath.push_back(0);
    if (call.rfind("curve", 0) == 0) ++curvesPerPath.back();
  }
  // A wall of n points is drawn with n - 1 curves. A straight tunnel would give 1 + 1 = 2, so more
  // than 2 shows that the walls really bend. The second path has 4: two for each mouth.
  const size_t wallCurves = tunnel->leftWall.size() - 1 + tunnel->rightWall.size() - 1;
  EXPECT_GT(wallCurves, 2u);
  EXPECT_EQ(curvesPerPath, (std::vector<size_t>{wallCurves, 4}));
}

TEST(TunnelTest, DescriptionGivesTheLengthInTheCourseUnits) {
  // Declared before the tunnel, so it is destroyed after it; the tunnel is given its address in
  // Setup.
  CCourse course(L"Test", L"");
  auto tunnel = StandardTunnel(0, 1800);
  tunnel->Setup(&course, nullptr, CPlacement(), kOrdinary);
  for (bool metric : {false, true}) {
    // Changed after Setup, so the description has to look up the unit each time it is asked for.
    course.Metric = metric;
    EXPECT_EQ(tunnel->GetDescription(),
              FormatUiText1(
                  2037, FormatLength(1800, metric ? kUnitCentimetres : kUnitFeetAndInches, true)));
  }
  // The loop leaves the course metric. At ten units to the inch, 1800 is 180 inches or 457.2 cm.
  EXPECT_NE(tunnel->GetDescription().find(L"457"), std::wstring::npos);
}

TEST(TunnelTest, MirrorNegatesEveryPoint) {
  auto tunnel = StandardTunnel(45, 1800);
  tunnel->placement.angle.Set(30);
  const std::vector<CPoint> before = tunnel->centreLine;
  tunnel->Mirror();
  ASSERT_EQ(tunnel->centreLine.size(), before.size());
  // Just x changes sign; y and the order of the points stay, so the start of the tunnel moves to
  // the other side.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(tunnel->centreLine[i], CPoint(-before[i].x, before[i].y));
  EXPECT_EQ(tunnel->placement.angle.degrees, 30);
  // Starts as true, so the check below proves that the call sets it to false.
  bool differs = true;
  EXPECT_EQ(tunnel->FindMirroredPortal(&tunnel->endEntry, differs), &tunnel->endEntry);
  EXPECT_FALSE(differs);
}

}  // namespace

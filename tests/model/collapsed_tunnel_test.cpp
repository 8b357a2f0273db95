/*
 * Checks a collapsed tunnel's portals, the length it takes from two input formats, its description
 * and its drawing. Lengths count tenths of an inch, so 1440 is 12 feet. Where a test reads
 * portals, it sets the length first and then calls UpdateBounds.
 */
#include "model/collapsed_tunnel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "tests/support/recording_graphics.h"

namespace {

TEST(CollapsedTunnel, RunsOneWayFromTheBarrelToTheChute) {
  CCollapsedTunnel tunnel;
  // An odd length shows the halving: 1441 / 2 is cut to 720, and both ends use that value. Entry
  // and exit both point along +x, since the run goes straight through.
  tunnel.length = 1441;
  tunnel.UpdateBounds();
  EXPECT_EQ(CPoint(tunnel.exit.x, tunnel.exit.y), CPoint(720, 0));
  EXPECT_EQ(CPoint(tunnel.entry.x, tunnel.entry.y), CPoint(-720, 0));
  EXPECT_EQ(CPoint(tunnel.exit.dx, tunnel.exit.dy), CPoint(10000, 0));
  EXPECT_EQ(CPoint(tunnel.entry.dx, tunnel.entry.dy), CPoint(10000, 0));
  EXPECT_EQ(tunnel.GetHandle(0), CPoint(-720, 0));
  EXPECT_EQ(tunnel.GetMirrorTurn().degrees, 180);
  tunnel.Reverse();
  EXPECT_EQ(tunnel.placement.angle.degrees, 180);
}

TEST(CollapsedTunnel, OlderLinesGiveTheLengthInInches) {
  const struct {
    const char* line;
    int32_t length;
  } cases[] = {{" 30", 900},   {" 200", 2100}, {"", 1260},     {" 60", 900},
               {" 59", 900},   {" 96", 1260},  {" 99999999999", 2100}, {" -40", 900}, {" x", 1260}};
  // The results fit inches * 10 + 300 with the inches held to 60..180: 96 gives 960 + 300 = 1260,
  // 59 counts as 60 and gives 900, 200 counts as 180 and gives 2100. A missing or unreadable
  // number gives the same length as 96.
  for (const auto& c : cases) {
    CCollapsedTunnel tunnel;
    std::istringstream line(c.line);
    tunnel.LoadLegacy(L"CollapsedTunnel", line);
    EXPECT_EQ(tunnel.length, c.length) << c.line;
  }
}

TEST(CollapsedTunnel, LengthsFromAFileAreClamped) {
  const struct {
    int32_t length, read;
  } cases[] = {{0, 600}, {-32768, 600}, {32767, 2400}, {1440, 1440}};
  // The limits after a round trip are 600..2400, wider than the 900..2100 that older lines can
  // give.
  for (const auto& c : cases) {
    CCollapsedTunnel written;
    written.length = c.length;
    COutSerial out(4);
    written.Serialize(out);
    CInSerial in(out.GetData());
    CCollapsedTunnel read;
    read.Load(in);
    EXPECT_EQ(read.length, c.read) << c.length;
  }
}

TEST(CollapsedTunnel, DescriptionGivesTheChuteLength) {
  CCourse course(L"Test", L"");
  CCollapsedTunnel tunnel;
  tunnel.length = 1440;
  tunnel.course = &course;
  course.Metric = false;
  const std::wstring imperial = tunnel.GetDescription();
  course.Metric = true;
  const std::wstring metric = tunnel.GetDescription();
  tunnel.course = nullptr;
  // 1440 is 144 inches, which is 12 feet or 365.76 cm, rounded to 366. Searching for the number
  // alone leaves the wording around it free.
  EXPECT_NE(imperial.find(L"12"), std::wstring::npos) << imperial;
  EXPECT_NE(metric.find(L"366"), std::wstring::npos) << metric;
}

TEST(CollapsedTunnel, DrawsBarrelChuteMouthAndJoint) {
  CCollapsedTunnel tunnel;
  tunnel.length = 1440;
  tunnel.colorIndex = 1;
  CRecordingGraphics recording;
  recording.drawsCurves = true;
  tunnel.PrepareGraphics(recording);
  tunnel.Draw(recording);
  // The barrel takes the first 300 units, -720 to -420, at half-width 120; from there the chute
  // widens to 240 at the far end. The two curves close the oval mouth, and the last line marks the
  // joint at -420.
  const std::vector<std::string> expected = {
      "begin 1 1", "move -720 120", "line -420 120", "line 720 240", "line 720 -240",
      "line -420 -120", "line -720 -120", "close", "end",
      "begin 1 1", "curve 1 -720 120 -680 120 -680 -120 -720 -120",
      "curve 0 -720 -120 -760 -120 -760 120 -720 120", "close", "end",
      "begin 1 0", "move -420 120", "line -420 -120", "end"};
  EXPECT_EQ(recording.calls, expected);
  const CColor fill = tunnel.GetFillColor();
  const CColor line = tunnel.GetLineColor();
  auto state = [](const char* flags, CColor c) {
    return std::string(flags) + " 0 " + std::to_string(c.red) + " " + std::to_string(c.green) +
           " " + std::to_string(c.blue);
  };
  ASSERT_EQ(recording.endStates.size(), 3u);
  EXPECT_EQ(recording.endStates[0], state("1 1", fill));
  // The mouth is filled with the line colour, which sets it off from the body.
  EXPECT_EQ(recording.endStates[1], state("1 1", line));
}

}  // namespace

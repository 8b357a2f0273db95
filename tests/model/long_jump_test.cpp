/*
 * Checks a long jump from three sides: the geometry derived from its length, the reading of older
 * text lines and binary records, and the calls it makes when drawn. Geometry cases set the fields
 * and call UpdateGeometry before looking at the portals, while drawing cases run PrepareGraphics
 * and then Draw into a recorder and inspect the recorded calls.
 */
#include "model/long_jump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "tests/support/recording_graphics.h"

namespace {

TEST(LongJump, DepthFollowsTheLengthAndTheArrowMakesItOneWay) {
  const struct {
    int32_t length;
    bool arrow;
    int32_t depth;
    size_t portals;
  } cases[] = {{480, true, 240, 1}, {540, false, 300, 2}, {0, false, 60, 2}, {59, true, 60, 1}};
  // With the arrow only jumpFront is left in portals, without it there are two. Short lengths stop
  // at a depth of 60, as 0 and 59 show.
  for (const auto& c : cases) {
    CLongJump jump;
    jump.length = c.length;
    jump.showArrow = c.arrow;
    jump.UpdateGeometry();
    EXPECT_EQ(jump.jumpFront.depth, c.depth) << c.length;
    EXPECT_EQ(jump.jumpBack.depth, c.depth) << c.length;
    EXPECT_EQ(jump.jumpFront.halfWidth, 180);
    // Fatal, since begin() is dereferenced next.
    ASSERT_EQ(jump.portals.size(), c.portals) << c.length;
    EXPECT_EQ(*jump.portals.begin(), &jump.jumpFront);
  }
}

TEST(LongJump, OlderLinesGiveOnlyTheArrow) {
  const struct {
    const char* line;
    bool arrow;
  } cases[] = {{" T", true}, {" F", false}, {"", false}, {" t", false}, {" TT", false}};
  // Only the exact word T sets the arrow; length and planks keep their defaults.
  for (const auto& c : cases) {
    CLongJump jump;
    std::istringstream line(c.line);
    jump.LoadLegacy(L"LongJump", line);
    EXPECT_EQ(jump.showArrow, c.arrow) << c.line;
    EXPECT_EQ(jump.length, 480);
    EXPECT_EQ(jump.plankCount, 4);
  }
}

// The plank count is a byte of the record; every byte reads as a count the
// drawing can lay out.
TEST(LongJump, PlankCountsAndLengthsFromAFileAreClamped) {
  const struct {
    int32_t byte, planks;
  } cases[] = {{-128, 1}, {0, 1}, {127, 6}, {3, 3}};
  for (const auto& c : cases) {
    // The bytes e0 01 are 0x01e0, or 480, low byte first. The plank byte counts as signed, so -128
    // clamps to 1, not 6.
    std::string record("\x01\xe0\x01", 3);
    record += static_cast<char>(c.byte);
    CInSerial in(record);
    CLongJump jump;
    jump.Load(in);
    EXPECT_EQ(jump.plankCount, c.planks) << c.byte;
    EXPECT_EQ(jump.length, 480);
    EXPECT_TRUE(jump.showArrow);
  }
  // The explicit size keeps the leading zero byte from ending the string; ff 7f is 32767, cut to
  // 720.
  CInSerial tooLong(std::string("\x00\xff\x7f\x04", 4));
  CLongJump jump;
  jump.Load(tooLong);
  EXPECT_EQ(jump.length, 720);
}

TEST(LongJump, PlanksFillTheLengthWithEqualGaps) {
  CLongJump jump;
  CRecordingGraphics recording;
  jump.PrepareGraphics(recording);
  jump.Draw(recording);
  // The second path holds one rectangle per plank.
  std::vector<std::string> tops;
  int path = 0;
  for (size_t i = 0; i < recording.calls.size(); ++i) {
    if (recording.calls[i].rfind("begin", 0) == 0) ++path;
    if (path == 2 && recording.calls[i].rfind("move", 0) == 0) {
      tops.push_back(recording.calls[i]);
      // Two calls after the move comes the plank's far edge, 62 further on: -240 gives -178. Four
      // planks leave 232 of 480, so the three gaps are 77 each, rounded down.
      EXPECT_EQ(recording.calls[i + 2].substr(recording.calls[i + 2].rfind(' ')),
                " " + std::to_string(std::stoi(recording.calls[i].substr(recording.calls[i].rfind(' '))) + 62));
    }
  }
  EXPECT_EQ(tops, (std::vector<std::string>{"move -240 -240", "move -240 -101", "move -240 38",
                                            "move -240 177"}));
  // White underlay, planks, the arrow's shaft and head, the four posts.
  EXPECT_EQ(recording.endStates.size(), 5u);
  jump.showArrow = false;
  CRecordingGraphics noArrow;
  jump.PrepareGraphics(noArrow);
  jump.Draw(noArrow);
  EXPECT_EQ(noArrow.endStates.size(), 3u);
}

}  // namespace

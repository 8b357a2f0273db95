/*
 * Checks that a tyre jump derives its two openings from the tyre's diameter, brings sizes from a
 * file or a dialog into range, and draws the expected shapes. Each test sets up its own jump, then
 * compares public fields or recorded drawing calls. The dialog hooks sit in a shared object, so
 * the test that fills them empties them again at its end.
 */
#include "model/tire_jump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serial.h"
#include "tests/support/recording_graphics.h"

class CShapeDlg {};

namespace {

TEST(TireJump, TheOpeningGrowsWithTheTyre) {
  const struct {
    int32_t diameter, halfWidth;
  } cases[] = {{240, 0}, {470, 0}, {480, 60}, {120, 0}};
  // The opening starts with a step: a diameter of 470 still gives 0, while 480 gives 60.
  for (const auto& c : cases) {
    CTireJump tyre;
    tyre.tireDiameter = c.diameter;
    tyre.UpdateGeometry();
    EXPECT_EQ(tyre.jumpUp.halfWidth, c.halfWidth) << c.diameter;
    EXPECT_EQ(tyre.jumpDown.halfWidth, c.halfWidth) << c.diameter;
    EXPECT_EQ(tyre.jumpUp.depth, 60);
  }
}

TEST(TireJump, DefaultsAndScoreGroup) {
  CTireJump tyre;
  EXPECT_EQ(tyre.width, 500);
  EXPECT_EQ(tyre.tireDiameter, 240);
  EXPECT_EQ(tyre.GetScoreGroup(), 2);
  EXPECT_EQ(tyre.GetHandle(0), CPoint(-250, 0));
  EXPECT_EQ(tyre.GetDescription(), L"");
}

TEST(TireJump, SizesFromAFileAreBroughtIntoTheDialogRanges) {
  const struct {
    int32_t width, diameter, readWidth, readDiameter;
  } cases[] = {
      {500, 240, 500, 240}, {0, 0, 240, 120}, {-32768, -1, 240, 120}, {32767, 32767, 1440, 480},
  };
  // Width is held to 240..1440 and diameter to 120..480, so zero and negative sizes rise to the
  // lower limit.
  for (const auto& c : cases) {
    CTireJump written;
    written.width = c.width;
    written.tireDiameter = c.diameter;
    COutSerial out(8);
    written.Serialize(out);
    CInSerial in(out.GetData());
    CTireJump read;
    read.Load(in);
    EXPECT_EQ(read.width, c.readWidth) << c.width;
    EXPECT_EQ(read.tireDiameter, c.readDiameter) << c.diameter;
  }
}

TEST(TireJump, ThePlacingToolsValuesAreTakenAndClamped) {
  auto& access = ShapeDlgValueAccess<CTireJump::CDlgValues>();
  // Static, so the lambda below can write to it without a capture.
  static CTireJump::CDlgValues shown;
  access.put = [](CShapeDlg&, const CTireJump::CDlgValues& v) { shown = v; };
  access.take = [](CShapeDlg&, CTireJump::CDlgValues& v) { v = {5000, 60}; };
  CShapeDlg dialog;
  CTireJump tyre;
  tyre.LoadDialogValues(dialog);
  EXPECT_EQ(shown.width, 500);
  EXPECT_EQ(shown.tireDiameter, 240);
  tyre.StoreDialogValues(dialog);
  EXPECT_EQ(tyre.width, 1440);
  EXPECT_EQ(tyre.tireDiameter, 120);
  access = {};
}

TEST(TireJump, DrawsAFrameAroundTheTyre) {
  CTireJump tyre;
  CRecordingGraphics recording;
  recording.drawsCurves = true;
  tyre.PrepareGraphics(recording);
  tyre.Draw(recording);
  // The tyre is two curves of radius 140. Their control points lie 187 off the axis, 4/3 of 140,
  // which makes each curve close to a half circle.
  const std::vector<std::string> expected = {
      "begin 0 1", "move -250 -140", "line 250 -140", "line 250 140", "line -250 140", "close",
      "end", "begin 1 0", "move -250 140", "line -250 -140", "move -250 0", "line -140 0",
      "move 250 140", "line 250 -140", "move 250 0", "line 140 0", "end", "begin 1 0",
      "curve 1 -140 0 -140 -187 140 -187 140 0", "curve 0 140 0 140 187 -140 187 -140 0",
      "close", "end"};
  EXPECT_EQ(recording.calls, expected);
  EXPECT_EQ(recording.endStates[0], "0 1 0 255 255 255");
}

}  // namespace

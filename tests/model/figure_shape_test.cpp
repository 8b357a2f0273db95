/*
 * Checks the dog and handler figures by what they draw, how they mirror, and which scales and arm
 * poses survive a file or a dialog. Drawing tests run a shape onto a recording surface and look
 * for whole call strings in it. Storage tests write a shape and read it back, expecting
 * out-of-range values to come out repaired. All share one settings key whose display mode affects
 * every scale read, so the fixture sets that mode to 0 around each test.
 */
#include "model/figure_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/serial.h"
#include "core/settings.h"
#include "core/text_font.h"
#include "model/shape_type.h"
#include "tests/support/recording_graphics.h"

// Lies outside the unnamed namespace so that it is the very class the ShapeDlgValueAccess
// functions take.
class CShapeDlg {
 public:
  CDogShape::CDlgValues dog{100};
  CHumanShape::CDlgValues human{L"", 1, 1, 100};
};

namespace {

class FigureTest : public testing::Test {
 protected:
  // The mode is written too, since a run that broke off may have left a 1 stored. A failed open
  // skips the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Figures"), 0);
    SetSettingInt(L"VelloranMode", 0);
  }
  void TearDown() override {
    SetSettingInt(L"VelloranMode", 0);
    CloseSettingsKey();
  }
};

CRecordingGraphics& Drawn(CShape& shape, CRecordingGraphics& graphics) {
  graphics.drawsCurves = true;
  shape.PrepareGraphics(graphics);
  shape.Draw(graphics);
  return graphics;
}

// Compares whole strings, so a coordinate off by one fails; the call's place in the drawing is not
// checked.
bool Has(const CRecordingGraphics& graphics, const std::string& call) {
  return std::find(graphics.calls.begin(), graphics.calls.end(), call) != graphics.calls.end();
}

TEST_F(FigureTest, TheDogAtFullScaleHasItsNoseHeadAndTailInPlace) {
  CDogShape dog;
  EXPECT_EQ(dog.GetHandle(0), CPoint(0, -225));
  EXPECT_EQ(dog.GetHandle(1), CPoint(0, 225));
  CRecordingGraphics graphics;
  // Curves are recorded by their control points, which lie 4/3 of the radius out: the nose's 15
  // gives 20, hence -210 - 20 = -230.
  Drawn(dog, graphics);
  // Muzzle and collar in white, then ears, head with body, and tail in the
  // line colour; the tail is not outlined.
  EXPECT_EQ(graphics.endStates, (std::vector<std::string>{"1 1 0 255 255 255", "1 1 0 0 0 0",
                                                          "1 1 0 0 0 0", "0 1 0 0 0 0"}));
  EXPECT_EQ(graphics.GetDevicePenWidth(), 1);
  // The nose: a circle of radius 15 about (0, -210).
  EXPECT_TRUE(Has(graphics, "curve 1 -15 -210 -15 -230 15 -230 15 -210"));
  // The head starts where the muzzle's side crosses height H = -175: X = 26.
  EXPECT_TRUE(Has(graphics, "move 26 -175"));
  EXPECT_TRUE(Has(graphics, "line -26 -175"));
  // The tail ends below T + E = 190.
  EXPECT_TRUE(Has(graphics, "line 15 190"));
}

TEST_F(FigureTest, TheHandlersArmsFollowTheirPoses) {
  // Two paths are expected without arms and five with one arm or both. The listed calls must be
  // among those recorded; others may stand beside them.
  struct CCase {
    int32_t left, right;
    size_t paths;
    std::vector<std::string> calls;
  };
  const CCase cases[] = {
      // No arm: only the body and the head.
      {0, 0, 2, {}},
      // Forward: 78 long from the shoulder's inner edge, 40 wide.
      {1, 0, 5, {"move -120 -78", "line -80 -78", "line -80 0", "line -120 0", "line 120 -40"}},
      {0, 1, 5, {"move 80 -78", "line 120 -78", "line 120 0", "line 80 0", "line -120 -40"}},
      // Turned out by 60 degrees: 156 long; the hand ends at the tip.
      {2, 2, 5, {"line -274 -100", "line 274 -100"}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
    CHumanShape handler;
    handler.leftArm = c.left;
    handler.rightArm = c.right;
    CRecordingGraphics graphics;
    Drawn(handler, graphics);
    EXPECT_EQ(graphics.endStates.size(), c.paths);
    for (const std::string& call : c.calls) EXPECT_TRUE(Has(graphics, call)) << call;
    EXPECT_EQ(graphics.GetPenWidth(), 20);
    // The body's outline through the shoulders, which are the handles.
    EXPECT_TRUE(Has(graphics, "curve 1 -120 0 -120 26 -78 40 0 40"));
    EXPECT_EQ(handler.GetHandle(0), CPoint(-120, 0));
    EXPECT_EQ(handler.GetHandle(1), CPoint(120, 0));
  }
}

// The poses must differ, since a swap of equal ones would not show. The turn of 30 degrees has to
// stay as it was.
TEST_F(FigureTest, MirroringAHandlerSwapsItsArms) {
  CHumanShape handler;
  handler.leftArm = 1;
  handler.rightArm = 2;
  handler.placement.angle.Set(30);
  handler.Mirror();
  EXPECT_EQ(handler.leftArm, 2);
  EXPECT_EQ(handler.rightArm, 1);
  EXPECT_EQ(handler.placement.angle.degrees, 30);
}

TEST_F(FigureTest, TheUprightLabelClearsTheTurnedFigure) {
  const std::wstring label = L"Handler";
  const CTextFont font(240, false);
  struct CCase {
    int32_t angle;
    // The far edge of the white box under the label, in course units.
    CPoint corner;
  };
  // The font must be the one the handler draws its label with, or these edges miss. A quarter turn
  // takes (x, y) to (-y, x), so the side below the figure then faces left; the label stays
  // upright, and half its width counts there instead of half its height.
  const int32_t down = 40 + font.GetHeight() / 2 + 20;
  const int32_t aside = 40 + font.GetTextWidth(label) / 2 + 50;
  for (const CCase& c : {CCase{0, {120, down}}, CCase{90, {-aside, 120}}}) {
    SCOPED_TRACE(c.angle);
    CHumanShape handler;
    handler.label = label;
    handler.placement.angle.Set(c.angle);
    CRecordingGraphics graphics;
    Drawn(handler, graphics);
    EXPECT_TRUE(Has(graphics, "line " + std::to_string(c.corner.x) + " " + std::to_string(c.corner.y)));
  }
}

// A scale of 0 or less becomes 100, and others are held to 50 to 1000. Arms are held to 0 to 2
// after the cut to a byte: 5000 leaves 136, which is -120 as a signed byte and so becomes 0.
TEST_F(FigureTest, StoredScalesAndPosesAreRepairedOnReading) {
  struct CCase {
    int32_t stored;
    int32_t scale;
    int32_t arm;
  };
  // The arms are bytes: 320 and 5000 wrap to 64 and -120.
  const CCase cases[] = {{0, 100, 0}, {-128, 100, 0}, {-5, 100, 0}, {30, 50, 2},
                         {127, 127, 2}, {320, 320, 2}, {5000, 1000, 0}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.stored);
    CDogShape dog;
    CHumanShape handler;
    dog.scale = handler.scale = c.stored;
    handler.leftArm = handler.rightArm = c.stored;
    for (CShape* shape : std::vector<CShape*>{&dog, &handler}) {
      COutSerial out(16);
      shape->Serialize(out);
      CInSerial in(out.GetData());
      shape->Serialize(in);
      CRecordingGraphics graphics;
      Drawn(*shape, graphics);
    }
    EXPECT_EQ(dog.scale, c.scale);
    EXPECT_EQ(handler.scale, c.scale);
    EXPECT_EQ(handler.leftArm, c.arm);
    EXPECT_EQ(handler.rightArm, c.arm);
  }
}

// In this mode the stored scale does not matter: even 0, otherwise repaired to 100, reads as 120.
// TearDown resets the mode even if an expectation fails.
TEST_F(FigureTest, TheDisplayModeFixesEveryScaleRead) {
  SetSettingInt(L"VelloranMode", 1);
  for (int32_t stored : {0, 100, 400}) {
    CDogShape dog;
    dog.scale = stored;
    COutSerial out(4);
    dog.Serialize(out);
    CInSerial in(out.GetData());
    dog.Serialize(in);
    EXPECT_EQ(dog.scale, 120) << stored;
  }
}

TEST_F(FigureTest, ALabelKeepsEveryCharacterThroughTheFile) {
  CHumanShape written;
  // The second character is U+4E2D, whose top four bits are 4, so its lead byte is 0xF0 + 4 =
  // 0xF4. The first lies below U+1000, so both sides of that limit are covered.
  written.label = L"Zo\u00eb \u4e2d";
  written.leftArm = 2;
  written.rightArm = 0;
  written.scale = 250;
  COutSerial out(32);
  written.Serialize(out);
  // A unit from U+1000 up takes three bytes, led by 0xF0 and its top bits.
  EXPECT_NE(out.GetData().find('\xF4'), std::string::npos);
  CInSerial in(out.GetData());
  CHumanShape read;
  read.Serialize(in);
  EXPECT_EQ(read.label, written.label);
  EXPECT_EQ(read.leftArm, 2);
  EXPECT_EQ(read.rightArm, 0);
  EXPECT_EQ(read.scale, 250);
}

TEST_F(FigureTest, AToolsValuesFromTheSettingsAreKeptInTheDialogsRange) {
  // Each entry holds two functions, one that puts a shape's values into the dialog and one that
  // takes them out.
  ShapeDlgValueAccess<CDogShape::CDlgValues>() = {
      [](CShapeDlg& d, const CDogShape::CDlgValues& v) { d.dog = v; },
      [](CShapeDlg& d, CDogShape::CDlgValues& v) { v = d.dog; }};
  ShapeDlgValueAccess<CHumanShape::CDlgValues>() = {
      [](CShapeDlg& d, const CHumanShape::CDlgValues& v) { d.human = v; },
      [](CShapeDlg& d, CHumanShape::CDlgValues& v) { v = d.human; }};
  struct CCase {
    int32_t given;
    int32_t scale;
  };
  for (const CCase& c : {CCase{0, 100}, CCase{-40, 100}, CCase{20, 50}, CCase{300, 300}, CCase{9000, 1000}}) {
    CShapeDlg dialog;
    dialog.dog.scale = c.given;
    // The fields are label, left arm, right arm and scale; the poses 7 and -1 must be pulled to
    // the ends of the range, 2 and 0.
    dialog.human = {L"Bo", 7, -1, c.given};
    std::unique_ptr<CShape> dog(FindShapeTypeById(80)->NewShape(nullptr, CPlacement(), &dialog));
    std::unique_ptr<CShape> handler(FindShapeTypeById(130)->NewShape(nullptr, CPlacement(), &dialog));
    EXPECT_EQ(static_cast<CDogShape*>(dog.get())->scale, c.scale) << c.given;
    auto* human = static_cast<CHumanShape*>(handler.get());
    EXPECT_EQ(human->scale, c.scale) << c.given;
    EXPECT_EQ(human->label, L"Bo");
    EXPECT_EQ(human->leftArm, 2);
    EXPECT_EQ(human->rightArm, 0);
    CShapeDlg shown;
    handler->LoadDialog(shown);
    EXPECT_EQ(shown.human.scale, c.scale);
  }
  // The entries outlive this test, so they are emptied again. The loop uses no ASSERT, so a failed
  // expectation cannot skip this.
  ShapeDlgValueAccess<CDogShape::CDlgValues>() = {};
  ShapeDlgValueAccess<CHumanShape::CDlgValues>() = {};
}

}  // namespace

#include "model/editable_jump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/spec_list.h"
#include "tests/support/recording_graphics.h"

// The model only hands dialogs through its seams; this stand-in keeps what
// the editable-jump dialog would show.
class CShapeDlg {
 public:
  CEditableJumpType* kind = nullptr;
  int32_t postWidth = 0;
  bool winged = false;
  int32_t wingWidth = 240;
};

namespace {

// The seam filled the way the dialog behaves: a wing width of 0 only turns
// the wings off and keeps the last width.
CEditableJumpDlgAccess StandInAccess() {
  CEditableJumpDlgAccess access;
  access.selectJumpType = [](CShapeDlg& d, CEditableJumpType& kind) { d.kind = &kind; };
  access.setPostWidth = [](CShapeDlg& d, int32_t width) { d.postWidth = width; };
  access.setWingWidth = [](CShapeDlg& d, int32_t width) {
    d.winged = width != 0;
    if (width != 0) d.wingWidth = width;
  };
  access.setWinged = [](CShapeDlg& d, bool winged) { d.winged = winged; };
  access.getJumpType = [](CShapeDlg& d) { return d.kind; };
  access.getPostWidth = [](CShapeDlg& d) { return d.postWidth; };
  // Wings that are off read as 0 even though the width is kept. With wingWidth at 300 and winged
  // false this gives 0, and turning the wings on gives 300 again.
  access.getWingWidth = [](CShapeDlg& d) { return d.winged ? d.wingWidth : 0; };
  return access;
}

// What a tool dialog read from the settings store when it was made.
CShapeDlg remembered;
// The one dialog the factory hands out. It is overwritten at each creation, so a pointer from an
// earlier CreateDialog sees the new contents.
CShapeDlg toolDialog;

// The command is ignored here, so a wings preset seen in a test must have been applied by the code
// under test. The kind becomes null for a type that is not an editable jump.
CShapeDlg* StandInFactory(CShapeType& type, CCourse*, int32_t) {
  toolDialog = remembered;
  toolDialog.kind = dynamic_cast<CEditableJumpType*>(&type);
  return &toolDialog;
}

// Looks a kind up by its id and does not create one, so comparing a jump's type with the address
// of the result tells whether the jump is of that kind.
CEditableJumpType& Kind(int32_t id) {
  auto* kind = dynamic_cast<CEditableJumpType*>(FindShapeTypeById(id));
  EXPECT_NE(kind, nullptr) << id;
  return *kind;
}

// Skips Setup, so the jump has no course. The widths are stored as given, without any range check,
// which lets tests try posts such as 0 or -600, and the geometry is not brought up to date.
std::unique_ptr<CEditableJump> MakeJump(int32_t id, int32_t post = 540, int32_t wing = 240) {
  std::unique_ptr<CEditableJump> jump(static_cast<CEditableJump*>(Kind(id).CreateShape()));
  jump->postWidth = post;
  jump->wingWidth = wing;
  return jump;
}

struct CKindRow {
  int32_t id;
  const char* name;
  int32_t bars;
  bool twoWay;
  // Under the combined rule set and under AKC, which widens multi-bar jumps.
  int32_t defaultPost;
  int32_t akcPost;
};

// The log jump counts two bars but keeps its 480 in both columns, so the bar count alone does not
// decide the default width. The spread and extended spread jumps are the one-way kinds.
const CKindRow kKinds[] = {
    {200, "one jump", 1, true, 540, 540},        {260, "single jump", 1, true, 540, 540},
    {150, "double jump", 2, true, 540, 600},     {20, "spread jump", 2, false, 540, 600},
    {160, "triple jump", 3, true, 540, 600},     {330, "extended spread", 3, false, 540, 600},
    {210, "panel jump", 1, true, 540, 540},      {170, "log jump", 2, true, 480, 480},
    {40, "brush jump", 1, true, 540, 540},       {230, "picket-fence jump", 1, true, 540, 540},
};

std::vector<std::string> Drawn(CEditableJump& jump) {
  CRecordingGraphics graphics;
  // The brush jump's expected list holds its rounded ends as curve calls, so curve recording is
  // switched on.
  graphics.drawsCurves = true;
  jump.PrepareGraphics(graphics);
  jump.Draw(graphics);
  return graphics.calls;
}

// Gives one entry per finished path, in drawing order, so the first entry belongs to the first
// path.
std::vector<std::string> EndStates(CEditableJump& jump) {
  CRecordingGraphics graphics;
  jump.PrepareGraphics(graphics);
  jump.Draw(graphics);
  return graphics.endStates;
}

// Each settings test keeps its values under a subkey of its own.
class EditableJumpSettings : public testing::Test {
 protected:
  void SetUp() override {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Opening the key returns 0 on success. A test name is a plain identifier, so widening it
    // character by character is enough.
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\EditableJump\\" +
                              std::wstring(test.begin(), test.end())),
              0);
  }
  void TearDown() override { CloseSettingsKey(); }
};

class EditableJumpDialogs : public testing::Test {
 protected:
  void SetUp() override {
    SetEditableJumpDlgAccess(StandInAccess());
    SetShapeDlgFactory(StandInFactory);
  }
  void TearDown() override {
    SetShapeDlgFactory(nullptr);
    SetEditableJumpDlgAccess(CEditableJumpDlgAccess());
  }
  CCourse course{L"Test", L""};
};

}  // namespace

TEST(EditableJumpKinds, EachKindMakesAJumpWithItsOpenings) {
  for (const CKindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    CEditableJumpType& kind = Kind(row.id);
    EXPECT_EQ(kind.GetBarCount(), row.bars);
    EXPECT_EQ(kind.IsTwoWay(), row.twoWay);
    std::unique_ptr<CShape> shape(kind.CreateShape());
    auto* jump = dynamic_cast<CEditableJump*>(shape.get());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->type, &kind);
    EXPECT_EQ(jump->postWidth, 540);
    EXPECT_EQ(jump->wingWidth, 240);
    EXPECT_EQ(jump->GetHandleMode(), kMoveAndRotate);
    EXPECT_EQ(jump->GetCategory(), 3);
    EXPECT_EQ(jump->GetHandleCount(), 2);

    // The portals are built here from the kind and the post width; the checks below depend on this
    // call.
    jump->UpdateGeometry();
    const std::set<CPortal*> expected =
        row.twoWay ? std::set<CPortal*>{&jump->frontPortal, &jump->backPortal}
                   : std::set<CPortal*>{&jump->frontPortal};
    // Comparing as sets leaves the order open, so the next check pins the front opening to the
    // first place.
    EXPECT_EQ(std::set<CPortal*>(jump->portals.begin(), jump->portals.end()), expected);
    EXPECT_EQ(*jump->portals.begin(), &jump->frontPortal);
    // The back opening is measured for one-way kinds too, although their portal list holds just
    // the front one.
    for (const CJumpPortal* portal : {&jump->frontPortal, &jump->backPortal}) {
      // The depth grows by 60 per bar: 60 for a single jump, 180 for a triple. The half width is
      // half the post width less 60, so 540 gives 270 - 60 = 210.
      EXPECT_EQ(portal->depth, 60 * row.bars);
      EXPECT_EQ(portal->halfWidth, 210);
      EXPECT_EQ(portal->owner, jump);
    }
    // On an unturned jump the front opening points towards -y and the back one the opposite way.
    EXPECT_EQ(jump->frontPortal.dy, -10000);
    EXPECT_EQ(jump->backPortal.dy, 10000);
    // A jump is scored and labelled by its opening.
    EXPECT_EQ(jump->GetScoreGroup(), 1);
  }
}

TEST(EditableJumpKinds, TheOpeningNarrowsToAPointBelowTwoHundredAndFortyBetweenThePosts) {
  // From 240 up, the half width is post / 2 - 60 in whole numbers: 241 gives 120 - 60 = 60 and 242
  // gives 61. At 239 the same sum would give 59, but the opening drops to 0 there, and zero or
  // negative posts end at 0 as well.
  const struct {
    int32_t post;
    int32_t halfWidth;
  } cases[] = {{239, 0}, {240, 60}, {241, 60}, {242, 61}, {540, 210}, {720, 300}, {0, 0}, {-600, 0}};
  for (const auto& c : cases) {
    auto jump = MakeJump(260, c.post, 0);
    // The width was written directly into the jump, so the openings have to be recomputed before
    // they are read.
    jump->UpdateGeometry();
    EXPECT_EQ(jump->frontPortal.halfWidth, c.halfWidth) << c.post;
    EXPECT_EQ(jump->backPortal.halfWidth, c.halfWidth) << c.post;
  }
}

TEST(EditableJumpKinds, DefaultPostWidthsFollowTheRuleSet) {
  for (int spec = 0; spec < kSpecListCount; ++spec) {
    const CSpecList& specList = GetSpecList(spec);
    // AKC and USDAA widen the jumps of two bars or more.
    const bool wide = specList.GetId() == 1 || specList.GetId() == 2;
    for (const CKindRow& row : kKinds) {
      SCOPED_TRACE(testing::Message() << row.name << " under " << spec);
      EXPECT_EQ(Kind(row.id).GetDefaultPostWidth(specList), wide ? row.akcPost : row.defaultPost);
    }
  }
}

TEST(EditableJumpKinds, HandlesSitAtTheOuterEndsOfTheWingsAndTheDescriptionNamesThem) {
  // A handle lies at post / 2 + wing from the middle: 540 and 240 give 270 + 240 = 510, and 541
  // without wings gives 270 because the half is cut to a whole number. Text 2039 goes with wings
  // and 2040 without, whatever the kind.
  const struct {
    int32_t post;
    int32_t wing;
    int32_t handleX;
    CLS::Id description;
  } cases[] = {{540, 240, 510, 2039}, {540, 0, 270, 2040}, {541, 0, 270, 2040}, {600, 10, 310, 2039}};
  for (const CKindRow& row : kKinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << row.name << " " << c.post << "/" << c.wing);
      auto jump = MakeJump(row.id, c.post, c.wing);
      EXPECT_EQ(jump->GetHandle(0), CPoint(-c.handleX, 0));
      EXPECT_EQ(jump->GetHandle(1), CPoint(c.handleX, 0));
      EXPECT_EQ(jump->GetDescription(), GetUiText(c.description));
    }
  }
}

TEST(EditableJumpPlacement, APlacedJumpTurnsWithItsOpeningsAndMirrorsOntoItself) {
  CCourse course(L"Test", L"");
  for (const CKindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    CEditableJumpType& kind = Kind(row.id);
    std::unique_ptr<CShape> shape(kind.NewShape(&course, CPlacement(2000, 3000, CAngle()), nullptr));
    auto* jump = static_cast<CEditableJump*>(shape.get());
    jump->UpdateBounds();
    // A copy, since the jump's own bounds change with the turn below.
    const CRect upright = jump->bounds;
    EXPECT_EQ(jump->frontPortal.GetPosition(), CPoint(2000, 3000));
    // The front opening is jumped towards -y.
    EXPECT_EQ(jump->frontPortal.DistanceAlong(0, -100), 100);

    CPlacement turned = jump->placement;
    turned.angle.Set(90);
    jump->SetPlacement(turned);
    EXPECT_EQ(jump->frontPortal.GetPosition(), CPoint(2000, 3000));
    // The quarter turn takes the front direction (0, -1) to (1, 0), so a step of 100 along x now
    // counts in full.
    EXPECT_EQ(jump->frontPortal.DistanceAlong(100, 0), 100);
    // A quarter turn clockwise takes local (x, y) to (-y, x).
    const CRect& b = jump->bounds;
    // The new left edge comes from the largest local y, which is why it is compared with the old
    // bottom; the other edges follow the same way. Two units are allowed for rounding.
    EXPECT_NEAR(b.left - 2000, -(upright.bottom - 3000), 2);
    EXPECT_NEAR(b.right - 2000, -(upright.top - 3000), 2);
    EXPECT_NEAR(b.top - 3000, upright.left - 2000, 2);
    EXPECT_NEAR(b.bottom - 3000, upright.right - 2000, 2);

    // Every kind is symmetric across its bars' middle, so a flip keeps the
    // angle and each opening maps onto itself.
    jump->Mirror();
    EXPECT_EQ(jump->placement.angle.degrees, 90);
    for (CPortal* portal : jump->portals) {
      // Starts as true so that the check below passes only if FindMirroredPortal writes false into
      // it.
      bool directionDiffers = true;
      EXPECT_EQ(jump->FindMirroredPortal(portal, directionDiffers), portal);
      EXPECT_FALSE(directionDiffers);
    }
  }
}

// Commands with a preset decide about the wings themselves, while the others follow what the
// dialog remembered. Running the table with remembered wings off and on tells the two apart.
TEST_F(EditableJumpDialogs, EachToolCommandPlacesItsKindWithItsWings) {
  // preset: 0 winged, 1 without wings, 2 the remembered choice.
  const struct {
    int32_t command;
    int32_t id;
    int32_t preset;
  } cases[] = {
      {2474, 200, 1}, {2524, 200, 0}, {2476, 260, 1}, {2526, 260, 0}, {2478, 150, 1},
      {2528, 150, 0}, {2480, 20, 1},  {2530, 20, 0},  {2482, 330, 1}, {2532, 330, 0},
      {2488, 210, 2}, {2468, 170, 2}, {2448, 40, 2},  {2492, 230, 2},
  };
  for (bool rememberedWings : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.command << (rememberedWings ? " winged" : ""));
      // Starts from a fresh dialog so that nothing carries over from the previous command. 300 and
      // 600 differ from the 240 and 540 a new jump has, which shows that the values came from the
      // dialog.
      remembered = CShapeDlg();
      remembered.winged = rememberedWings;
      remembered.wingWidth = 300;
      remembered.postWidth = 600;
      CShapeType* type = FindShapeTypeByCommand(c.command);
      ASSERT_NE(type, nullptr);
      EXPECT_EQ(type->typeId, c.id);
      EXPECT_EQ(dynamic_cast<CEditableJumpType*>(type)->GetWingPreset(c.command), c.preset);

      CShapeDlg* dialog = type->CreateDialog(&course, c.command);
      ASSERT_EQ(dialog, &toolDialog);
      std::unique_ptr<CShape> shape(type->NewShape(&course, CPlacement(500, 700, CAngle()), dialog));
      auto* jump = dynamic_cast<CEditableJump*>(shape.get());
      ASSERT_NE(jump, nullptr);
      // A preset switches the wings but does not choose their width: command 2526 with remembered
      // wings off still gives 300, the width the dialog kept.
      const bool winged = c.preset == 2 ? rememberedWings : c.preset == 0;
      EXPECT_EQ(jump->type, type);
      EXPECT_EQ(jump->postWidth, 600);
      EXPECT_EQ(jump->wingWidth, winged ? 300 : 0);
      EXPECT_EQ(jump->placement, CPlacement(500, 700, CAngle()));

      // Editing an existing jump keeps the wings choice the dialog holds.
      EXPECT_EQ(type->CreateDialog(&course, kEditShapeCommand), &toolDialog);
      // CreateDialog has just copied the remembered values again, and the edit command must leave
      // the wings flag as copied.
      EXPECT_EQ(toolDialog.winged, rememberedWings);
    }
  }
}

// Posts are held to 360 through 720. Wings are either 0 or 10 through 600: a width of 9 rises to
// 10 and 601 drops to 600, while -20 becomes 0 and does not rise to 10. With the wings switched
// off the result is 0 whatever width is remembered.
TEST_F(EditableJumpDialogs, WidthsOutsideTheDialogInputsAreBroughtIntoThem) {
  // A tool dialog that is never shown passes on the settings store's values.
  const struct {
    int32_t post;
    bool winged;
    int32_t wing;
    int32_t expectedPost;
    int32_t expectedWing;
  } cases[] = {
      {360, true, 10, 360, 10},    {720, true, 600, 720, 600},  {359, true, 9, 360, 10},
      {721, true, 601, 720, 600},  {-5, true, -20, 360, 0},     {99999, false, 500, 720, 0},
      {540, true, 0, 540, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.post << "/" << c.wing);
    remembered = CShapeDlg();
    remembered.postWidth = c.post;
    remembered.winged = c.winged;
    remembered.wingWidth = c.wing;
    // Command 2488 has no wings preset, so the winged flag of the row reaches the jump unchanged.
    CShapeType* type = FindShapeTypeByCommand(2488);
    std::unique_ptr<CShape> shape(
        type->NewShape(&course, CPlacement(), type->CreateDialog(&course, 2488)));
    auto* jump = static_cast<CEditableJump*>(shape.get());
    EXPECT_EQ(jump->postWidth, c.expectedPost);
    EXPECT_EQ(jump->wingWidth, c.expectedWing);
  }
}

TEST_F(EditableJumpDialogs, EditingShowsTheJumpAndOkGivesItTheChosenKind) {
  const struct {
    int32_t id;
    int32_t shownId;
    int32_t chosenId;
  } cases[] = {
      // The dialog offers no triple jump, so confirming one makes it an
      // extended spread jump.
      {160, 330, 330},
      {260, 260, 260},
      {260, 260, 210},
      {20, 20, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " as " << c.chosenId);
    auto jump = MakeJump(c.id, 600, 0);
    CShapeDlg dialog;
    // Loading a jump whose wing width is 0 turns the dialog's wings off but leaves this 180 in
    // place. When the wings are switched on again below, StoreDialog hands the 180 to the jump.
    dialog.wingWidth = 180;
    jump->LoadDialog(dialog);
    EXPECT_EQ(dialog.kind, &Kind(c.shownId));
    EXPECT_EQ(dialog.postWidth, 600);
    EXPECT_FALSE(dialog.winged);

    dialog.kind = &Kind(c.chosenId);
    dialog.winged = true;  // the last wing width comes back
    jump->StoreDialog(dialog);
    // The jump changes its type in place and stays the same object. Its portals still have to be
    // rebuilt: turning a spread jump into a double takes it from one opening to two, while the
    // depth stays at 120.
    EXPECT_EQ(jump->type, &Kind(c.chosenId));
    EXPECT_EQ(jump->postWidth, 600);
    EXPECT_EQ(jump->wingWidth, 180);
    jump->UpdateGeometry();
    EXPECT_EQ(jump->portals.size(), Kind(c.chosenId).IsTwoWay() ? 2u : 1u);
    EXPECT_EQ(jump->frontPortal.depth, 60 * Kind(c.chosenId).GetBarCount());
  }
}

// Reading consults a setting that can replace the stored wing width, so this test needs a settings
// key of its own. The widths include both ends of the accepted ranges and the wingless 0, none of
// which may be altered by a round trip.
TEST_F(EditableJumpSettings, EveryKindReadsBackWhatItWrote) {
  CCourse course(L"Test", L"");
  const struct {
    int32_t post;
    int32_t wing;
  } widths[] = {{540, 240}, {360, 0}, {720, 600}, {600, 10}, {480, 300}};
  for (const CKindRow& row : kKinds) {
    for (const auto& w : widths) {
      SCOPED_TRACE(testing::Message() << row.name << " " << w.post << "/" << w.wing);
      auto written = MakeJump(row.id, w.post, w.wing);
      COutSerial out(8);
      written->Serialize(out);
      CInSerial in(out.GetData());
      std::unique_ptr<CShape> shape(
          Kind(row.id).LoadShape(&course, CPlacement(10, 20, CAngle()), in, false));
      auto* read = static_cast<CEditableJump*>(shape.get());
      EXPECT_EQ(read->type, &Kind(row.id));
      EXPECT_EQ(read->postWidth, w.post);
      EXPECT_EQ(read->wingWidth, w.wing);
      COutSerial again(8);
      read->Serialize(again);
      // Writing the loaded jump again must give the same bytes, so reading neither lost nor
      // adjusted a value.
      EXPECT_EQ(again.GetData(), out.GetData());
    }
  }
}

TEST(EditableJumpSerial, PostThenWingAsTwoShorts) {
  auto jump = MakeJump(260, 540, 240);
  COutSerial out(8);
  jump->Serialize(out);
  // 540 is 0x021C and 240 is 0x00F0, each stored low byte first. The length is passed because the
  // data holds a zero byte, which would otherwise end the string early.
  EXPECT_EQ(out.GetData(), std::string("\x1C\x02\xF0\x00", 4));
}

// Values absent from the record read as 0 and are then brought into range: an empty record gives
// post 360 and wing 0. A wing of -1 becomes 0, but 5 becomes 10, because a positive width still
// means a winged jump.
TEST_F(EditableJumpSettings, DamagedRecordsReadAsWidthsTheDialogAccepts) {
  struct CCase {
    std::vector<int32_t> shorts;  // what the record holds, cut off anywhere
    int32_t post;
    int32_t wing;
  };
  const CCase cases[] = {
      {{}, 360, 0},           {{540}, 540, 0},        {{-32768, 240}, 360, 240},
      {{32767, 240}, 720, 240}, {{540, -1}, 540, 0},  {{540, 5}, 540, 10},
      {{540, 32767}, 540, 600},
  };
  for (const CCase& c : cases) {
    COutSerial out(8);
    // The shorts are written directly and not through a jump, so values outside the ranges reach
    // the reader as they are.
    for (int32_t v : c.shorts) out.SerializeShort(&v);
    CInSerial in(out.GetData());
    // The jump starts with 540 and 240, so an empty record that yields 360 and 0 shows that the
    // old widths do not survive the read.
    auto jump = MakeJump(200);
    jump->Serialize(in);
    EXPECT_EQ(jump->postWidth, c.post) << c.shorts.size();
    EXPECT_EQ(jump->wingWidth, c.wing) << c.shorts.size();
  }
}

// In mode 1 a nonzero wing width reads as 240, whether it was 10 or 300, while 0 stays 0 so that a
// wingless jump gains no wings. In mode 0 the stored width comes back.
TEST_F(EditableJumpSettings, ThePublisherModeReadsEveryWingAsStandard) {
  const struct {
    int32_t mode;
    int32_t stored;
    int32_t read;
  } cases[] = {{1, 300, 240}, {1, 10, 240}, {1, 0, 0}, {0, 300, 300}, {0, 0, 0}};
  for (const auto& c : cases) {
    // Set before the jump is written, so the write runs under the same mode as the read.
    SetSettingInt(L"VelloranMode", c.mode);
    auto written = MakeJump(150, 540, c.stored);
    COutSerial out(8);
    written->Serialize(out);
    // Only reading changes the wings; writing keeps what the jump holds.
    EXPECT_EQ(written->wingWidth, c.stored);
    CInSerial in(out.GetData());
    auto read = MakeJump(150);
    read->Serialize(in);
    EXPECT_EQ(read->wingWidth, c.read) << c.mode << " " << c.stored;
  }
}

// Widths in these lines are a tenth of the model's units, so " 60 24" gives 600 and 240. A post
// that is negative or not a number falls back to 540, whereas 20 or 0 is a valid number and is
// raised to 360. Reading stops at the first bad character: " 54x 24" keeps 540 but finds no wing.
// Panel, log, brush and picket-fence jumps have fixed widths and ignore the numbers.
TEST(EditableJumpLegacy, OlderLinesGiveTheKindWidthsAndShift) {
  struct CCase {
    const char* name;
    const char* rest;
    int32_t angle;
    int32_t id;
    int32_t post;
    int32_t wing;
    CPoint position;  // placed at (1000, 1000)
  };
  // The shift keeps the bars where they were. A double has bars at -60 and 60, a spread at 0 and
  // 120, so becoming a spread means moving 60 along local -y; for the triple and extended spread
  // it is 120. Turned by 90, local -y is +x, which takes 1000 to 1060. The flag must be a capital
  // T.
  const CCase cases[] = {
      {"NonWingedOneJump", " 54", 0, 200, 540, 0, {1000, 1000}},
      {"WingedOneJump", " 60 24", 0, 200, 600, 240, {1000, 1000}},
      {"NonWingedSingleJump", " 48", 0, 260, 480, 0, {1000, 1000}},
      {"WingedJump", " 54 30", 0, 260, 540, 300, {1000, 1000}},
      {"WingedJump", " 60", 0, 260, 600, 0, {1000, 1000}},
      // The spread flag keeps the spread kind and its shift along local -y.
      {"NonWingedDoubleJump", " T 60", 0, 20, 600, 0, {1000, 940}},
      {"NonWingedDoubleJump", " T 60", 90, 20, 600, 0, {1060, 1000}},
      {"NonWingedDoubleJump", " F 60", 0, 150, 600, 0, {1000, 1000}},
      {"NonWingedDoubleJump", " t 60", 0, 150, 600, 0, {1000, 1000}},
      {"SpreadJump", "", 0, 20, 540, 300, {1000, 1000}},
      {"SpreadJump", " 60 20", 0, 20, 600, 200, {1000, 1000}},
      {"NonWingedTripleJump", " T 60", 0, 330, 600, 0, {1000, 880}},
      {"NonWingedTripleJump", " T 60", 90, 330, 600, 0, {1120, 1000}},
      {"NonWingedTripleJump", " T 60", 180, 330, 600, 0, {1000, 1120}},
      // Without the flag the width is taken as the token and none is left.
      {"NonWingedTripleJump", " 60", 0, 160, 540, 0, {1000, 1000}},
      {"NonWingedTripleJump", "", 0, 160, 540, 0, {1000, 1000}},
      {"ExtendedSpreadJump", " 60 24", 0, 330, 600, 240, {1000, 880}},
      {"ExtendedSpreadJump", " 60 24", -90, 330, 600, 240, {880, 1000}},
      {"PanelJump", " 99 99", 0, 210, 540, 300, {1000, 1000}},
      {"LogJump", " 60", 0, 170, 480, 0, {1000, 1000}},
      {"BrushJump", "", 0, 40, 540, 300, {1000, 1000}},
      {"PicketFenceJump", " 60 24", 0, 230, 540, 0, {1000, 1000}},
      // Numbers no dialog can give come back into its range.
      {"NonWingedOneJump", " -5", 0, 200, 540, 0, {1000, 1000}},
      {"WingedOneJump", " -5 30", 0, 200, 540, 300, {1000, 1000}},
      {"NonWingedOneJump", " 20", 0, 200, 360, 0, {1000, 1000}},
      {"NonWingedOneJump", " 0", 0, 200, 360, 0, {1000, 1000}},
      {"NonWingedOneJump", " abc", 0, 200, 540, 0, {1000, 1000}},
      {"WingedJump", " 99999999999999 -3", 0, 260, 720, 0, {1000, 1000}},
      {"WingedJump", " +60 99999999999", 0, 260, 600, 600, {1000, 1000}},
      {"WingedJump", " 54x 24", 0, 260, 540, 0, {1000, 1000}},
  };
  CCourse course(L"Test", L"");
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << c.rest << " at " << c.angle);
    CShapeType* type = FindShapeTypeByName(c.name);
    ASSERT_NE(type, nullptr);
    CPlacement placement(1000, 1000, CAngle());
    placement.angle.Set(c.angle);
    // The stream holds the text after the name, which is passed separately because several names
    // can lead to the same kind, as with the winged and non-winged one jump.
    std::istringstream line(c.rest);
    const std::string name = c.name;
    std::unique_ptr<CShape> shape(
        type->LoadLegacyShape(&course, placement, std::wstring(name.begin(), name.end()), line));
    auto* jump = static_cast<CEditableJump*>(shape.get());
    // The type found by name need not be the type of the jump: NonWingedDoubleJump yields 20 or
    // 150 depending on its flag.
    EXPECT_EQ(jump->type->typeId, c.id);
    EXPECT_EQ(jump->postWidth, c.post);
    EXPECT_EQ(jump->wingWidth, c.wing);
    EXPECT_EQ(CPoint(jump->placement.x, jump->placement.y), c.position);
    // The shift moves the position and leaves the angle alone; -90 is not turned into 270.
    EXPECT_EQ(jump->placement.angle.degrees, c.angle);
  }
}

TEST(EditableJumpDrawing, SingleBarAndOtherBodiesAsDrawn) {
  // Half of 540 puts the posts at -270 and 270. The bar runs between them, and a tick of 60 goes
  // to either side of the bar at both posts.
  const std::vector<std::string> barWithTicks = {
      "begin 1 0",      "move -270 0",  "line 270 0",    "move -270 -60", "line -270 0",
      "move 270 -60",   "line 270 0",   "move -270 60",  "line -270 0",   "move 270 60",
      "line 270 0",     "end"};
  std::vector<std::string> labelledOne = barWithTicks;
  // Vertical alignment 2 puts the baseline at 95 for the 240 font.
  labelledOne.push_back("text 1 -66 -122 67 146 -66 95 240 133");
  // Each wing is a filled box of depth 60 from the post at 270 out to 270 + 240 = 510.
  const std::vector<std::string> wings = {
      "begin 1 1", "move -510 -30", "line -270 -30", "line -270 30", "line -510 30", "close",
      "move 270 -30", "line 510 -30", "line 510 30", "line 270 30", "close", "end"};
  // With wings the post ticks are left out, so this list starts afresh from the bare bar.
  std::vector<std::string> barWithWings = {"begin 1 0", "move -270 0", "line 270 0", "end"};
  barWithWings.insert(barWithWings.end(), wings.begin(), wings.end());
  // A panel is a filled body from -60 to 60, with a post line at either end reaching 60 further
  // both ways. It keeps those lines when it has wings.
  std::vector<std::string> panel = {
      "begin 1 1",  "move -270 -60", "line 270 -60", "line 270 60",    "line -270 60",
      "close",      "end",           "begin 1 0",    "move -270 -120", "line -270 120",
      "move 270 -120", "line 270 120", "end"};
  std::vector<std::string> panelWithWings = panel;
  panelWithWings.insert(panelWithWings.end(), wings.begin(), wings.end());

  // The pickets are 50 wide with gaps of 40, so they repeat every 90, and the second row is moved
  // by 45. In the first row the outer picket would run from -295 to -245, and the cut at the post
  // leaves -270 to -245.
  const struct {
    int32_t id;
    int32_t wing;
    std::vector<std::string> calls;
  } cases[] = {
      {260, 0, barWithTicks},
      {260, 240, barWithWings},
      {200, 0, labelledOne},
      {210, 0, panel},
      {210, 240, panelWithWings},
      {170, 0, {"begin 1 1", "move -270 -110", "line 270 -110", "line 270 110", "line -270 110",
                "close", "end", "begin 1 0", "move -270 50", "line 270 50", "move -270 -50",
                "line 270 -50", "end"}},
      // b = h - 60 and c = h + 20.
      {40, 0, {"begin 1 1", "curve 1 210 -120 290 -120 290 120 210 120", "line -210 120",
               "curve 0 -210 120 -290 120 -290 -120 -210 -120", "close", "end"}},
      // Seven pickets on y = 30 and six on y = -30, cut at the posts.
      {230, 0, {"begin 0 1", "move -270 -50", "line 270 -50", "line 270 50", "line -270 50",
                "close", "end", "begin 1 0",
                "move -270 30", "line -245 30", "move -205 30", "line -155 30",
                "move -115 30", "line -65 30", "move -25 30", "line 25 30",
                "move 65 30", "line 115 30", "move 155 30", "line 205 30",
                "move 245 30", "line 270 30",
                "move -250 -30", "line -200 -30", "move -160 -30", "line -110 -30",
                "move -70 -30", "line -20 -30", "move 20 -30", "line 70 -30",
                "move 110 -30", "line 160 -30", "move 200 -30", "line 250 -30", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " wing " << c.wing);
    auto jump = MakeJump(c.id, 540, c.wing);
    // Whole lists are compared, so an extra call or a changed order fails too.
    EXPECT_EQ(Drawn(*jump), c.calls);
  }
}

TEST(EditableJumpDrawing, BodiesAndWingsTakeTheirColours) {
  // "stroke fill fillMode r g b" at each path end: white under the bars,
  // the line colour for a panel, the pale colour for logs and wings.
  const struct {
    int32_t id;
    int32_t wing;
    // A path that is stroked without a fill still reports the fill colour last set, as the double
    // jump's second entry does with white.
    std::vector<std::string> states;
  } cases[] = {
      {150, 0, {"1 1 0 255 255 255", "1 0 0 255 255 255"}},
      {210, 240, {"1 1 0 0 0 0", "1 0 0 0 0 0", "1 1 0 192 192 192"}},
      {170, 0, {"1 1 0 192 192 192", "1 0 0 192 192 192"}},
      {40, 0, {"1 1 0 192 192 192"}},
      {230, 0, {"0 1 0 255 255 255", "1 0 0 255 255 255"}},
  };
  for (const auto& c : cases) {
    auto jump = MakeJump(c.id, 540, c.wing);
    EXPECT_EQ(EndStates(*jump), c.states) << c.id;
  }
}

// In the overlay a filled body comes before the bar, so the first path changes from a stroke to a
// fill. On the course itself the jump starts with the bar, and the pale fill colour in its state
// goes unused.
TEST(EditableJumpDrawing, AOneBarJumpHidesWhatLiesBeneathOnlyInTheOverlay) {
  const struct {
    int32_t diffState;
    const char* firstState;  // of the first path
  } cases[] = {{kOrdinary, "1 0 0 192 192 192"},
               {kTwinInOverlay, "0 1 0 255 255 255"},
               // Without a course the overlay draws in the shape's own colour.
               {kInOverlay, "0 1 1 0 0 0"}};
  for (const auto& c : cases) {
    auto jump = MakeJump(260, 540, 0);
    jump->diffState = c.diffState;
    const std::vector<std::string> calls = Drawn(*jump);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], c.diffState == kOrdinary ? "begin 1 0" : "begin 0 1") << c.diffState;
    if (c.diffState != kOrdinary) {
      // The body begins 60 to the -y side of the bar, at the left post: half of 540 is 270.
      EXPECT_EQ(calls[1], "move -270 -60");
    }
    EXPECT_EQ(EndStates(*jump)[0], c.firstState) << c.diffState;
  }
}

namespace {
// The horizontal lines from post to post that a drawing holds, whether as
// the edges of a body or as strokes.
std::set<int32_t> BarsDrawn(const std::vector<std::string>& calls, int32_t h) {
  std::set<int32_t> bars;
  for (size_t i = 1; i < calls.size(); ++i) {
    int32_t x0, y0, x1, y1;
    char kind0[8], kind1[8];
    // Calls without two numbers after the name, such as close and end, are passed over. The limit
    // of 7 characters leaves room for the terminating zero in the buffer.
    if (std::sscanf(calls[i - 1].c_str(), "%7s %d %d", kind0, &x0, &y0) != 3) continue;
    if (std::sscanf(calls[i].c_str(), "%7s %d %d", kind1, &x1, &y1) != 3) continue;
    if (std::string(kind1) != "line" || y0 != y1) continue;
    if ((x0 == -h && x1 == h) || (x0 == h && x1 == -h)) bars.insert(y0);
  }
  return bars;
}
}  // namespace

TEST(EditableJumpDrawing, MultiBarJumpsDrawEveryBarOverAWhiteBodyPerOrganisation) {
  const struct {
    int32_t id;
    // The local y of the bars. Two-way kinds are centred on their position, while the spread kinds
    // start at 0 and extend towards +y.
    std::set<int32_t> bars;
    bool spread;
  } kinds[] = {
      {150, {-60, 60}, false},
      {20, {0, 120}, true},
      {160, {-120, 0, 120}, false},
      {330, {0, 120, 240}, true},
  };
  for (int spec : {0, 1, 2, 6}) {
    for (const auto& k : kinds) {
      for (int32_t wing : {0, 240}) {
        SCOPED_TRACE(testing::Message() << k.id << " under " << spec << " wing " << wing);
        // The rule set matters here through the post width: the double jump gets h = 300 under AKC
        // and 270 under the combined set.
        const int32_t post = Kind(k.id).GetDefaultPostWidth(GetSpecList(spec));
        const int32_t h = post / 2;
        // A set is sorted, so its first and last elements are the outermost bars.
        const int32_t y0 = *k.bars.begin();
        const int32_t y1 = *k.bars.rbegin();
        auto jump = MakeJump(k.id, post, wing);
        const std::vector<std::string> calls = Drawn(*jump);
        // Looks for a whole call, so the coordinates must match exactly.
        const auto has = [&calls](const std::string& call) {
          return std::find(calls.begin(), calls.end(), call) != calls.end();
        };
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "begin 1 1");
        EXPECT_EQ(calls[1], "move " + std::to_string(-h) + " " + std::to_string(y0));
        EXPECT_EQ(EndStates(*jump)[0], "1 1 0 255 255 255");
        EXPECT_EQ(BarsDrawn(calls, h), k.bars);
        // Post ticks only without wings.
        for (int32_t x : {-h, h}) {
          // The ticks reach 60 beyond the outer bars: for a double jump that is -120 and 120. With
          // wings they must be absent.
          EXPECT_EQ(has("move " + std::to_string(x) + " " + std::to_string(y0 - 60)), wing == 0);
          EXPECT_EQ(has("move " + std::to_string(x) + " " + std::to_string(y1 + 60)), wing == 0);
        }
        // The direction arrow of a spread jump stands beside its wing.
        const int32_t x = wing + h + 150;
        // The arrow is centred between the outer bars. For a spread jump ym is 60, so its shaft
        // runs from 260 to -65 and the tip lies at -140, pointing towards -y as the front opening
        // does. With posts of 540 and wings of 240 it stands at x = 240 + 270 + 150 = 660.
        const int32_t ym = (y0 + y1) / 2;
        const std::string sx = std::to_string(x);
        // The same calls must be absent for kinds that can be jumped both ways.
        EXPECT_EQ(has("move " + sx + " " + std::to_string(ym + 200)), k.spread);
        EXPECT_EQ(has("line " + sx + " " + std::to_string(ym - 125)), k.spread);
        // The head's tip, then its base 150 back.
        EXPECT_EQ(has("move " + sx + " " + std::to_string(ym - 200)), k.spread);
        // The base lies at ym - 50 and the shaft ends at ym - 125, so the shaft runs on into the
        // head and leaves no gap.
        EXPECT_EQ(has("line " + std::to_string(x + 86) + " " + std::to_string(ym - 50)), k.spread);
      }
    }
  }
}

/*
 * Checks the shape kind descriptors: how the registry finds them by id, command and file name, how
 * their edit-on-create choice is stored, and how they make shapes and dialogs. The built-in kinds
 * are compared with an expected table. Finer rules are tried on test kinds that register when
 * first constructed and stay registered for the rest of the process, so tests share them and call
 * their accessor functions before looking them up. The shapes these kinds make log the calls they
 * receive, which lets the factory tests check order as well as results.
 */
#include "model/shape_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "core/settings.h"
#include "model/shape.h"
#include "model/spec_list.h"

// The model only passes dialogs through; a stand-in is all its tests need.
class CShapeDlg {};

namespace {
// Every built-in kind as the registry must hold it. A kind is registered by
// its shape class, so `registered` is switched on as each class is written;
// until then nothing of the row may be found.
struct CKindRow {
  // Ids run in steps of 10 in row order, which TheTableHasNoGapsOrSharedKeys enforces.
  int32_t id;
  const char* kind;
  // Several kinds may share a tool text: brush jump and log jump both show 2541 here but have name
  // texts 2448 and 2468. Texts are not lookup keys, so sharing them is harmless.
  CLS::Id toolText;
  CLS::Id nameText;
  // Every command listed must lead back to this kind. The list may be empty: triple jump has
  // neither commands nor file names, so only its id is checked.
  std::vector<int32_t> commands;
  std::vector<std::string> fileNames;
  bool standard;
  bool editOnCreate;  // the default; text (310) has no choice and always edits
  bool registered;
};

// Built once on the first call and then shared, so callers may keep references to rows.
const std::vector<CKindRow>& Kinds() {
  static const std::vector<CKindRow> kinds = {
      {10, "A-frame", 2444, 2444, {2444}, {"AFrame", "AFrameAKC9Feet", "AFrameAKC8Feet", "AFrameFCI", "AFrameUKC", "AFrameUSDAA"}, true, false, true},
      {20, "spread jump", 2541, 2539, {2480, 2530}, {"NonWingedDoubleJump", "SpreadJump"}, true, false, true},
      {30, "barrel", 2446, 2446, {2446}, {}, true, false, true},
      {40, "brush jump", 2541, 2448, {2448}, {"BrushJump"}, true, true, true},
      {50, "collapsed tunnel", 2450, 2450, {2450}, {"CollapsedTunnel"}, true, false, true},
      {60, "crawl tunnel", 2452, 2452, {2452}, {"CrawlTunnel"}, false, false, true},
      {70, "crossover", 2454, 2454, {2454}, {"Crossover", "Crossover3Planks", "Crossover4Planks"}, true, true, true},
      {80, "dog figure", 2456, 2456, {2456}, {}, true, false, true},
      {90, "dog path", 2458, 2458, {2458}, {"DogPath"}, true, true, true},
      {100, "dog walk", 2460, 2460, {2460}, {"DogWalk", "DogWalk36Feet", "DogWalk24Feet"}, true, false, true},
      {110, "start/finish line", 2498, 2498, {2498}, {"StartLine", "FinishLine", "StartFinishLine"}, true, true, true},
      {120, "hoop tunnel", 2462, 2462, {2462}, {"HoopTunnel"}, false, false, true},
      {130, "handler figure", 2464, 2464, {2464}, {}, true, true, true},
      {140, "handler path", 2466, 2466, {2466}, {"HandlerPath", "JudgePath"}, true, true, true},
      {150, "double jump", 2541, 2538, {2478, 2528}, {}, true, false, true},
      {160, "triple jump", 2541, 2540, {}, {}, true, false, true},
      {170, "log jump", 2541, 2468, {2468}, {"LogJump"}, false, true, true},
      {180, "long jump", 2470, 2470, {2470}, {"LongJump"}, true, false, true},
      {190, "obstacle number", 2486, 2486, {2486}, {"ObstacleNumber", "CircledText"}, true, true, true},
      {200, "one jump", 2541, 2536, {2474, 2524}, {"NonWingedOneJump", "WingedOneJump"}, true, false, true},
      {210, "panel jump", 2541, 2488, {2488}, {"PanelJump"}, true, true, true},
      {220, "pause box", 2490, 2490, {2490}, {"PauseBox"}, true, false, true},
      {230, "picket-fence jump", 2541, 2492, {2492}, {"PicketFenceJump"}, false, false, true},
      {240, "platform jump", 2494, 2494, {2494}, {"PlatformJump"}, false, false, true},
      {250, "see-saw", 2496, 2496, {2496}, {"SeeSaw"}, true, false, true},
      {260, "single jump", 2541, 2537, {2476, 2526}, {"NonWingedSingleJump", "WingedJump"}, true, false, true},
      {270, "straight line", 2500, 2500, {2500}, {"HandlerArea"}, true, true, true},
      {280, "sway bridge", 2502, 2502, {2502}, {"SwayBridge"}, false, false, true},
      {290, "swing plank", 2504, 2504, {2504}, {"SwingPlank"}, false, false, true},
      {300, "table", 2506, 2506, {2506}, {"Table"}, true, false, true},
      {310, "text", 2508, 2508, {2508}, {"Text"}, true, true, true},
      {320, "tyre jump", 2510, 2510, {2510}, {"TireJump"}, true, false, true},
      {330, "extended spread jump", 2541, 2540, {2482, 2532}, {"NonWingedTripleJump", "ExtendedSpreadJump"}, true, false, true},
      {340, "tunnel", 2512, 2512, {2512}, {"Tunnel"}, true, true, true},
      {350, "unusable area", 2516, 2516, {2516}, {"UnusableArea"}, true, true, true},
      {360, "water jump", 2518, 2518, {2518}, {"WaterJump"}, true, false, true},
      {370, "weave poles", 2520, 2520, {2520}, {"WeavePoles"}, true, true, true},
      {380, "window jump", 2522, 2522, {2522}, {"WindowJump"}, true, false, true},
      {390, "wishing well", 2534, 2534, {2534}, {"WishingWellJump"}, true, false, true},
  };
  return kinds;
}

// Records what the descriptor does to the shapes it makes.
class CTestShape : public CShape {
 public:
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics&) override {}

  void InitNew() override { Note("InitNew"); }
  // One function serves both directions: an output serial takes the number from value, an input
  // serial overwrites it. The call is noted first, so the log shows the state before any field
  // changes.
  void Serialize(CSerial& serial) override {
    Note("Serialize");
    serial.SerializeInt(&value);
  }
  // Extraction skips leading blanks and stops at the first character that cannot belong to the
  // number, so " 77 more" gives 77 and leaves " more" unread.
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override {
    Note("LoadLegacy");
    legacyName = typeName;
    line >> value;
  }
  void StoreDialogValues(CShapeDlg& dialog) override {
    Note("StoreDialogValues");
    storedFrom = &dialog;
  }

  // Each call with the setup state the shape had at that moment.
  std::vector<std::string> calls;
  int32_t value = 0;
  std::wstring legacyName;
  // Kept only to compare addresses; the shape does not own the dialog. It stays null when
  // StoreDialogValues is never called.
  const CShapeDlg* storedFrom = nullptr;

 private:
  // A non-null type is taken as the sign that Setup has run, so a call made too early is logged as
  // "before Setup" and fails the comparison in the factory tests.
  void Note(const std::string& call) {
    calls.push_back(call + (type ? " after Setup" : " before Setup"));
  }
};

// Registers itself the way a built-in kind's descriptor does.
class CTestType : public CShapeType {
 public:
  // Flags that stand in for a kind's overrides. The default is returned as given, but
  // hasEditOnCreate can only take the choice away: it is combined with the base class's answer, so
  // true leaves the decision there.
  struct CFlags {
    bool editDefault;
    bool hasEditOnCreate;
  };
  // Keys are added in list order, and that order matters: a kind with unset texts takes them from
  // its first command, so putting kSharedCommand before kSpareCommand in the first test kind would
  // change its texts.
  CTestType(int32_t id, CLS::Id toolText, CLS::Id nameText, const std::vector<int32_t>& commands,
            const std::vector<std::string>& fileNames, CFlags flags = {false, true})
      : CShapeType(id, toolText, nameText), flags_(flags) {
    for (int32_t command : commands) AddCommand(command);
    for (const std::string& name : fileNames) AddFileName(name);
  }
  // The caller owns the new shape; the tests put it straight into a unique_ptr. Because every
  // shape of this kind is a CTestShape, their static_casts are valid.
  CShape* CreateShape() override { return new CTestShape; }
  bool HasEditOnCreate() const override { return flags_.hasEditOnCreate && CShapeType::HasEditOnCreate(); }
  bool GetEditOnCreateDefault() const override { return flags_.editDefault; }

 private:
  CFlags flags_;
};

// Ids, commands and names no built-in kind uses. The first kind leaves its
// texts to its first command, a spare one.
const int32_t kTestId = 1000;
const int32_t kSpareCommand = 2514;  // "Straight Tunnel"
const int32_t kSharedCommand = 2484;
const int32_t kSecondCommand = 9002;

// A function-local static, because the registry hands out this object's address and later tests
// still look it up. Construction waits for the first call, so a test that needs the kind must call
// this itself and not count on an earlier test.
CTestType& FirstTestType() {
  static CTestType type(kTestId, kUnsetTextId, kUnsetTextId, {kSpareCommand, kSharedCommand},
                        {"TestKind", ""});
  return type;
}

// Registered after the first under the same id, command and name, so only
// its own keys reach it; it edits on create by default.
CTestType& SecondTestType() {
  // Forces the order of registration. Without it, a run of a single test could construct the
  // second kind first, and it would then win id 1000, command 2484 and "TestKind".
  FirstTestType();
  static CTestType type(kTestId, 2541, 2536, {kSharedCommand, kSecondCommand}, {"TestKind", "testkind"},
                        {true, true});
  return type;
}

// Like text: no choice, always edits.
CTestType& AlwaysEditingTestType() {
  static CTestType type(1010, 2508, 2508, {}, {}, {true, false});
  return type;
}

// Each test keeps its settings under a subkey of its own.
class ShapeTypeSettings : public testing::Test {
 protected:
  // The test's name becomes the last part of the key, widened character by character, which suits
  // the plain ASCII of test identifiers. If opening fails, the fatal assertion keeps the test body
  // from running, though TearDown still runs.
  void SetUp() override {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\ShapeType\\" +
                              std::wstring(test.begin(), test.end())),
              0);
  }
  void TearDown() override { CloseSettingsKey(); }
};
}  // namespace

TEST(ShapeTypeRegistry, BuiltInKindsFollowTheTable) {
  for (const CKindRow& row : Kinds()) {
    SCOPED_TRACE(row.kind);
    CShapeType* type = FindShapeTypeById(row.id);
    if (!row.registered) {
      EXPECT_EQ(type, nullptr);
      for (int32_t command : row.commands) EXPECT_EQ(FindShapeTypeByCommand(command), nullptr) << command;
      for (const std::string& name : row.fileNames) EXPECT_EQ(FindShapeTypeByName(name), nullptr) << name;
      continue;
    }
    // Fatal because the lines below dereference the pointer. It ends the whole test, so rows after
    // a missing kind go unchecked in that run.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->typeId, row.id);
    EXPECT_EQ(type->toolTextId, row.toolText);
    EXPECT_EQ(type->nameTextId, row.nameText);
    EXPECT_EQ(type->IsStandard(), row.standard);
    EXPECT_EQ(type->GetEditOnCreateDefault(), row.editOnCreate);
    // Text (310) is the one built-in kind without the choice.
    EXPECT_EQ(type->HasEditOnCreate(), row.id != 310);
    for (int32_t command : row.commands) EXPECT_EQ(FindShapeTypeByCommand(command), type) << command;
    for (const std::string& name : row.fileNames) EXPECT_EQ(FindShapeTypeByName(name), type) << name;
  }
}

// Guards the expected table itself: every id once and no gap, and no command
// or name shared by two kinds, so the registry never needs to choose.
TEST(ShapeTypeRegistry, TheTableHasNoGapsOrSharedKeys) {
  ASSERT_EQ(Kinds().size(), 39u);
  std::set<int32_t> commands;
  std::set<std::string> names;
  size_t commandCount = 0, nameCount = 0;
  for (size_t i = 0; i < Kinds().size(); ++i) {
    // Row 0 must hold 10 and row 38 must hold 390, so a missing, repeated or misplaced row shows
    // up at its position.
    EXPECT_EQ(Kinds()[i].id, int32_t(10 * (i + 1)));
    commands.insert(Kinds()[i].commands.begin(), Kinds()[i].commands.end());
    names.insert(Kinds()[i].fileNames.begin(), Kinds()[i].fileNames.end());
    commandCount += Kinds()[i].commands.size();
    nameCount += Kinds()[i].fileNames.size();
  }
  // A set drops duplicates while the count does not. If 2446 stood in two rows, the set would end
  // up one smaller than the count.
  EXPECT_EQ(commands.size(), commandCount);
  EXPECT_EQ(names.size(), nameCount);
  // The tests below rely on these commands being free: 2484 and 2514 belong to the first test
  // kind, and 2472 must find nothing.
  for (int32_t spare : {2472, 2484, 2514}) EXPECT_EQ(commands.count(spare), 0u) << spare;
}

// Near misses show that keys match exactly: 15 lies between two ids, 400 follows the last one, and
// names differ only in case or a trailing space. The first test kind is registered beforehand so
// that "TESTKIND" has something to miss. "testkind" is not usable here, since the second test kind
// claims it.
TEST(ShapeTypeRegistry, UnknownKeysFindNothing) {
  FirstTestType();
  for (int32_t id : {0, 15, 400, -10}) EXPECT_EQ(FindShapeTypeById(id), nullptr) << id;
  for (int32_t command : {0, 2000, 2472}) EXPECT_EQ(FindShapeTypeByCommand(command), nullptr) << command;
  for (const char* name : {"", "tunnel", "TESTKIND", "TestKind "}) EXPECT_EQ(FindShapeTypeByName(name), nullptr) << name;
}

TEST(ShapeTypeRegistry, AKindIsFoundByEachOfItsKeys) {
  CShapeType& first = FirstTestType();
  EXPECT_EQ(FindShapeTypeById(kTestId), &first);
  EXPECT_EQ(FindShapeTypeByCommand(kSpareCommand), &first);
  EXPECT_EQ(FindShapeTypeByCommand(kSharedCommand), &first);
  EXPECT_EQ(FindShapeTypeByName("TestKind"), &first);
  // Unset texts come from the first command; set ones stay.
  EXPECT_EQ(first.toolTextId, kSpareCommand);
  EXPECT_EQ(first.nameTextId, kSpareCommand);
  EXPECT_EQ(first.GetToolName(GetSpecList(1)), L"Straight Tunnel");
  CShapeType& second = SecondTestType();
  EXPECT_EQ(second.toolTextId, 2541);
  EXPECT_EQ(second.GetName(GetSpecList(5)), GetUiText(2536));
}

// Losing a shared key does not keep a kind out of the registry: the second kind stays reachable
// through 9002 and "testkind". The latter counts as a separate key because case matters.
TEST(ShapeTypeRegistry, AKeyRegisteredTwiceKeepsItsFirstKind) {
  CShapeType& first = FirstTestType();
  CShapeType& second = SecondTestType();
  EXPECT_EQ(FindShapeTypeById(kTestId), &first);
  EXPECT_EQ(FindShapeTypeByCommand(kSharedCommand), &first);
  EXPECT_EQ(FindShapeTypeByName("TestKind"), &first);
  EXPECT_EQ(FindShapeTypeByCommand(kSecondCommand), &second);
  EXPECT_EQ(FindShapeTypeByName("testkind"), &second);
}

// The prefix is the id in decimal, so kinds with the same id also share their stored settings. The
// name is formed even for a kind that has no choice to store.
TEST(ShapeTypeRegistry, SettingsValueNamesStartWithTheTypeId) {
  EXPECT_EQ(FirstTestType().GetKeyPrefix(), L"1000");
  EXPECT_EQ(FirstTestType().GetEditOnCreateKey(), L"1000EditOnCreate");
  EXPECT_EQ(AlwaysEditingTestType().GetEditOnCreateKey(), L"1010EditOnCreate");
}

// Nothing may be written under this test's subkey. Stored values survive the run, so a setter
// added here would make the next run read them in place of the defaults.
TEST_F(ShapeTypeSettings, WithNothingStoredEachKindTakesItsDefault) {
  EXPECT_FALSE(FirstTestType().GetEditOnCreate());
  EXPECT_TRUE(SecondTestType().GetEditOnCreate());
  EXPECT_TRUE(AlwaysEditingTestType().GetEditOnCreate());
  for (const CKindRow& row : Kinds()) {
    if (!row.registered) continue;
    EXPECT_EQ(FindShapeTypeById(row.id)->GetEditOnCreate(), row.editOnCreate) << row.kind;
  }
}

TEST_F(ShapeTypeSettings, TheChoiceIsStoredAsZeroOrOne) {
  CShapeType& first = FirstTestType();
  // Going true, false, true checks a change in each direction. The fallback of -1 tells a missing
  // value from a stored 0.
  for (bool edit : {true, false, true}) {
    first.SetEditOnCreate(edit);
    EXPECT_EQ(GetSettingInt(L"1000EditOnCreate", -1), edit ? 1 : 0);
    EXPECT_EQ(first.GetEditOnCreate(), edit);
    // The stored choice wins over the other kind's default.
    EXPECT_EQ(SecondTestType().GetEditOnCreate(), edit);
  }
  // Any nonzero number reads as true, not just the 1 that the setter writes.
  SetSettingInt(L"1000EditOnCreate", 7);
  EXPECT_TRUE(first.GetEditOnCreate());
}

TEST_F(ShapeTypeSettings, AKindWithoutTheChoiceNeverReadsOrWritesIt) {
  CShapeType& type = AlwaysEditingTestType();
  // Stored values outlive a test run, so a marker shows that nothing wrote.
  SetSettingInt(L"1010EditOnCreate", 5);
  type.SetEditOnCreate(false);
  EXPECT_EQ(GetSettingInt(L"1010EditOnCreate", -1), 5);
  SetSettingInt(L"1010EditOnCreate", 0);
  EXPECT_TRUE(type.GetEditOnCreate());
}

// InitNew has to come before StoreDialogValues, or a shape's starting values could overwrite those
// chosen in the tool dialog. With a null dialog the second step is left out and the shape keeps
// what InitNew gave it.
TEST(ShapeTypeFactory, ANewShapeIsSetUpThenInitialisedThenTakesTheToolValues) {
  CPlacement placement(120, -40, CAngle());
  placement.angle.Set(90);
  CShapeDlg toolDialog;
  std::unique_ptr<CShape> made(FirstTestType().NewShape(nullptr, placement, &toolDialog));
  auto* shape = static_cast<CTestShape*>(made.get());
  EXPECT_EQ(shape->type, &FirstTestType());
  EXPECT_EQ(shape->placement, placement);
  EXPECT_EQ(shape->diffState, kOrdinary);
  EXPECT_EQ(shape->calls, (std::vector<std::string>{"InitNew after Setup", "StoreDialogValues after Setup"}));
  EXPECT_EQ(shape->storedFrom, &toolDialog);

  std::unique_ptr<CShape> plain(FirstTestType().NewShape(nullptr, placement, nullptr));
  EXPECT_EQ(static_cast<CTestShape*>(plain.get())->calls, std::vector<std::string>{"InitNew after Setup"});
}

// The stream holds just the shape's own number, 4711; placement and overlay state come from the
// caller. InitNew must not appear in the log, as a read shape gets its fields from the stream.
TEST(ShapeTypeFactory, AReadShapeTakesItsOwnFieldsFromTheStream) {
  COutSerial out(16);
  int32_t stored = 4711;
  out.SerializeInt(&stored);
  for (bool overlay : {false, true}) {
    // A fresh reader for each pass, so both start at the beginning of the same data.
    CInSerial in(out.GetData());
    std::unique_ptr<CShape> made(FirstTestType().LoadShape(nullptr, CPlacement(5, 6, CAngle()), in, overlay));
    auto* shape = static_cast<CTestShape*>(made.get());
    EXPECT_EQ(shape->diffState, overlay ? kInOverlay : kOrdinary);
    EXPECT_EQ(shape->placement, CPlacement(5, 6, CAngle()));
    EXPECT_EQ(shape->calls, std::vector<std::string>{"Serialize after Setup"});
    EXPECT_EQ(shape->value, 4711);
  }
}

// The type name arrives as an argument, so the line holds only what follows it.
TEST(ShapeTypeFactory, AnOlderFormatShapeReadsTheRestOfItsLine) {
  std::istringstream line(" 77 more");
  std::unique_ptr<CShape> made(
      FirstTestType().LoadLegacyShape(nullptr, CPlacement(1, 2, CAngle()), L"TestKind", line));
  auto* shape = static_cast<CTestShape*>(made.get());
  EXPECT_EQ(shape->diffState, kOrdinary);
  EXPECT_EQ(shape->calls, std::vector<std::string>{"LoadLegacy after Setup"});
  EXPECT_EQ(shape->legacyName, L"TestKind");
  EXPECT_EQ(shape->value, 77);
}

namespace {
// Arguments of the latest factory call, kept for comparison only; it owns neither pointer.
struct CFactoryCall {
  CShapeType* type;
  CCourse* course;
  int32_t command;
};
CFactoryCall lastFactoryCall;
CShapeDlg madeDialog;

// Returns the same static dialog each time, so the test can recognise it by address and must not
// delete it.
CShapeDlg* RecordingFactory(CShapeType& type, CCourse* course, int32_t commandId) {
  lastFactoryCall = {&type, course, commandId};
  return &madeDialog;
}
}  // namespace

TEST(ShapeTypeFactory, DialogsComeFromTheInstalledFactoryAlone) {
  CShapeType& type = FirstTestType();
  // Holds only while no factory is installed. The installed factory is shared by the whole
  // process, so a test that sets one has to clear it again.
  EXPECT_EQ(type.CreateDialog(nullptr, kEditShapeCommand), nullptr);
  SetShapeDlgFactory(RecordingFactory);
  // Any distinct non-null address would do, since the test only checks that the pointer is passed
  // on unchanged.
  auto* course = reinterpret_cast<CCourse*>(&lastFactoryCall);  // never dereferenced
  EXPECT_EQ(type.CreateDialog(course, kSharedCommand), &madeDialog);
  EXPECT_EQ(lastFactoryCall.type, &type);
  EXPECT_EQ(lastFactoryCall.course, course);
  EXPECT_EQ(lastFactoryCall.command, kSharedCommand);
  // Restores the initial state for later tests and repeated runs. The checks above are non-fatal,
  // so this line is reached even when one fails; an ASSERT there could leave the factory
  // installed.
  SetShapeDlgFactory(nullptr);
  EXPECT_EQ(type.CreateDialog(course, kEditShapeCommand), nullptr);
}

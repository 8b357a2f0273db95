/*
 * Tests the dialogs for editable jumps, the tire jump, the long jump and weave poles. A test opens
 * a dialog directly with values set on it, or goes through EditShape, which carries values from a
 * shape to the dialog and back. Scripts act on controls by id inside the modal loop, and confirmed
 * values are then looked up in the settings under a prefix for the kind and rule set. Lengths are
 * kept at 120 units to the foot and 10 to the inch, so 2'6" is 300.
 */
#include "dialogs/jump_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/editable_jump.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/weave_poles.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace dialog_test;

// Serves as the default when a setting is read and as a marker written over old values, so a test
// can tell that OK wrote nothing.
constexpr int kAbsent = -7;

// Child ids, from 10 in creation order.
enum { kKindList = 11, kWithout = 12, kWith = 13, kWingInput = 14, kPostInput = 17 };
// Each enum belongs to one dialog and the ids overlap: 11 is the kind list in one and the custom
// width radio in another.
enum { kStandardWidth = 10, kCustomWidth = 11, kWidthInput = 12, kStandardTire = 14, kCustomTire = 15, kTireInput = 16 };
enum { kArrow = 10, kNoArrow = 11, kCustomLength = 13, kLengthInput = 14, kCustomPlanks = 17, kPlankInput = 18 };
enum { kPolesInput = 11, kSpacingInput = 14, kWeaveLine = 16 };

// The id must be that of an editable jump, because the result of the cast is dereferenced at once.
CEditableJumpType& Kind(int32_t typeId) { return *dynamic_cast<CEditableJumpType*>(FindShapeTypeById(typeId)); }

// The kinds the course's rule set offers, of those the list may hold.
int AllowedKinds(const CCourse& course) {
  int count = 0;
  // The order is that of the dialog's list as far as the tests rely on it: 200 is at position 0,
  // 260 at 1 and 150 at 2.
  for (int32_t typeId : {200, 260, 150, 20, 330, 210, 40, 230, 170}) count += course.specList->IsTypeAllowed(typeId);
  return count;
}

int CountEntries(HWND dialog) { return int(SendMessageW(Item(dialog, kKindList), CB_GETCOUNT, 0, 0)); }

// Opens the edit dialog of the shape, runs the script in it and, when it was
// confirmed, hands its values back to the shape.
int32_t EditShape(CCourse& course, CShape& shape, std::function<void(HWND)> script) {
  // The dialog comes from the shape's type at this moment; StoreDialog may give the shape another
  // type afterwards.
  std::unique_ptr<CShapeDlg> dialog(shape.type->CreateDialog(&course, kEditShapeCommand));
  shape.LoadDialog(*dialog);
  const int32_t result = RunDialog(*dialog, script);
  // Any result other than 1 leaves the shape as it was.
  if (result == 1) shape.StoreDialog(*dialog);
  return result;
}

// --- editable jumps ---------------------------------------------------------

using EditableJumpDlg = DialogTest;

TEST_F(EditableJumpDlg, ListsTheRuleSetsKindsAndAddsAnExcludedOneAtTheEnd) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);  // leaves out the spread jump (20)
  const int allowed = AllowedKinds(course);
  struct {
    int32_t typeId;
    // Kind 20 is not offered by this rule set, so it is appended: one entry more, chosen at index
    // allowed, the last one. The 200 row after it shows that the extra entry does not stay for
    // later dialogs.
    int entries, chosen;
  } const cases[] = {{260, allowed, 1}, {20, allowed + 1, allowed}, {200, allowed, 0}};
  for (const auto& c : cases) {
    CEditableJumpDlg dialog(&course, &Kind(c.typeId));
    int entries = 0, chosen = -1;
    std::wstring text;
    // The script presses nothing, so RunDialog cancels the dialog and the type must still be the
    // one it was opened with.
    RunDialog(dialog, [&](HWND window) {
      entries = CountEntries(window);
      chosen = int(SendMessageW(Item(window, kKindList), CB_GETCURSEL, 0, 0));
      text = ChosenText(window, kKindList);
      SaveShot(window, "editable_jump");
    });
    EXPECT_EQ(entries, c.entries) << c.typeId;
    EXPECT_EQ(chosen, c.chosen) << c.typeId;
    EXPECT_EQ(text, Kind(c.typeId).GetName(*course.specList));
    EXPECT_EQ(dialog.GetShapeType(), &Kind(c.typeId));
  }
}

TEST_F(EditableJumpDlg, ATripleJumpIsShownAndConfirmedAsTheExtendedSpreadJump) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  // Type 160 is the triple jump, which has no entry of its own in the list.
  std::unique_ptr<CShape> shape = NewShape(course, 160);
  std::wstring shown;
  int entries = 0;
  EXPECT_EQ(EditShape(course, *shape, [&](HWND window) {
              shown = ChosenText(window, kKindList);
              entries = CountEntries(window);
              PressOK(window);
            }),
            1);
  EXPECT_EQ(shown, Kind(330).GetName(*course.specList));
  // No entry is appended, unlike for an excluded kind, because 330 is already among the allowed
  // ones.
  EXPECT_EQ(entries, AllowedKinds(course));
  EXPECT_EQ(shape->type->typeId, 330);
}

TEST_F(EditableJumpDlg, ChoosingAnotherKindLoadsItsRememberedValuesAndTheJumpTakesIt) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  std::unique_ptr<CShape> shape = NewShape(course, 260);
  // The settings key is the type id, the rule set's name and the value's name, joined without
  // separators.
  const std::wstring doubleJump = L"150" + course.specList->GetName();
  SetSettingInt(doubleJump + L"Winged", 1);
  SetSettingInt(doubleJump + L"WingWidth", 300);
  SetSettingInt(doubleJump + L"PostWidth", 480);
  bool winged = false;
  std::wstring wing, post;
  EXPECT_EQ(EditShape(course, *shape, [&](HWND window) {
              // Position 2 is kind 150. Its remembered 300 and 480 must appear as 2'6" and 4' in
              // place of the values the shape came with.
              Choose(window, kKindList, 2);
              winged = IsChecked(window, kWith) && IsEnabled(window, kWingInput);
              wing = TextOf(window, kWingInput);
              post = TextOf(window, kPostInput);
              Type(window, kPostInput, L"5'");
              PressOK(window);
            }),
            1);
  EXPECT_TRUE(winged);
  EXPECT_EQ(wing, L"2'6\"");
  EXPECT_EQ(post, L"4'");
  // The shape object stays the same and only its type changes, so the pointer held by the test is
  // still good.
  auto* jump = static_cast<CEditableJump*>(shape.get());
  EXPECT_EQ(jump->type->typeId, 150);
  EXPECT_EQ(jump->postWidth, 600);
  EXPECT_EQ(jump->wingWidth, 300);
  EXPECT_EQ(GetSettingInt(doubleJump + L"PostWidth", 0), 600);
  // The new width is remembered for the confirmed kind alone; nothing is written for 260, which
  // the jump had before.
  EXPECT_EQ(GetSettingInt(L"260" + course.specList->GetName() + L"PostWidth", kAbsent), kAbsent);
}

TEST_F(EditableJumpDlg, WingsOffAndOnAgainRestoreTheLastWidth) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CEditableJumpDlg dialog(&course, &Kind(260));
  const std::wstring prefix = dialog.GetValuePrefix(true);
  // A width of 0 turns the wings off but does not replace the last real width, so 360 is still
  // shown as 3' in the disabled input.
  dialog.SetWingWidth(360);
  dialog.SetWingWidth(0);
  bool offChecked = false, offEnabled = true, onEnabled = false;
  std::wstring offText, onText;
  RunDialog(dialog, [&](HWND window) {
    offChecked = IsChecked(window, kWithout);
    offEnabled = IsEnabled(window, kWingInput);
    offText = TextOf(window, kWingInput);
    // Checking the radio enables the input again with the width it was showing, and OK stores that
    // 360.
    ClickItem(window, kWith);
    onEnabled = IsEnabled(window, kWingInput);
    onText = TextOf(window, kWingInput);
    PressOK(window);
  });
  EXPECT_TRUE(offChecked);
  EXPECT_FALSE(offEnabled);
  EXPECT_EQ(offText, L"3'");
  EXPECT_TRUE(onEnabled);
  EXPECT_EQ(onText, L"3'");
  EXPECT_EQ(dialog.GetWingWidth(), 360);
  EXPECT_EQ(GetSettingInt(prefix + L"Winged", 0), 1);
  EXPECT_EQ(GetSettingInt(prefix + L"WingWidth", 0), 360);
}

TEST_F(EditableJumpDlg, TheDisplayModeFixesTheWingWidth) {
  SetSettingInt(L"VelloranMode", 1);
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CEditableJumpDlg dialog(&course, &Kind(260));
  // Neither the remembered 500 nor the 360 set below may get through: the input shows 2',
  // disabled, and the width is 240. The kind is selected again after the setting is written, so
  // the 500 is there to be read.
  SetSettingInt(dialog.GetValuePrefix(true) + L"WingWidth", 500);
  dialog.SelectJumpType(Kind(260));
  dialog.SetWingWidth(360);
  bool checked = false, enabled = true;
  std::wstring text;
  RunDialog(dialog, [&](HWND window) {
    checked = IsChecked(window, kWith);
    enabled = IsEnabled(window, kWingInput);
    text = TextOf(window, kWingInput);
    PressOK(window);
  });
  EXPECT_TRUE(checked);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(text, L"2'");
  EXPECT_EQ(dialog.GetWingWidth(), 240);
}

TEST_F(EditableJumpDlg, AnInvalidWidthKeepsTheDialogOpenWithNothingWritten) {
  struct {
    // One input is too small and one too large: 2' is 240 for the posts and 70' is 8400 for a
    // wing.
    int input;
    const wchar_t* text;
  } const cases[] = {{kPostInput, L"2'"}, {kWingInput, L"70'"}};
  for (const auto& c : cases) {
    CCourse course(L"Test", L"");
    Prepare(course, 1);
    CEditableJumpDlg dialog(&course, &Kind(260));
    const std::wstring prefix = dialog.GetValuePrefix(true);
    // Turns the wings on, so the wing input takes part in the check.
    dialog.SetWingWidth(240);
    bool open = false;
    int written = 0;
    EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
                Type(window, c.input, c.text);
                PressOK(window);
                // Both are read before the script ends, since RunDialog then cancels the dialog
                // that is still open, which also gives the result 2.
                open = IsOpen(window);
                written = GetSettingInt(prefix + L"Winged", kAbsent);
              }),
              2);
    EXPECT_TRUE(open) << c.text;
    EXPECT_EQ(written, kAbsent);
    EXPECT_EQ(CDialogDriver::Messages().size(), 1u);
  }
}

// --- tire jump --------------------------------------------------------------

using TireJumpDlg = DialogTest;

TEST_F(TireJumpDlg, StandardSizesCheckTheirRadiosAndDisableTheInputs) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  struct {
    // The standard sizes are a width of 500 and a diameter of 240. Each is judged alone, so one
    // may be custom while the other keeps its radio.
    int32_t width, diameter;
    bool standardWidth, standardTire;
  } const cases[] = {{500, 240, true, true}, {600, 240, false, true}, {500, 300, true, false}};
  for (const auto& c : cases) {
    CTireJumpDlg dialog(&course);
    dialog.SetWidth(c.width);
    dialog.SetTireDiameter(c.diameter);
    bool standardWidth = false, standardTire = false, widthEnabled = true, tireEnabled = true;
    RunDialog(dialog, [&](HWND window) {
      standardWidth = IsChecked(window, kStandardWidth) && !IsChecked(window, kCustomWidth);
      standardTire = IsChecked(window, kStandardTire) && !IsChecked(window, kCustomTire);
      widthEnabled = IsEnabled(window, kWidthInput);
      tireEnabled = IsEnabled(window, kTireInput);
      SaveShot(window, "tire_jump");
    });
    EXPECT_EQ(standardWidth, c.standardWidth) << c.width << " " << c.diameter;
    EXPECT_EQ(standardTire, c.standardTire);
    // An input is enabled only while its custom radio is checked.
    EXPECT_EQ(widthEnabled, !c.standardWidth);
    EXPECT_EQ(tireEnabled, !c.standardTire);
  }
}

TEST_F(TireJumpDlg, OKChecksTheDiameterAgainstTheWidthBeforeWriting) {
  struct {
    // The diameter has to be less than the width. With 3', or 360, the standard 240 passes; a
    // width of 2' equals 240 and is refused. A 3' tire in a 3' jump is refused as well, while
    // 2'11", or 350, just fits.
    const wchar_t* width;
    const wchar_t* diameter;  // null: the standard one
    bool accepted;
    int32_t savedWidth, savedDiameter;
  } const cases[] = {
      {L"3'", nullptr, true, 360, 240},
      {L"2'", nullptr, false, kAbsent, kAbsent},
      {L"3'", L"3'", false, kAbsent, kAbsent},
      {L"3'", L"2'11\"", true, 360, 350},
  };
  for (const auto& c : cases) {
    CCourse course(L"Test", L"");
    Prepare(course, 1);
    CTireJumpDlg dialog(&course);
    const std::wstring prefix = dialog.GetValuePrefix(true);
    // The settings last for the whole test, so what an earlier row saved is overwritten before
    // this row runs.
    for (const wchar_t* key : {L"Width", L"TireDiam"}) SetSettingInt(prefix + key, kAbsent);
    bool open = false;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      ClickItem(window, kCustomWidth);
      Type(window, kWidthInput, c.width);
      if (c.diameter) {
        // The custom radio comes first because it enables the input that is typed into.
        ClickItem(window, kCustomTire);
        Type(window, kTireInput, c.diameter);
      }
      PressOK(window);
      open = IsOpen(window);
    });
    EXPECT_EQ(result, c.accepted ? 1 : 2) << c.width;
    EXPECT_EQ(open, !c.accepted);
    if (!c.accepted) {
      ASSERT_EQ(CDialogDriver::Messages().size(), 1u);
      EXPECT_EQ(CDialogDriver::Messages()[0], GetUiText(2571));
    }
    // A refusal must leave both keys at the marker, even the one whose own value was fine.
    EXPECT_EQ(GetSettingInt(prefix + L"Width", kAbsent), c.savedWidth);
    EXPECT_EQ(GetSettingInt(prefix + L"TireDiam", kAbsent), c.savedDiameter);
  }
}

// --- long jump --------------------------------------------------------------

using LongJumpDlg = DialogTest;

TEST_F(LongJumpDlg, TheLengthMustLeaveRoomForThePlanks) {
  struct {
    // The limit rises with the plank count. Four planks need 22", or 220, and 21" is refused; six
    // need 2'10", or 340, and 2'9" is refused. A single plank is accepted at 6".
    const wchar_t* length;
    const wchar_t* planks;  // null: the standard four
    bool accepted;
  } const cases[] = {
      {L"22\"", nullptr, true},
      {L"21\"", nullptr, false},
      {L"6\"", L"1", true},
      {L"2'10\"", L"6", true},
      {L"2'9\"", L"6", false},
  };
  for (const auto& c : cases) {
    CCourse course(L"Test", L"");
    Prepare(course, 1);
    CLongJumpDlg dialog(&course);
    const std::wstring prefix = dialog.GetValuePrefix(true);
    // Clears what the row before may have stored, so that the marker after a refusal can only mean
    // that nothing was written.
    for (const wchar_t* key : {L"Arrow", L"Length", L"Planks"}) SetSettingInt(prefix + key, kAbsent);
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      ClickItem(window, kNoArrow);
      ClickItem(window, kCustomLength);
      Type(window, kLengthInput, c.length);
      if (c.planks) {
        ClickItem(window, kCustomPlanks);
        Type(window, kPlankInput, c.planks);
      }
      PressOK(window);
    });
    EXPECT_EQ(result, c.accepted ? 1 : 2) << c.length;
    if (c.accepted) {
      EXPECT_FALSE(dialog.GetArrow());
      EXPECT_EQ(GetSettingInt(prefix + L"Arrow", kAbsent), 0);
      // Compares with the dialog's own values, so the typed text need not be converted here.
      EXPECT_EQ(GetSettingInt(prefix + L"Length", kAbsent), dialog.GetLength());
      EXPECT_EQ(GetSettingInt(prefix + L"Planks", kAbsent), dialog.GetPlankCount());
    } else {
      ASSERT_EQ(CDialogDriver::Messages().size(), 1u);
      EXPECT_EQ(CDialogDriver::Messages()[0], GetUiText(2566));
      EXPECT_EQ(GetSettingInt(prefix + L"Length", kAbsent), kAbsent);
    }
  }
}

TEST_F(LongJumpDlg, OpensWithTheRadiosOfItsValues) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CLongJumpDlg dialog(&course);
  dialog.SetArrow(false);
  // 480 is the standard length, so its input stays disabled, while 3 planks differ from the
  // standard four and open with the custom radio.
  dialog.SetLength(480);
  dialog.SetPlankCount(3);
  bool noArrow = false, lengthEnabled = true, planksEnabled = false;
  std::wstring planks;
  RunDialog(dialog, [&](HWND window) {
    noArrow = IsChecked(window, kNoArrow) && !IsChecked(window, kArrow);
    lengthEnabled = IsEnabled(window, kLengthInput);
    planksEnabled = IsEnabled(window, kPlankInput) && IsChecked(window, kCustomPlanks);
    planks = TextOf(window, kPlankInput);
    SaveShot(window, "long_jump");
  });
  EXPECT_TRUE(noArrow);
  EXPECT_FALSE(lengthEnabled);
  EXPECT_TRUE(planksEnabled);
  EXPECT_EQ(planks, L"3");
}

// --- weave poles ------------------------------------------------------------

using WeavePolesDlg = DialogTest;

TEST_F(WeavePolesDlg, StartsFromTheRuleSetAndRemembersWhatWasConfirmed) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CWeavePolesDlg dialog(&course);
  const std::wstring prefix = dialog.GetValuePrefix(true);
  std::wstring poles;
  bool ticked = true;
  RunDialog(dialog, [&](HWND window) {
    poles = TextOf(window, kPolesInput);
    ticked = IsChecked(window, kWeaveLine);
    SaveShot(window, "weave_poles");
    // Only the spacing is changed, so OK has to store the rule set's pole count along with the
    // 240.
    Type(window, kSpacingInput, L"2'");
    PressOK(window);
  });
  EXPECT_EQ(poles, std::to_wstring(course.specList->GetDefaultWeavePoleCount()));
  EXPECT_FALSE(ticked);
  EXPECT_EQ(GetSettingInt(prefix + L"Poles", kAbsent), course.specList->GetDefaultWeavePoleCount());
  EXPECT_EQ(GetSettingInt(prefix + L"Spacing", kAbsent), 240);
}

TEST_F(WeavePolesDlg, AnEditedWeaveTakesTheDialogsValuesAndAnInvalidCountIsRefused) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  std::unique_ptr<CShape> shape = NewShape(course, 370);
  // Borrowed from shape, which keeps ownership; both names refer to one object, so the values
  // stored by EditShape are read through it.
  auto* weave = static_cast<CWeavePoles*>(shape.get());
  weave->showWeaveLine = true;
  weave->spacing = 240;
  bool ticked = false, openAfterBadCount = false;
  EXPECT_EQ(EditShape(course, *shape, [&](HWND window) {
              ticked = IsChecked(window, kWeaveLine);
              // A count of 71 is refused and the dialog stays open, so the same script can correct
              // it to 6 and confirm.
              Type(window, kPolesInput, L"71");
              PressOK(window);
              openAfterBadCount = IsOpen(window);
              Type(window, kPolesInput, L"6");
              // The box was ticked from the shape, so one click clears it.
              ClickItem(window, kWeaveLine);
              PressOK(window);
            }),
            1);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(openAfterBadCount);
  EXPECT_EQ(weave->poleCount, 6);
  EXPECT_FALSE(weave->showWeaveLine);
}

}  // namespace

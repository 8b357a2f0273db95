/*
 * Drives the dog walk, A-frame, seesaw and crossover dialogs through their real windows. Each test
 * prepares a course for a rule set, builds a dialog on it and lets RunDialog call back with the
 * open window. The callback clicks, types and records control states, because those can be read
 * only while the window exists. The checks then compare these records, the dialog's getters and
 * the stored settings. Lengths are in tenths of an inch: "96 in" is stored as 960.
 */
#include "dialogs/contact_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/spec_list.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace dialog_test;

// The default handed to GetSettingInt; reading it back means that nothing was stored under that
// name.
constexpr int kAbsent = -7;
constexpr int32_t kCkc = 8;

using ContactDlg = DialogTest;

// A standard radio is chosen only when length and height both match. 960 by 480 takes its length
// from the second size and its height from the first, so it counts as custom, and only then are
// the two inputs enabled.
TEST_F(ContactDlg, DogWalkOffersEachStandardSizeOfTheRuleSet) {
  CCourse course(L"Test", L"");
  Prepare(course, kCkc);
  ASSERT_EQ(course.specList->GetDogWalkSizeCount(), 2);
  // Ids: the two standard radios, custom radio, length label, edit, arrows,
  // height label, edit, arrows.
  struct {
    int32_t length, height;  // 0: the new tool dialog's
    int checked;
  } const cases[] = {{0, 0, 10}, {1440, 480, 10}, {960, 360, 11}, {960, 480, 12}};
  for (const auto& c : cases) {
    CDogWalkDlg dialog(&course);
    if (c.length) {
      dialog.SetPlankLength(c.length);
      dialog.SetHeight(c.height);
    }
    int checked = 0;
    bool lengthEnabled = false, heightEnabled = false;
    std::string layout;
    RunDialog(dialog, [&](HWND window) {
      layout = Describe(window);
      for (int id : {10, 11, 12})
        if (IsChecked(window, id)) checked = id;
      lengthEnabled = IsEnabled(window, 14);
      heightEnabled = IsEnabled(window, 17);
      PressCancel(window);
    });
    EXPECT_EQ(checked, c.checked) << layout;
    EXPECT_EQ(lengthEnabled, c.checked == 12);
    EXPECT_EQ(heightEnabled, c.checked == 12);
  }
}

TEST_F(ContactDlg, ACustomAFrameApexMustBeBelowItsRamp) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  const int n = course.specList->GetAFrameSizeCount();
  // The standard radios take ids 10 to 10 + n - 1, so the custom radio and everything after it
  // move with the rule set's size count. The label, edit and arrows of the length come next, then
  // those of the height.
  const int custom = 10 + n, lengthInput = custom + 2, heightInput = custom + 5;
  struct {
    const wchar_t* height;
    bool accepted;
  } const cases[] = {{L"96 in", false}, {L"95 in", true}};
  for (const auto& c : cases) {
    CAFrameDlg dialog(&course);
    const std::wstring prefix = dialog.GetValuePrefix(true);
    bool openAfterOK = false;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      ClickItem(window, custom);
      Type(window, lengthInput, L"96 in");
      Type(window, heightInput, c.height);
      PressOK(window);
      // After an accepted OK the window may be gone or merely hidden, so both are tested. A
      // refused dialog is still open and is cancelled, which gives the result 2.
      openAfterOK = IsWindow(window) && IsWindowVisible(window);
      if (openAfterOK) PressCancel(window);
    });
    EXPECT_EQ(result, c.accepted ? 1 : 2);
    EXPECT_EQ(openAfterOK, !c.accepted);
    EXPECT_EQ(CDialogDriver::Messages(),
              c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{GetUiText(2554)});
    EXPECT_EQ(GetSettingInt(prefix + L"Height", kAbsent), c.accepted ? 950 : kAbsent);
    EXPECT_EQ(GetSettingInt(prefix + L"PlankLen", kAbsent), c.accepted ? 960 : kAbsent);
  }
}

// The first standard radio must be ticked on opening under all three rule sets, and the plank must
// measure 1440, which is 12 feet.
TEST_F(ContactDlg, SeeSawOffersTheSameStandardPlankEverywhere) {
  for (int32_t rules : {1, 5, kCkc}) {
    CCourse course(L"Test", L"");
    Prepare(course, rules);
    CSeeSawDlg dialog(&course);
    bool standard = false;
    RunDialog(dialog, [&](HWND window) {
      standard = IsChecked(window, 10);
      ClickItem(window, 14);  // flat
      PressOK(window);
    });
    EXPECT_TRUE(standard) << rules;
    EXPECT_EQ(dialog.GetPlankLength(), 1440);
    EXPECT_EQ(GetSettingInt(dialog.GetValuePrefix(true) + L"Flat", kAbsent), 1);
  }
}

TEST_F(ContactDlg, CrossoverOpensWithTheCustomPlatformAndStoresUnknownPlanksAsThree) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  // Stored before the dialog is built, so that the dialog finds it. The value 7 matches none of
  // the four plank radios, so none is ticked, and OK without a choice stores 3.
  SetSettingInt(L"70WhichPlanks", 7);
  CCrossoverDlg dialog(&course);
  // Being 20 units (2 inches) off the standard width makes the platform custom, and the width must
  // survive OK unchanged.
  dialog.SetPlatformWidth(course.specList->GetCrossoverPlatformWidth() + 20);
  std::vector<int> checkedPlanks;
  std::string layout;
  EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
              layout = Describe(window);
              for (int id : {11, 12, 13, 14})
                if (IsChecked(window, id)) checkedPlanks.push_back(id);
              PressOK(window);
            }),
            1);
  EXPECT_TRUE(checkedPlanks.empty()) << layout;
  EXPECT_EQ(dialog.GetWhichPlanks(), 3);
  EXPECT_EQ(dialog.GetPlatformWidth(), course.specList->GetCrossoverPlatformWidth() + 20);
  EXPECT_EQ(GetSettingInt(L"70WhichPlanks", kAbsent), 3);
  EXPECT_EQ(layout.find("(disabled)") != std::string::npos, true);
}

}  // namespace

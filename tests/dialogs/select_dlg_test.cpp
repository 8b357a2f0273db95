/*
 * Tests the small choice dialogs: the selection boxes, a zoom percentage, the class list, the
 * set-up choice and the features switch. In each test a callback works the open window, and the
 * result is read from the dialog object, the settings or the global mode once it has closed. The
 * set-up test depends on its order, because a choice confirmed with OK replaces the proposal for
 * later dialogs of the same rule set.
 */
#include "dialogs/select_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/spec_list.h"
#include "model/velloran_mode.h"
#include "tests/dialogs/dialog_fixture.h"

using namespace dialog_test;

namespace {
class ChoiceDialogs : public DialogTest {};

constexpr int kAkc = 1, kUkc = 5;
// The set-up dialog: its label, then the six choice radios.
constexpr int kFirstChoice = 11;
}  // namespace

// Eight boxes cover the nine categories 0 to 8, since the third box stands for two of them. The
// cases together click each box once.
TEST_F(ChoiceDialogs, EachSelectionBoxStandsForItsCategories) {
  const struct {
    std::set<int> boxes;  // 1 to 8, by position
    std::set<int32_t> categories;
  } cases[] = {
      {{3}, {3, 4}},  // obstacles and contact obstacles together
      {{1, 8}, {6, 0}},
      {{2, 4, 5, 6, 7}, {5, 2, 1, 8, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.boxes.begin());
    CSelectDlg dialog;
    bool allClear = true;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      if (c.boxes.size() == 1) SaveShot(window, "select");
      // Box positions count from 1 and the first box has id 10, hence 9 + box. A new dialog must
      // open with all of them clear, whatever the case before had ticked.
      for (int box = 1; box <= 8; ++box) allClear = allClear && !IsChecked(window, 9 + box);
      for (int box : c.boxes) ClickItem(window, 9 + box);
      PressOK(window);
    });
    EXPECT_TRUE(allClear);
    EXPECT_EQ(result, 1);
    // The range goes one past either end, so that -1 and 9, which belong to no box, are shown to
    // be unchecked.
    for (int32_t category = -1; category <= 9; ++category)
      EXPECT_EQ(dialog.IsCategoryChecked(category), c.categories.count(category) == 1) << category;
  }
}

TEST_F(ChoiceDialogs, AZoomOutsideItsRangeKeepsTheDialogOpen) {
  CZoomPercentDlg dialog(75);
  std::wstring shown;
  bool keptOpen = false;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    shown = TextOf(window, 11);
    Type(window, 11, L"500");
    PressOK(window);
    // Read between the two presses: the refused 500 must leave the window open and percent at 75.
    keptOpen = IsOpen(window) && dialog.percent == 75;
    Type(window, 11, L"150");
    PressOK(window);
  });
  EXPECT_EQ(shown, L"75");
  EXPECT_TRUE(keptOpen);
  // One message for the 500 and none for the 150.
  EXPECT_EQ(CDialogDriver::Messages().size(), 1u);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dialog.percent, 150);
}

TEST_F(ChoiceDialogs, TheClassListShowsAndGivesClassesOneToThree) {
  CUKCClassDlg dialog;
  dialog.SetUkcClass(2);
  std::wstring shown;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    shown = ChosenText(window, 11);
    // List entries count from 0 and classes from 1, so entry 2 is class 3.
    Choose(window, 11, 2);
    PressOK(window);
  });
  EXPECT_EQ(shown, GetUiText(2434));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dialog.GetUkcClass(), 3);
}

// For kAkc, an origin moved along x alone proposes choice 2, and the other origins tried propose
// 1. Once a choice is stored for the rule set, it takes the place of the proposal.
TEST_F(ChoiceDialogs, TheSetUpChoiceIsProposedAndRememberedPerRuleSet) {
  const struct {
    int ruleSet;
    int32_t originX, originY;
    int proposed;
  } cases[] = {
      {kAkc, 1, 0, 2},
      {kAkc, 0, 1, 1},
      {kAkc, 1, 1, 1},
      {kUkc, 1, 0, 0},  // no baseline by default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ruleSet * 100 + c.originX * 10 + c.originY);
    CCourse course(L"c", L"");
    course.specList = &GetSpecList(c.ruleSet);
    course.DisplayOriginX = c.originX;
    course.DisplayOriginY = c.originY;
    CSetUpDlg dialog(course);
    // Stays -1 if no radio is ticked, which matches none of the cases.
    int ticked = -1;
    // No button is pressed, so nothing is stored. An OK here would turn the next case's proposal
    // into a remembered choice.
    RunDialog(dialog, [&](HWND window) {
      for (int choice = 0; choice < 6; ++choice)
        if (IsChecked(window, kFirstChoice + choice)) ticked = choice;
    });
    EXPECT_EQ(ticked, c.proposed);
  }

  CCourse akc(L"akc", L"");
  akc.specList = &GetSpecList(kAkc);
  CSetUpDlg first(akc);
  EXPECT_EQ(first.ruleSetName, L"AKC");
  EXPECT_EQ(RunDialog(first, [&](HWND window) {
              SaveShot(window, "setup");
              ClickItem(window, kFirstChoice + 4);
              PressOK(window);
            }),
            1);
  EXPECT_EQ(first.GetOptions().choice, 4);
  // The setting's name is the rule set's name followed by SetUp, which keeps the choices of the
  // rule sets apart.
  EXPECT_EQ(GetSettingInt(L"AKCSetUp", -1), 4);

  // The UKC course keeps its own choice; the AKC one opens with the stored one.
  CCourse ukc(L"ukc", L"");
  ukc.specList = &GetSpecList(kUkc);
  SetSettingInt(L"UKCSetUp", 9);  // not a choice: the first radio
  for (CCourse* course : {&akc, &ukc}) {
    CSetUpDlg again(*course);
    // OK without touching the radios, so the choice reported is the one the dialog opened with.
    RunDialog(again, [](HWND window) { PressOK(window); });
    EXPECT_EQ(again.GetOptions().choice, course == &akc ? 4 : 0);
  }
  // Pressing OK also replaces the unusable 9 with the 0 that was shown.
  EXPECT_EQ(GetSettingInt(L"UKCSetUp", -1), 0);
}

TEST_F(ChoiceDialogs, TheFeaturesDialogSwitchesTheModeForWhatFollows) {
  EXPECT_FALSE(IsVelloranMode());
  // One click per pass: the first turns the mode on. The second pass gets it off with the same
  // click, so its dialog must have opened with the box ticked. This order also leaves the mode
  // off, as it was found.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    CVelloranFeaturesDlg dialog;
    std::vector<CChild> children;
    std::wstring title;
    const int32_t result = RunDialog(dialog, [&](HWND window) {
      if (on) SaveShot(window, "features");
      // Gathered while the window is open, because the checks run after it has closed.
      children = ChildrenOf(window);
      title = GetWindowString(window);
      ClickItem(window, 10);
      PressOK(window);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(IsVelloranMode(), on);
    EXPECT_EQ(title, L"Velloran features");
    // Stops the test on a wrong count, since the children are indexed below.
    ASSERT_EQ(children.size(), 3u);  // the box, OK and Cancel
    std::wstring caption = children[0].text;
    // Drops the ampersand that marks the keyboard shortcut, so the check does not depend on which
    // letter has it.
    caption.erase(std::remove(caption.begin(), caption.end(), L'&'), caption.end());
    EXPECT_EQ(caption, L"Velloran mode");
    // The buttons stand in a row under the box.
    EXPECT_GE(children[1].rect.top, children[0].rect.bottom);
    EXPECT_EQ(children[1].rect.top, children[2].rect.top);
  }
}

/*
 * Checks the scale, name and pose inputs of the dog and handler figure dialogs. Settings or values
 * are put in place first, a script reads and changes the controls in the modal loop, and the
 * dialog object and the settings are compared afterwards. The keys start with the shape type's id,
 * 80 or 130.
 */
#include "dialogs/figure_dlg.h"

#include <gtest/gtest.h>

#include "core/ui_text.h"
#include "model/figure_shape.h"
#include "tests/dialogs/annotation_fixture.h"

namespace {

using namespace dialog_test;

// The ids belong to two different dialogs, so 11 is the scale in one and the name in the other.
constexpr int kDogScale = 11;
constexpr int kHumanName = 11;
constexpr int kLeftArm = 13;
constexpr int kHumanScale = 17;

HWND OkButton(HWND dialog) {
  for (const CChild& child : ChildrenOf(dialog))
    if (child.text == GetUiText(2014)) return child.window;
  return nullptr;
}

using FigureDlg = AnnotationDialogTest;

TEST_F(FigureDlg, OKIsOfferedOnlyForATypedScaleWithinRange) {
  // Both limits, 50 and 1000, are accepted and their outer neighbours are not; trailing letters
  // and an empty input also disable OK.
  const struct {
    const wchar_t* typed;
    bool enabled;
  } cases[] = {{L"49", false}, {L"50", true}, {L"1000", true}, {L"1001", false}, {L"12x", false}, {L"", false}};
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  CDogShapeDlg dialog(&course);
  std::vector<bool> enabled;
  RunDialog(dialog, [&](HWND window) {
    for (const auto& c : cases) {
      Type(window, kDogScale, c.typed);
      enabled.push_back(IsWindowEnabled(OkButton(window)) != FALSE);
    }
    // Ends on a valid scale, so that OK closes the dialog and 250 is stored.
    Type(window, kDogScale, L"250");
    PressOK(window);
  });
  ASSERT_EQ(enabled.size(), std::size(cases));
  for (size_t i = 0; i < enabled.size(); ++i) EXPECT_EQ(enabled[i], cases[i].enabled) << i;
  EXPECT_EQ(dialog.GetScale(), 250);
  EXPECT_EQ(Setting(L"80Scale"), 250);
}

TEST_F(FigureDlg, AScaleOutOfRangeFromTheSettingsClosesUnwrittenAndIsKept) {
  SetSettingInt(L"130Scale", 2000);
  SetSettingString(L"130AKCLabel", L"Ann");
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  CHumanShapeDlg dialog(&course);
  bool okEnabled = false;
  std::wstring shown, name;
  EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
              okEnabled = IsWindowEnabled(OkButton(window)) != FALSE;
              shown = TextOf(window, kHumanScale);
              name = TextOf(window, kHumanName);
              // Changes a value on purpose: had OK written the settings, the arm's key would exist
              // afterwards.
              Choose(window, kLeftArm, 0);
              PressOK(window);
            }),
            1);
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(shown, L"2000");
  EXPECT_EQ(name, L"Ann");
  EXPECT_EQ(dialog.GetScale(), 2000);
  EXPECT_EQ(Setting(L"130Scale"), 2000);   // as it was
  EXPECT_EQ(Setting(L"130LeftArm"), kAbsent);
}

TEST_F(FigureDlg, TheHandlerFigureRemembersItsValuesPerRuleSet) {
  CCourse course(L"Test", L"");
  Prepare(course, kUkc);
  CHumanShapeDlg dialog(&course);
  // The values are label, left arm, right arm and scale. Pose 9 is not in the list and comes back
  // as 2.
  ShapeDlgValueAccess<CHumanShape::CDlgValues>().put(dialog, CHumanShape::CDlgValues{L"Bo", 9, 0, 150});
  RunDialog(dialog, [&](HWND window) { PressOK(window); });
  // Only the label's key carries the rule set; the arms and the scale share one key across rule
  // sets.
  EXPECT_EQ(GetSettingString(L"130UKCLabel", L"-"), L"Bo");
  EXPECT_EQ(GetSettingString(L"130AKCLabel", L"-"), L"-");
  EXPECT_EQ(Setting(L"130LeftArm"), 2);  // an unknown pose shows the nearest
  EXPECT_EQ(Setting(L"130RightArm"), 0);
  EXPECT_EQ(Setting(L"130Scale"), 150);
}

TEST_F(FigureDlg, ThePublisherModeFixesTheScale) {
  SetSettingInt(L"VelloranMode", 1);
  // A remembered 300 has to give way to the fixed 120, both on show and in the setting that OK
  // writes.
  SetSettingInt(L"80Scale", 300);
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  CDogShapeDlg dialog(&course);
  std::wstring shown;
  bool inputEnabled = true;
  RunDialog(dialog, [&](HWND window) {
    shown = TextOf(window, kDogScale);
    inputEnabled = IsEnabled(window, kDogScale);
    PressOK(window);
  });
  EXPECT_EQ(shown, L"120");
  EXPECT_FALSE(inputEnabled);
  EXPECT_EQ(Setting(L"80Scale"), 120);
}

}  // namespace

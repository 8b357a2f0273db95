/*
 * Drives the zoom commands of a course window and checks the zoom, the scale mode, the menu item
 * states and the stored settings they leave behind. The tests work directly on the window: they
 * set a starting zoom, call a command or update handler, then read the results back. Scale and
 * percent are inverse, with 153600 divided by one giving the other, so a larger scale means a
 * smaller picture. Stepping, fitting and the percent dialog share the ZoomStyle setting, while
 * ZoomPercent belongs to the fixed zoom alone.
 */
#include <gtest/gtest.h>

#include "app/course_window.h"
#include "core/settings.h"
#include "tests/app/course_window_commands_fixture.h"
#include "tests/app/recording_command.h"
#include "toolkit/panel_geometry.h"

namespace {

using namespace course_window_test;

// The expected scale is 153600 / percent to the nearest whole number. Only 33 does not divide
// evenly: 153600 / 33 is 4654.5..., which must give 4655.
TEST(ScaleForZoomPercent, GivesTheCourseUnitsPerInchOfEveryStep) {
  const struct {
    int32_t percent, scale;
  } cases[] = {{25, 6144}, {33, 4655}, {50, 3072}, {75, 2048}, {100, 1536},
               {150, 1024}, {200, 768}, {300, 512}, {400, 384}};
  for (const auto& c : cases) EXPECT_EQ(ScaleForZoomPercent(c.percent), c.scale) << c.percent;
}

class Zoom : public CourseWindowTest {};

// At the ends of the table a step stays where it is, 400 in and 25 out, but must still leave the
// fixed zoom style in the settings.
TEST_F(Zoom, StepsThroughTheTableAndSeedsTheSettings) {
  CCourseWindow* window = OpenFilled(L"Zoom");
  const struct {
    int32_t from;
    bool in;
    int32_t to;
  } cases[] = {
      {100, true, 150}, {33, true, 50},   {25, true, 33},    {300, true, 400}, {400, true, 400},
      {100, false, 75}, {25, false, 25},  {400, false, 300}, {33, false, 25},  {50, false, 33},
  };
  for (const auto& c : cases) {
    window->SetZoom(ScaleForZoomPercent(c.from));
    // The fixed zoom has to give back the exact percent. For 33 the scale is 4655, and a plain
    // truncating 153600 / 4655 would give 32.
    ASSERT_EQ(window->GetZoomPercent(), c.from);
    // Overwritten after SetZoom and before the command, so the 3 read below can only come from the
    // command itself, even when the percent does not move.
    SetSettingInt(L"ZoomStyle", -1);
    if (c.in)
      window->OnZoomIn(2162);
    else
      window->OnZoomOut(2164);
    EXPECT_EQ(window->GetZoomPercent(), c.to) << c.from << (c.in ? " in" : " out");
    EXPECT_EQ(window->GetScaleMode(), kScaleFixedZoom);
    EXPECT_EQ(GetSettingInt(L"ZoomStyle", -1), 3);
    EXPECT_EQ(GetSettingInt(L"ZoomPercent", -1), c.to);
  }
}

TEST_F(Zoom, GreysZoomInAtTheLargestStepAndZoomOutAtTheSmallest) {
  CCourseWindow* window = OpenFilled(L"Zoom");
  // Both objects serve every case in turn, so going from 400 to 300 also shows that an update
  // enables a greyed item again.
  CStateCommand in(2162), out(2164);
  const struct {
    int32_t percent;
    bool inEnabled, outEnabled;
  } cases[] = {{400, false, true}, {300, true, true}, {100, true, true}, {25, true, false}};
  for (const auto& c : cases) {
    window->SetZoom(ScaleForZoomPercent(c.percent));
    window->UpdateZoomIn(&in);
    window->UpdateZoomOut(&out);
    EXPECT_EQ(in.IsEnabled(), c.inEnabled) << c.percent;
    EXPECT_EQ(out.IsEnabled(), c.outEnabled) << c.percent;
  }
}

TEST_F(Zoom, FitModesWriteTheirStyleAndTickTheirItem) {
  CCourseWindow* window = OpenFilled(L"Zoom");
  CStateCommand all(2166), width(2168), height(2170), percent(2172);
  // The loop hands the same id, 2166, to all three handlers, so the resulting mode has to follow
  // from the handler called and not from the id.
  const struct {
    void (CCourseWindow::*command)(CLS::Id);
    int32_t mode;
  } cases[] = {{&CCourseWindow::OnZoomFitAll, 0}, {&CCourseWindow::OnZoomFitWidth, 1},
               {&CCourseWindow::OnZoomFitHeight, 2}};
  for (const auto& c : cases) {
    // Each fit starts from the fixed zoom, not from the previous case's fit mode.
    window->SetZoom(ScaleForZoomPercent(100));
    // 77 is neither a table step nor the zoom just set, so any write by the fit command would
    // show.
    SetSettingInt(L"ZoomPercent", 77);
    (window->*c.command)(2166);
    EXPECT_EQ(window->GetScaleMode(), c.mode);
    EXPECT_EQ(GetSettingInt(L"ZoomStyle", -1), c.mode);
    // Only the fixed zoom has a percent to remember.
    EXPECT_EQ(GetSettingInt(L"ZoomPercent", -1), 77);
    window->UpdateZoomFitAll(&all);
    window->UpdateZoomFitWidth(&width);
    window->UpdateZoomFitHeight(&height);
    window->UpdateZoomPercent(&percent);
    EXPECT_EQ(all.IsChecked(), c.mode == 0);
    EXPECT_EQ(width.IsChecked(), c.mode == 1);
    EXPECT_EQ(height.IsChecked(), c.mode == 2);
    EXPECT_FALSE(percent.IsChecked());
    EXPECT_TRUE(all.IsEnabled() && width.IsEnabled() && height.IsEnabled() && percent.IsEnabled());
    // The percent item names what the fitted view shows.
    EXPECT_EQ(percent.GetText(), FormatUiText1(2172, std::to_wstring(window->GetZoomPercent())));
  }
}

// Zooming in from a fitted view skips a step that is hardly larger than what is shown: the next
// step must exceed shown * 11 / 10 in whole numbers. From 90 the limit is 99 and the step is 100;
// from 91 the limit is 100, so the step is 150.
TEST_F(Zoom, FromAFittedViewStepsFromThePercentItShows) {
  CCourseWindow* window = OpenFilled(L"Zoom");
  window->OnZoomFitAll(2166);
  const int32_t shown = window->GetZoomPercent();
  // Truncated in the fit modes: the scale the fit chose, not a table step.
  EXPECT_EQ(shown, 153600 / window->GetZoom());
  window->OnZoomIn(2162);
  // Stays 400 when no step passes the limit, as from 380, where the limit is 418.
  int32_t expected = 400;
  for (int32_t step : {25, 33, 50, 75, 100, 150, 200, 300, 400})
    if (step > shown * 11 / 10) {
      expected = step;
      break;
    }
  EXPECT_EQ(window->GetZoomPercent(), expected) << "from " << shown;
}

TEST_F(Zoom, PercentItemTicksInTheFixedZoom) {
  CCourseWindow* window = OpenFilled(L"Zoom");
  CStateCommand percent(2172);
  window->SetZoom(ScaleForZoomPercent(150));
  window->UpdateZoomPercent(&percent);
  EXPECT_TRUE(percent.IsChecked());
  EXPECT_EQ(percent.GetText(), FormatUiText1(2172, L"150"));
}

}  // namespace

namespace {

using namespace course_window_test;

TEST_F(Zoom, ThePercentDialogStartsAtTheShownPercentAndSetsTheChosenOne) {
  CCourseWindow* window = OpenFilled(L"Zoom");
  window->SetZoom(ScaleForZoomPercent(150));
  std::wstring shown;
  {
    // The steps are in place before the command opens the dialog, and the callback fills the
    // captured string that is compared after the command returns.
    CDialogSteps steps({[&](HWND dialog) {
      for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[32] = {}, text[32] = {};
        GetClassNameW(child, kind, 32);
        // lstrcmpiW returns nonzero for different names, so every child except an edit control is
        // skipped.
        if (lstrcmpiW(kind, L"Edit")) continue;
        GetWindowTextW(child, text, 32);
        shown = text;
        SetWindowTextW(child, L"225");
      }
      // Posted, not sent, so the callback finishes before the dialog handles OK and closes.
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }});
    window->OnZoomPercent(2172);
  }
  EXPECT_EQ(shown, L"150");
  // 225 lies between the table steps 200 and 300, so the dialog's percent must be taken as typed
  // and not moved to a step.
  EXPECT_EQ(window->GetZoomPercent(), 225);
  EXPECT_EQ(window->GetZoom(), ScaleForZoomPercent(225));
  EXPECT_EQ(GetSettingInt(L"ZoomStyle", -1), 3);
  EXPECT_EQ(GetSettingInt(L"ZoomPercent", -1), 225);

  // Cancel keeps the zoom and the settings.
  {
    CDialogSteps steps({CDialogSteps::Press(IDCANCEL)});
    window->OnZoomPercent(2172);
  }
  EXPECT_EQ(window->GetZoomPercent(), 225);
}

}  // namespace

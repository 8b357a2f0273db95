/*
 * Runs the course comparison through the window's own handlers. OnDiff opens a dialog, a
 * CDialogSteps step makes the choice inside it, and the result is read from the course's
 * overlayShapes. The steps have to be set up before OnDiff, which returns only after its dialog
 * has closed. The course compared with belongs to a second open window, so each dialog test opens
 * two. UpdateDiff needs no dialog and is checked through the state it leaves in a command object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/course_window.h"
#include "core/color_palette.h"
#include "core/dib_graphics.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/app/course_window_commands_fixture.h"
#include "tests/app/recording_command.h"

namespace {

using namespace course_window_test;

class Comparison : public CourseWindowTest {};

TEST_F(Comparison, TheCommandIsGreyedWithNoOtherCourseAndNoOverlay) {
  CCourseWindow* window = OpenFilled(L"Alone", 4);
  CStateCommand diff(2156);
  window->UpdateDiff(&diff);
  EXPECT_FALSE(diff.IsEnabled());
  EXPECT_FALSE(diff.IsChecked());

  CCourseWindow* other = OpenFilled(L"Other", 3);
  window->UpdateDiff(&diff);
  EXPECT_TRUE(diff.IsEnabled());
  EXPECT_FALSE(diff.IsChecked());

  // An overlay keeps it enabled and ticked once the other course is gone.
  window->GetCourse().SetDiffOverlay(other->GetCourse(), false, false);
  // Forget has to follow Destroy: TearDown calls GetHandle on each pointer still in windows_, and
  // this one is no longer valid. Forget itself only compares the pointer.
  other->Destroy();
  Forget(other);
  window->UpdateDiff(&diff);
  EXPECT_TRUE(diff.IsEnabled());
  EXPECT_TRUE(diff.IsChecked());
}

// The dialog's buttons without a caption, in creation order: the compare
// radio first.
HWND CompareRadio(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[32] = {}, text[64] = {};
    GetClassNameW(child, kind, 32);
    GetWindowTextW(child, text, 64);
    if (!lstrcmpiW(kind, L"Button") && !text[0]) return child;
  }
  return nullptr;
}

TEST_F(Comparison, OkLaysTheOtherCoursesObstaclesOverThisOneAndNoneRemovesThem) {
  CCourseWindow* other = OpenFilled(L"Other", 10);
  // The other course's jumps shifted, so that the comparison shows.
  for (CShape* shape : other->GetCourse().shapes) {
    // Both courses are filled with the same arguments, so the shift is what sets them apart.
    // Writing placement directly leaves the bounds behind until UpdateBounds.
    shape->placement.x += 700;
    shape->placement.y += 400;
    shape->UpdateBounds();
  }
  CCourseWindow* window = OpenFilled(L"This", 10);
  CCourse& course = window->GetCourse();
  const std::string before = CourseText(course, false);
  {
    CDialogSteps steps({[](HWND dialog) {
      // The click is sent, so the radio is set before the next line runs; OK is posted, so the
      // dialog ends after this step has returned.
      SendMessageW(CompareRadio(dialog), BM_CLICK, 0, 0);
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }});
    window->OnDiff(2156);
    EXPECT_EQ(CDialogSteps::Texts().size(), 1u);
  }
  ASSERT_FALSE(course.overlayShapes.empty());
  // No undo step: the comparison is not an edit of the course.
  EXPECT_FALSE(course.IsModified());
  // Both courses were filled with a count of 10, so equal sizes show that the overlay is kept
  // apart from the course's own shapes.
  EXPECT_EQ(course.shapes.size(), other->GetCourse().shapes.size());

  // A picture of the overlay, for a look.
  if (const char* folder = std::getenv("ZANDREL_DIALOG_SHOTS")) {
    CDIBGraphics picture(976, 826, GetPalette());
    DrawCourseFitted(picture, course, false);
    picture.SaveBmp(std::wstring(folder, folder + std::strlen(folder)) + L"\\diff_overlay_course.bmp");
  }

  {
    CDialogSteps steps({[](HWND dialog) {
      for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[128] = {};
        GetWindowTextW(child, text, 128);
        std::wstring caption(text);
        // A caption can hold an ampersand that marks its access key: "A&bc" is compared as "Abc".
        caption.erase(std::remove(caption.begin(), caption.end(), L'&'), caption.end());
        if (caption == GetUiText(2282)) SendMessageW(child, BM_CLICK, 0, 0);
      }
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }});
    window->OnDiff(2156);
  }
  EXPECT_TRUE(course.overlayShapes.empty());
  EXPECT_EQ(CourseText(course, false), before);
}

TEST_F(Comparison, CancelChangesNothing) {
  OpenFilled(L"Other", 3);
  CCourseWindow* window = OpenFilled(L"This", 3);
  {
    CDialogSteps steps({[](HWND dialog) {
      // The choice is made before cancelling, so this shows that a click alone lays no overlay.
      SendMessageW(CompareRadio(dialog), BM_CLICK, 0, 0);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    window->OnDiff(2156);
  }
  EXPECT_TRUE(window->GetCourse().overlayShapes.empty());
}

}  // namespace

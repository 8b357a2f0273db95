/*
 * Drives the course comparison dialog from inside its modal loop and checks what it leaves on the
 * course and in the settings. The fixture fills three courses; a test builds CDiffDlg from the
 * edited course and the others in window order, and RunDialog hands the window to a script. The
 * scripts find controls by caption, class or creation order instead of fixed ids. The overlay, the
 * colour and the settings are read once RunDialog has returned, because they depend on how the
 * dialog was closed.
 */
#include "dialogs/diff_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/course_builder.h"

namespace {

using namespace dialog_test;
using course_window_test::FillCourse;

// Category values as GetCategory returns them. The overlay checks compare counts per category and
// do not match single shapes.
constexpr int32_t kObstacles = 3, kContacts = 4, kNumbers = 6;

int32_t CountCategory(const CShapeSet& shapes, int32_t category) {
  int32_t count = 0;
  // The comparison gives 0 or 1, so adding it counts the matches; an empty set gives 0.
  for (CShape* shape : shapes) count += shape->GetCategory() == category;
  return count;
}
// Contacts have a category of their own, so both are added up.
int32_t CountObstacles(const CShapeSet& shapes) {
  return CountCategory(shapes, kObstacles) + CountCategory(shapes, kContacts);
}

// By its caption without the access key's mark.
HWND FindByText(HWND dialog, const std::wstring& text) {
  // The first match wins. The wanted text is compared as given, so it must hold no ampersand
  // itself. Null means that no child has the caption, which the tests use to show that a choice is
  // not offered.
  for (const CChild& child : ChildrenOf(dialog)) {
    std::wstring caption = child.text;
    caption.erase(std::remove(caption.begin(), caption.end(), L'&'), caption.end());
    if (caption == text) return child.window;
  }
  return nullptr;
}
// The buttons without a caption in creation order: the compare radio (when
// shown), then the coloured radio.
std::vector<HWND> Uncaptioned(HWND dialog) {
  std::vector<HWND> found;
  // lstrcmpiW gives 0 for equal names whatever their case. With another course to compare with,
  // index 0 is the compare radio and index 1 the coloured one; without, the coloured one is at
  // index 0.
  for (const CChild& child : ChildrenOf(dialog))
    if (child.text.empty() && !lstrcmpiW(child.className.c_str(), L"Button")) found.push_back(child.window);
  return found;
}
HWND CourseList(HWND dialog) {
  // Null tells a test that the dialog has no course list.
  for (const CChild& child : ChildrenOf(dialog))
    if (!lstrcmpiW(child.className.c_str(), L"ComboBox")) return child.window;
  return nullptr;
}
std::vector<std::wstring> Entries(HWND list) {
  std::vector<std::wstring> entries;
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes, so the buffer is
    // one longer and is cut again below: Zeta takes 5 characters and ends with 4.
    std::wstring text(size_t(SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, WPARAM(i), LPARAM(&text[0]));
    text.resize(text.size() - 1);
    entries.push_back(text);
  }
  return entries;
}
// Takes the button itself, where the fixture's IsChecked takes an id. A null handle reads as
// unchecked, since the failed send returns 0.
bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void ChooseEntry(HWND dialog, HWND list, int position) {
  // CB_SETCURSEL sends no notification, so the dialog learns of the choice from the CBN_SELCHANGE
  // that follows. The selection has to come first for the handler to find it.
  SendMessageW(list, CB_SETCURSEL, WPARAM(position), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE), LPARAM(list));
}

// The framework builds a new fixture object for each test, so an overlay or a colour set on a
// course in one test is gone in the next.
class DiffDlg : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    FillCourse(course, 1, 14400, 12000, 4);
    // Zeta comes first in window order, Alpha first in the sorted list.
    FillCourse(zeta, 1, 14400, 12000, 3);
    FillCourse(alpha, 1, 14400, 12000, 7);
  }

  CCourse course{L"This", L""};
  CCourse zeta{L"Zeta", L""};
  CCourse alpha{L"Alpha", L""};
};

TEST_F(DiffDlg, WithNoOverlayAndNoOtherCourseOnlyTheNoneChoiceShows) {
  // Starts out coloured, so that a confirmed None can be seen to leave OldColored alone.
  course.SetOldColored(true);
  CDiffDlg dialog(course, {});
  EXPECT_EQ(RunDialog(dialog,
                      [](HWND window) {
                        SaveShot(window, "diff_alone");
                        EXPECT_NE(FindByText(window, GetUiText(2282)), nullptr);
                        EXPECT_TRUE(Checked(FindByText(window, GetUiText(2282))));
                        // Text 2283 is the choice to keep an overlay, and this course has none.
                        EXPECT_EQ(FindByText(window, GetUiText(2283)), nullptr);
                        EXPECT_EQ(CourseList(window), nullptr);
                        // Only the coloured radio is left without a caption.
                        EXPECT_EQ(Uncaptioned(window).size(), 1u);
                        PressOK(window);
                      }),
            1);
  EXPECT_TRUE(course.overlayShapes.empty());
  EXPECT_TRUE(course.OldColored);
}

TEST_F(DiffDlg, ListsTheOtherCoursesSortedAndComparesWithTheShownEntry) {
  CDiffDlg dialog(course, {&zeta, &alpha});
  EXPECT_EQ(RunDialog(dialog,
                      [](HWND window) {
                        SaveShot(window, "diff_others");
                        const HWND list = CourseList(window);
                        // A failed ASSERT leaves only the script. RunDialog then cancels the open
                        // dialog, so the test ends with a result other than 1 and does not hang.
                        ASSERT_NE(list, nullptr);
                        EXPECT_EQ(Entries(list), (std::vector<std::wstring>{L"Alpha", L"Zeta"}));
                        // The list is enabled only while the compare radio is checked; the clicks
                        // go there, back to None and there again.
                        EXPECT_FALSE(IsWindowEnabled(list));
                        EXPECT_EQ(FindByText(window, GetUiText(2283)), nullptr);
                        const HWND compare = Uncaptioned(window).at(0);
                        Click(compare);
                        EXPECT_TRUE(IsWindowEnabled(list));
                        Click(FindByText(window, GetUiText(2282)));
                        EXPECT_FALSE(IsWindowEnabled(list));
                        Click(compare);
                        PressOK(window);
                      }),
            1);
  // The entry the list showed, not the first course in window order.
  EXPECT_EQ(CountObstacles(course.overlayShapes), CountObstacles(alpha.shapes));
  // The numbers box starts unticked with the test's own empty settings and is not clicked, so no
  // numbers are overlaid.
  EXPECT_EQ(CountCategory(course.overlayShapes, kNumbers), 0);
}

TEST_F(DiffDlg, ComparesWithThePickedEntryWithNumbersAndRemembersTheBoxes) {
  CDiffDlg dialog(course, {&zeta, &alpha});
  RunDialog(dialog, [](HWND window) {
    Click(Uncaptioned(window).at(0));
    // Position 1 of the sorted list is Zeta; an untouched list would give Alpha.
    ChooseEntry(window, CourseList(window), 1);
    Click(FindByText(window, GetUiText(2286)));
    PressOK(window);
  });
  EXPECT_EQ(CountObstacles(course.overlayShapes), CountObstacles(zeta.shapes));
  EXPECT_EQ(CountCategory(course.overlayShapes, kNumbers), CountCategory(zeta.shapes, kNumbers));
  // The default of -1 tells a stored 0 from a missing setting, so the unticked box is seen to be
  // written too.
  EXPECT_EQ(GetSettingInt(L"DiffObsNums", -1), 1);
  EXPECT_EQ(GetSettingInt(L"DiffLines", -1), 0);

  // The next dialog starts from them.
  CDiffDlg next(course, {&zeta});
  RunDialog(next, [](HWND window) {
    EXPECT_TRUE(Checked(FindByText(window, GetUiText(2286))));
    EXPECT_FALSE(Checked(FindByText(window, GetUiText(2287))));
    PressCancel(window);
  });
}

TEST_F(DiffDlg, WithAnOverlayKeepIsChosenAndPrunesWhatIsUnticked) {
  course.SetDiffOverlay(zeta, true, false);
  // Without numbers at the start, the zero at the end would prove nothing.
  ASSERT_GT(CountCategory(course.overlayShapes, kNumbers), 0);
  CDiffDlg dialog(course, {&zeta, &alpha});
  RunDialog(dialog, [](HWND window) {
    SaveShot(window, "diff_overlay");
    const HWND keep = FindByText(window, GetUiText(2283));
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(Checked(keep));
    EXPECT_FALSE(Checked(FindByText(window, GetUiText(2282))));
    // Keep is confirmed with the numbers box unticked, so the numbers go while the obstacles stay.
    PressOK(window);
  });
  EXPECT_EQ(CountObstacles(course.overlayShapes), CountObstacles(zeta.shapes));
  EXPECT_EQ(CountCategory(course.overlayShapes, kNumbers), 0);
}

TEST_F(DiffDlg, NoneRemovesTheOverlay) {
  // An existing overlay can be removed even with no other course to compare with.
  course.SetDiffOverlay(zeta, true, true);
  CDiffDlg dialog(course, {});
  RunDialog(dialog, [](HWND window) {
    Click(FindByText(window, GetUiText(2282)));
    PressOK(window);
  });
  EXPECT_TRUE(course.overlayShapes.empty());
}

TEST_F(DiffDlg, TheColourChoiceIsStoredOnlyWithAnOverlay) {
  const struct {
    bool compare, colored;
    bool expectColored;
    int32_t expectColor;
  } cases[] = {
      {true, true, true, 7},     // compared in its own colour
      {true, false, false, 7},   // plain: the colour stays as it was
      {false, false, true, 7},   // nothing overlaid: OldColored left alone
  };
  for (const auto& c : cases) {
    CCourse target(L"Target", L"");
    FillCourse(target, 1, 14400, 12000, 2);
    // Starts from the opposite of the click, so that a stored choice shows as a change: the first
    // row goes from false to true, the second from true to false. The third must stay true
    // although plain is clicked.
    target.SetOldColored(!c.colored);
    if (!c.compare) target.SetOldColored(true);
    target.SetOldColor(7);
    CDiffDlg dialog(target, {&zeta});
    RunDialog(dialog, [&](HWND window) {
      const std::vector<HWND> blank = Uncaptioned(window);
      // Guards the indexing below; zeta is there to compare with, so both radios are expected.
      ASSERT_EQ(blank.size(), 2u);
      if (c.compare) Click(blank[0]);
      const HWND colored = blank[1];
      const HWND plain = FindByText(window, GetUiText(2285));
      Click(c.colored ? colored : plain);
      PressOK(window);
    });
    EXPECT_EQ(target.OldColored, c.expectColored) << c.compare << c.colored;
    EXPECT_EQ(target.OldColor, c.expectColor) << c.compare << c.colored;
  }
}

TEST_F(DiffDlg, TheColourButtonFollowsTheColourRadios) {
  CDiffDlg dialog(course, {&zeta});
  RunDialog(dialog, [](HWND window) {
    const HWND colored = Uncaptioned(window).at(1);
    const HWND plain = FindByText(window, GetUiText(2285));
    // The button is the last button before OK; find it as the one after the
    // coloured radio in creation order that has a caption.
    HWND button = nullptr;
    // Becomes true at the coloured radio, and the else keeps that radio itself from being taken.
    bool after = false;
    for (const CChild& child : ChildrenOf(window)) {
      if (child.window == colored) after = true;
      else if (after && !lstrcmpiW(child.className.c_str(), L"Button") && !child.text.empty()) {
        button = child.window;
        break;
      }
    }
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowEnabled(button));
    // The states are read while the dialog runs, since the radios switch the button at once and
    // not on OK.
    Click(plain);
    EXPECT_FALSE(IsWindowEnabled(button));
    Click(colored);
    EXPECT_TRUE(IsWindowEnabled(button));
    PressCancel(window);
  });
}

}  // namespace

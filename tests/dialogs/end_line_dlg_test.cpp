/*
 * Checks which radio the end line dialog proposes for the lines a course already has, and what a
 * confirmed radio yields. A remembered setting and the shapes on the course decide the proposal,
 * so both are in place before the dialog is built. The chosen kind is read from the dialog object
 * after its window has closed.
 */
#include "dialogs/end_line_dlg.h"

#include <gtest/gtest.h>

#include "model/end_line.h"
#include "tests/dialogs/annotation_fixture.h"

namespace {

using namespace dialog_test;

constexpr int kStartRadio = 10;
constexpr int kFinishRadio = 11;
constexpr int kBothRadio = 12;

using EndLineDlg = AnnotationDialogTest;

TEST_F(EndLineDlg, ProposesTheLineTheCourseLacks) {
  // With the combined setting off, an empty course gets the start line, one with a start line gets
  // the finish, and one with both begins again at the start. A combined line on the course
  // proposes another combined one.
  const struct {
    int combinedSetting;
    std::vector<int32_t> lines;
    int radio;
  } cases[] = {
      {1, {}, kBothRadio},
      {0, {}, kStartRadio},
      {0, {CEndLine::kStartLine}, kFinishRadio},
      {0, {CEndLine::kStartLine, CEndLine::kFinishLine}, kStartRadio},
      {0, {CEndLine::kStartAndFinishLine}, kBothRadio},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.size());
    SetSettingInt(L"110StartAndFinish", c.combinedSetting);
    CCourse course(L"Test", L"");
    Prepare(course, kAkc);
    for (int32_t kind : c.lines) {
      auto* line = static_cast<CEndLine*>(FindShapeTypeById(110)->CreateShape());
      line->Setup(&course, FindShapeTypeById(110), CPlacement(), kOrdinary);
      line->lineKind = kind;
      course.InsertShape(line);
    }
    CEndLineDlg dialog(&course);
    // Stays 0, which is no radio's id, if none is checked.
    int checked = 0;
    RunDialog(dialog, [&](HWND window) {
      for (int id : {kStartRadio, kFinishRadio, kBothRadio})
        if (IsChecked(window, id)) checked = id;
      PressCancel(window);
    });
    EXPECT_EQ(checked, c.radio);
  }
}

TEST_F(EndLineDlg, TheCheckedRadioGivesTheKindAndTheCombinedChoiceIsRemembered) {
  // The kinds do not follow the order of the radios: finish is the second radio but kind 2, and
  // the combined line is kind 1.
  const struct {
    int click;
    int32_t kind;
    int remembered;
  } cases[] = {{kStartRadio, 0, 0}, {kFinishRadio, 2, 0}, {kBothRadio, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    CCourse course(L"Test", L"");
    Prepare(course, kAkc);
    CEndLineDlg dialog(&course);
    RunDialog(dialog, [&](HWND window) {
      ClickItem(window, c.click);
      PressOK(window);
    });
    EXPECT_EQ(dialog.GetLineKind(), c.kind);
    EXPECT_EQ(Setting(L"110StartAndFinish"), c.remembered);
  }
}

}  // namespace

/*
 * Checks how the number dialog turns a style and a typed label into a sequence, and how it edits a
 * number that already exists. Numbers are added to the course before the dialog is built, because
 * the label it proposes continues from them. The callback works the open window, and the sequence,
 * label and style are read from the objects once the dialog has closed.
 */
#include "dialogs/number_dlg.h"

#include <gtest/gtest.h>

#include "core/ui_text.h"
#include "tests/dialogs/annotation_fixture.h"

namespace {

using namespace dialog_test;

constexpr int kStyles = 11;
constexpr int kLabel = 13;
constexpr int kAutomatic = 14;

using ObsNumDlg = AnnotationDialogTest;

TEST_F(ObsNumDlg, TheStyleListHoldsTheStylesTheRuleSetAllows) {
  const struct {
    // Text ids in list order. Under kUkc two entries come ahead of the four shared ones, so an
    // index into the list means a style under one rule set only.
    int32_t specList;
    std::vector<CLS::Id> entries;
  } cases[] = {
      {kAkc, {2344, 2345, 2346, 2347}},
      {kUkc, {2348, 2349, 2344, 2345, 2346, 2347}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.specList);
    CCourse course(L"Test", L"");
    Prepare(course, c.specList);
    CObsNumDlg dialog(&course);
    std::vector<std::wstring> shown;
    int limit = 0;
    RunDialog(dialog, [&](HWND window) {
      for (int entry = 0; entry < EntryCount(window, kStyles); ++entry)
        shown.push_back(EntryText(window, kStyles, entry));
      limit = int(SendMessageW(Item(window, kLabel), EM_GETLIMITTEXT, 0, 0));
      PressCancel(window);
    });
    std::vector<std::wstring> expected;
    for (CLS::Id id : c.entries) expected.push_back(GetUiText(id));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(limit, 3);
  }
}

TEST_F(ObsNumDlg, StyleAndLabelFindTheSequenceWhoseNextLabelAndAutomaticFlagAreEdited) {
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  AddNumber(course, L"1", kCircleStyle, false);
  AddNumber(course, L"1", kSquareStyle, false);
  AddNumber(course, L"2", kSquareStyle, false);
  // Fetched before the dialog runs, to show later that choosing a letter label leaves the digit
  // sequence of the same style at its next label, 3.
  CObsNumSequence* squares = course.FindOrCreateNumberSequence(&GetObsNumStyle(kSquareStyle), false, nullptr);
  CObsNumDlg dialog(&course);
  std::wstring afterStyle;
  bool automaticForNone = true;
  EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
              // The squares already hold 1 and 2, so the label becomes 3; the circles, with just
              // 1, would have given 2.
              Choose(window, kStyles, 2);  // outlined square
              afterStyle = TextOf(window, kLabel);
              Type(window, kLabel, L"?");  // no label kind
              automaticForNone = IsEnabled(window, kAutomatic);
              Type(window, kLabel, L"c");
              ClickItem(window, kAutomatic);
              PressOK(window);
            }),
            1);
  EXPECT_EQ(afterStyle, L"3");
  EXPECT_FALSE(automaticForNone);
  CObsNumSequence* letters = dialog.GetSequence();
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(letters->style->GetId(), kSquareStyle);
  EXPECT_EQ(letters->kind, kSmallLetterLabel);
  // A new letter sequence starts at the label typed, here c, and not at the beginning of the
  // alphabet.
  EXPECT_EQ(letters->GetNextLabel(), L"c");
  EXPECT_FALSE(letters->automatic);  // it started on and was clicked off
  EXPECT_EQ(squares->GetNextLabel(), L"3");  // untouched
  EXPECT_EQ(dialog.GetLabel(), L"c");
}

TEST_F(ObsNumDlg, ANumberEditedTakesTheLabelStyleAndFillChosen) {
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  CObsNum* number = AddNumber(course, L"1", kCircleStyle, false);
  CObsNumDlg dialog(&course);
  number->LoadDialog(dialog);
  std::wstring loaded;
  RunDialog(dialog, [&](HWND window) {
    loaded = TextOf(window, kLabel);
    Choose(window, kStyles, 3);  // filled square
    Type(window, kLabel, L"7");
    PressOK(window);
  });
  EXPECT_EQ(loaded, L"1");
  // Closing the dialog with OK is not enough to change the number: LoadDialog fills the dialog
  // beforehand and StoreDialog copies the result back.
  number->StoreDialog(dialog);
  // Outlined and filled squares share one style id; the fill is a separate flag, so both have to
  // be checked.
  EXPECT_EQ(number->style->GetId(), kSquareStyle);
  EXPECT_TRUE(number->filled);
  EXPECT_EQ(number->label, L"7");
}

}  // namespace

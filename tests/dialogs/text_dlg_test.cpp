/*
 * Drives the text dialog in a real window and checks its document, its two remembered boxes and
 * the course border it can enlarge. Tests load text through SetFormattedText or type it into the
 * editor, act inside the RunDialog callback, and read the document and settings after the loop has
 * ended. The box settings are written on OK, while a typed font size reaches the document as soon
 * as the focus moves to the editor. Lengths are in tenths of an inch, so a foot is 120.
 */
#include "dialogs/text_dlg.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "model/course.h"
#include "model/text_shape.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/message_box_watcher_win32.h"

namespace {

using namespace dialog_test;

constexpr int kSize = 11;
constexpr int kEditor = 16;
constexpr int kShowBox = 22;
constexpr int kHidable = 23;
constexpr int kOK = 26;  // after the colour swatch and its button
constexpr int kAbsent = -7;

using TextDlg = DialogTest;

void TypeInEditor(HWND dialog, wchar_t character) {
  // The character goes to the editor as a key press would deliver it, and SendMessageW returns
  // once it has been handled, so the caller can look at the OK button straight away.
  SendMessageW(Item(dialog, kEditor), WM_CHAR, WPARAM(character), 0);
}

// The whole of a plain text as the dialog would load it.
std::string Encoded(const std::wstring& text) {
  CFmtTextDoc document(240, 240);
  document.InsertText(text);
  return document.Encode(0, document.GetLength());
}

TEST_F(TextDlg, OKWaitsForTextAndThenStoresTextAndBoxes) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CTextDlg dialog(&course);
  // Both flags start at the opposite of what is expected, so a callback that did not run fails the
  // test.
  bool emptyOffersOK = true;
  bool typedOffersOK = false;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    SaveShot(window, "text");
    emptyOffersOK = IsEnabled(window, kOK);
    TypeInEditor(window, L'A');
    typedOffersOK = IsEnabled(window, kOK);
    ClickItem(window, kHidable);
    PressOK(window);
  });
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(emptyOffersOK);
  EXPECT_TRUE(typedOffersOK);
  // The document's last position is left out of the range so that the result is the bare typed
  // character.
  EXPECT_EQ(dialog.GetDocument().GetPlainText(0, dialog.GetDocument().GetLength() - 1), L"A");
  // ShowBox was not touched, yet it reads 0 and not -7: OK stores both boxes, not just the one
  // that changed.
  EXPECT_EQ(GetSettingInt(L"310ShowBox", kAbsent), 0);
  EXPECT_EQ(GetSettingInt(L"310Hidable", kAbsent), 1);
}

TEST_F(TextDlg, TheBoxesStartFromTheSettingsAndTheLoadedTextEnablesOK) {
  // ShowBox is stored and Hidable is not, so one box shows a remembered value and the other the
  // default for a missing key, which is unchecked.
  SetSettingInt(L"310ShowBox", 1);
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CTextDlg dialog(&course);
  dialog.SetFormattedText(Encoded(L"Title"));
  bool showBox = false, hidable = true, okEnabled = false;
  RunDialog(dialog, [&](HWND window) {
    showBox = IsChecked(window, kShowBox);
    hidable = IsChecked(window, kHidable);
    okEnabled = IsEnabled(window, kOK);
    PressCancel(window);
  });
  EXPECT_TRUE(showBox);
  EXPECT_FALSE(hidable);
  EXPECT_TRUE(okEnabled);
  // Cancel writes nothing back.
  EXPECT_EQ(GetSettingInt(L"310Hidable", kAbsent), kAbsent);
}

TEST_F(TextDlg, ASizeOutOfRangeIsReportedOnceAndKeepsTheDialogOpen) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CTextDlg dialog(&course);
  dialog.SetFormattedText(Encoded(L"Note"));
  const int32_t sizeBefore = dialog.GetDocument().GetFontSize();
  size_t messages = 0;
  bool openAfterOK = false;
  RunDialog(dialog, [&](HWND window) {
    CMessageBoxWatcher watcher;
    Type(window, kSize, L"3\"");
    PressOK(window);
    // The count guards against a double report, since a size is also taken when the focus moves,
    // as the next test shows.
    messages = watcher.Texts().size();
    openAfterOK = IsOpen(window);
    // The refused OK left the modal loop running, so Cancel is needed for RunDialog to return.
    PressCancel(window);
  });
  EXPECT_EQ(messages, 1u);
  EXPECT_TRUE(openAfterOK);
  EXPECT_EQ(dialog.GetDocument().GetFontSize(), sizeBefore);
  EXPECT_EQ(GetSettingInt(L"310ShowBox", kAbsent), kAbsent);
}

TEST_F(TextDlg, ATypedSizeTakesEffectWhenTheFocusMovesToTheEditor) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CTextDlg dialog(&course);
  dialog.SetFormattedText(Encoded(L"Note"));
  RunDialog(dialog, [&](HWND window) {
    dialog.GetDocument().SelectAll();
    // The editor has the focus when the dialog opens.
    SetFocus(Item(window, kSize));
    Type(window, kSize, L"4'");
    // Leaving the size box is what applies the entry: 4' becomes 4 * 120 = 480. Without the
    // earlier step into that box, the editor would already have the focus and this call would
    // change nothing.
    SetFocus(Item(window, kEditor));
    // Closing with Cancel shows that the size went into the document at the focus change and did
    // not wait for OK.
    PressCancel(window);
  });
  EXPECT_EQ(dialog.GetDocument().GetFontSize(), 480);
}

TEST_F(TextDlg, ABorderGrowsToTheTextBoxUnlessTheCourseWouldBeTooLarge) {
  const struct {
    int32_t placement;
    int32_t courseLength;
    bool grows;
  } cases[] = {
      {kTopBorder, 12000, true}, {kBottomBorder, 12000, true}, {kLeftBorder, 12000, true},
      {kRightBorder, 12000, true}, {kTopBorder, 30000, false}, {kNoBorder, 12000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement * 100000 + c.courseLength);
    CCourse course(L"Test", L"");
    Prepare(course, 1);
    course.CourseWidth = 12000;
    course.CourseHeight = c.courseLength;
    CTextDlg dialog(&course);
    dialog.SetFormattedText(Encoded(L"Title"));
    dialog.GetPlacementList().SetSelection(c.placement);
    size_t messages = 0;
    // The result is 1 for the refused border too: the user gets a message, the border stays 0, and
    // the dialog still closes as accepted.
    EXPECT_EQ(RunDialog(dialog,
                        [&](HWND window) {
                          CMessageBoxWatcher watcher;
                          PressOK(window);
                          messages = watcher.Texts().size();
                        }),
              1);
    int32_t width = 0, height = 0;
    CText::MeasureTextBox(dialog.GetDocument(), width, height);
    // Indexed by placement, so the order has to follow the enumerators from kTopBorder to
    // kRightBorder. Slot 0 is a filler that the loop does not read.
    const int32_t borders[] = {0, course.TopBorder, course.BottomBorder, course.LeftBorder, course.RightBorder};
    // A border above or below the course has to hold the text box's height, one at the side its
    // width.
    const int32_t expected = c.placement <= kBottomBorder ? height : width;
    for (int32_t border = kTopBorder; border <= kRightBorder; ++border)
      EXPECT_EQ(borders[border], c.grows && border == c.placement ? expected : 0) << border;
    // Only the refused border tells the user.
    EXPECT_EQ(messages, c.courseLength == 30000 ? 1u : 0u);
  }
}

}  // namespace

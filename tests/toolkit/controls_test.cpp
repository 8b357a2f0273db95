/*
 * Checks number reading, stepping, notification, radio grouping and sizing of the dialog controls.
 * The number tests and the size test need no dialog: they call the functions or an input object
 * directly. The others put controls into a host dialog and create a driver before DoModal, because
 * its hook has to be in place when the dialog activates. The script then runs inside the modal
 * loop, reads live windows into local variables and posts a command that ends the dialog. The
 * expectations after DoModal look at those variables and at the control objects, which outlive
 * their windows.
 */
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>
#include <string>

#include "core/ui_text.h"
#include "tests/support/message_box_watcher_win32.h"
#include "tests/toolkit/dialog_driver.h"
#include "toolkit/control_window.h"
#include "toolkit/gui_metrics.h"

// The value holds the digits read up to the first character that is neither digit nor space, so
// "12a" gives 12 with allRead false and "-5" stops at once with 0. Too large a number still counts
// as fully read.
TEST(Controls, WholeNumbersAreReadDigitByDigit) {
  const struct {
    const wchar_t* text;
    int32_t value;
    bool allRead;
  } cases[] = {
      {L"12", 12, true},
      {L"1 2", 12, true},
      {L"", 0, true},
      {L"\uff11\uff12", 12, true},  // full-width digits
      {L"12a", 12, false},
      {L"-5", 0, false},  // no sign
      {L"99999999999999", 2147483647, true},  // saturates instead of wrapping
  };
  for (const auto& c : cases) {
    // The trace narrows character by character, so the full-width digits show up garbled in a
    // failure message; the value under test is not affected.
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    const CWholeNumberReading reading = ReadWholeNumber(c.text);
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.allRead, c.allRead);
  }
}

// A step adds or subtracts first, then rounds to a multiple of the step toward zero: -12 down by 5
// is -17 and becomes -15. The limits win over the rounding: 2 down by 5 is -3, which rounds to 0
// and ends at the minimum 1, although 1 is no multiple of 5.
TEST(Controls, StepsRoundTowardZeroAndStayInRange) {
  const struct {
    int32_t value;
    bool up;
    int32_t step, minimum, maximum;
    int32_t result;
  } cases[] = {
      {3, false, 5, 0, 100, 0},     // -2 rounds to 0
      {12, true, 5, 0, 100, 15},    // 17 rounds to 15
      {-12, false, 5, -100, 100, -15},
      {98, true, 5, 0, 100, 100},
      {2, false, 5, 1, 100, 1},
      {7, true, 0, 0, 100, 7},      // a step of 0 does nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StepWholeNumber(c.value, c.up, c.step, c.minimum, c.maximum), c.result);
  }
}

TEST(Controls, AnIntInputReportsWhatIsWrong) {
  const struct {
    const wchar_t* text;
    bool valid;
    // Built at run time from the same text ids the input uses, so the test checks which message
    // appears and what is filled in, not its wording.
    std::wstring message;
  } cases[] = {
      {L"1 2", true, L""},
      {L"12a", false, FormatUiText1(2565, L"12a")},
      {L"120", false, FormatUiText2(2569, L"1", L"99")},
      {L"", false, FormatUiText2(2569, L"1", L"99")},  // empty reads 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    CMessageBoxWatcher watcher;
    CIntInput input(1, 99, 1);
    input.SetText(c.text);
    // A value the input can't return in its range of 1 to 99, which shows that a refused read
    // leaves the caller's variable alone.
    int32_t value = -1;
    EXPECT_EQ(input.GetValue(value, true), c.valid);
    if (c.valid) {
      // The expected 12 is fixed here and not taken from the table, so a further valid row would
      // have to read as 12 too.
      EXPECT_EQ(value, 12);
      EXPECT_TRUE(watcher.Texts().empty());
    } else {
      EXPECT_EQ(value, -1);
      ASSERT_EQ(watcher.Texts().size(), 1u);
      EXPECT_EQ(watcher.Texts()[0], c.message);
      // Without reporting nobody is told.
      EXPECT_FALSE(input.GetValue(value, false));
      EXPECT_EQ(watcher.Texts().size(), 1u);
    }
  }
}

TEST(Controls, AnEmptyIntInputStepsBackToItsLastValue) {
  CIntInput input(0, 50, 5);
  input.SetValue(20);
  input.SetText(L"");
  // With no text there is no number to step from, so this call only brings back the remembered 20.
  // The next one makes it 25.
  input.Step(true);
  EXPECT_EQ(input.GetText(), L"20");
  input.Step(true);
  EXPECT_EQ(input.GetText(), L"25");
  input.SetText(L"x");
  input.Step(true);
  EXPECT_EQ(input.GetText(), L"x");  // unreadable: unchanged
}

namespace {
// A dialog hosting whatever the test puts into its grid.
class CHostDlg : public CDialogBox {
 public:
  // The content may be a grid or a single control. It is handed over as a pointer, and the tests
  // declare it before the dialog so that it is destroyed after it.
  explicit CHostDlg(CSizeConstraint* content) : CDialogBox(L"Host") { SetContent(content); }
};

// Counts listener calls. The template lets one counter serve controls that pass different pointer
// types; the argument itself is ignored.
struct CCounter {
  int calls = 0;
  template <typename T>
  void Count(T) {
    ++calls;
  }
};

HWND WindowOfClass(HWND dialog, const wchar_t* className, int skip = 0) {
  // The skip count drops only on a class match, because && stops before it otherwise: "Edit" with
  // skip 1 passes over the first edit and returns the second. With too few matches the result is
  // null.
  for (const CChild& child : ChildrenOf(dialog))
    if (!lstrcmpiW(child.className.c_str(), className) && skip-- == 0) return child.window;
  return nullptr;
}
}  // namespace

TEST(Controls, ProgramTextReachesTheEditsListenerButNotTheSpinners) {
  CSingleLineEdit edit(4, 10);
  CIntInput spinner(0, 99, 1);
  CGridLayout grid(1, 2);
  grid.SetCell(0, 0, &edit);
  grid.SetCell(0, 1, &spinner);
  CCounter edits, spins;
  edit.SetChangeListener(MakeMemberListener(&edits, &CCounter::Count<CSingleLineEdit*>));
  spinner.SetTextChangeListener(MakeMemberListener(&spins, &CCounter::Count<CSpinner*>));
  // The listener is already attached here, so the count of 0 at the start covers this call as well
  // as the creation of the window.
  edit.SetText(L"start");
  CHostDlg dialog(&grid);
  int editsAtStart = -1, spinsAtStart = -1;
  std::wstring typed;
  CDialogDriver driver([&](HWND window) {
    editsAtStart = edits.calls;
    spinsAtStart = spins.calls;
    edit.SetText(L"by program");
    spinner.SetValue(5);
    EXPECT_FALSE(spinner.IsModified());
    // What the user types is noticed by both.
    SetWindowTextW(WindowOfClass(window, L"Edit", 0), L"typed");
    // The second Edit in child order is the one inside the spinner. Setting its text directly
    // bypasses the spinner object, so the change arrives as a notification from the window, as
    // typing would cause.
    SetWindowTextW(WindowOfClass(window, L"Edit", 1), L"7");
    EXPECT_TRUE(spinner.IsModified());
    // The upper arrow steps up.
    NMUPDOWN change = {};
    change.hdr.hwndFrom = spinner.GetUpDownWindow();
    change.hdr.idFrom = UINT_PTR(GetDlgCtrlID(spinner.GetUpDownWindow()));
    change.hdr.code = UDN_DELTAPOS;
    // A negative delta is the upper arrow, so the 7 typed above becomes 8.
    change.iDelta = -1;
    SendMessageW(window, WM_NOTIFY, change.hdr.idFrom, LPARAM(&change));
    // Posted and not sent, so that the script returns before the dialog starts to close.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  });
  dialog.DoModal();
  EXPECT_EQ(editsAtStart, 0);  // creating the window with its text is quiet
  EXPECT_EQ(spinsAtStart, 0);
  // The two calls are "by program" and "typed". The spinner's single call is the "7": neither
  // SetValue(5) nor the arrow step reaches its listener.
  EXPECT_EQ(edits.calls, 2);
  EXPECT_EQ(spins.calls, 1);
  EXPECT_EQ(edit.GetText(), L"typed");
  EXPECT_EQ(spinner.GetText(), L"8");
}

// The radios name the outer grid as their group, although two of them sit in a cell of the inner
// one. Only the first may carry WS_GROUP: a second group start at the nested grid would split
// them, and clicking one would no longer clear the others.
TEST(Controls, ARadioButtonInANestedGridBelongsToTheOuterGroup) {
  CGridLayout outer(1, 2);
  CGridLayout inner(1, 2);
  CRadioButton first(L"Straight", &outer);
  CRadioButton second(L"Curved", &outer);
  CRadioButton third(L"Closed", &outer);
  outer.SetCell(0, 0, &first);
  outer.SetCell(0, 1, &inner);
  inner.SetCell(0, 0, &second);
  inner.SetCell(0, 1, &third);
  third.SelectInGroup();
  CHostDlg dialog(&outer);
  LONG firstStyle = 0, secondStyle = 0;
  bool thirdShown = false;
  CDialogDriver driver([&](HWND window) {
    firstStyle = GetWindowLongW(WindowOfClass(window, L"Button", 0), GWL_STYLE);
    secondStyle = GetWindowLongW(WindowOfClass(window, L"Button", 1), GWL_STYLE);
    thirdShown = SendMessageW(WindowOfClass(window, L"Button", 2), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The third radio was selected before the dialog opened, so this click must both tick the
    // second and clear the third.
    Click(WindowOfClass(window, L"Button", 1));
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  });
  dialog.DoModal();
  EXPECT_TRUE(firstStyle & WS_GROUP);
  EXPECT_FALSE(secondStyle & WS_GROUP);
  EXPECT_TRUE(thirdShown);
  EXPECT_FALSE(first.IsChecked());
  EXPECT_TRUE(second.IsChecked());
  EXPECT_FALSE(third.IsChecked());
}

// A key as the dialog's own loop would hand it to the dialog manager.
void PressKey(HWND dialog, UINT key) {
  MSG message = {GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  IsDialogMessageW(dialog, &message);
  // The key-up goes to the window that got the key-down, even if the focus has moved in between.
  message.message = WM_KEYUP;
  IsDialogMessageW(dialog, &message);
}

std::wstring FocusText() { return StripAmpersands(GetWindowString(GetFocus())); }

TEST(Controls, ARadioGroupIsOneTabStopOnItsTickedRadioAndArrowsMoveWithinIt) {
  // A group with an input beside its middle radio, and a group of two
  // columns that a grid creates row by row but walks column by column.
  CCheckBox before(L"Before");
  CGridLayout compass(1, 3);
  CGridLayout eastRow(3, 1);
  CRadioButton north(L"North", &compass), east(L"East", &compass), south(L"South", &compass);
  CSingleLineEdit bearing(4, 6);
  compass.SetCell(0, 0, &north);
  compass.SetCell(0, 1, &eastRow);
  compass.SetCell(0, 2, &south);
  eastRow.SetCell(0, 0, &east);
  eastRow.SetCell(1, 0, &SpacerH4);
  eastRow.SetCell(2, 0, &bearing);
  CGridLayout letters(2, 2);
  CRadioButton a(L"A", &letters), b(L"B", &letters), c(L"C", &letters), d(L"D", &letters);
  letters.SetCell(0, 0, &a);
  letters.SetCell(1, 0, &b);
  letters.SetCell(0, 1, &c);
  letters.SetCell(1, 1, &d);
  CCheckBox after(L"After");
  CGridLayout outer(1, 4);
  outer.SetCell(0, 0, &before);
  outer.SetCell(0, 1, &compass);
  outer.SetCell(0, 2, &letters);
  outer.SetCell(0, 3, &after);
  south.SelectInGroup();
  CCounter clicks;
  for (CRadioButton* radio : {&north, &east, &south, &a, &b, &c, &d})
    radio->SetListener(MakeMemberListener(&clicks, &CCounter::Count<CRadioButton*>));
  CHostDlg dialog(&outer);

  const std::vector<std::wstring> radios = {L"North", L"East", L"South", L"A", L"B", L"C", L"D"};
  // The radios the Tab key stops at, once round the dialog from "Before".
  const auto radioStops = [&](HWND window) {
    std::vector<std::wstring> stops;
    SetFocus(WindowOfClass(window, L"Button", 0));
    // The bound ends the loop if the focus never comes back to "Before".
    for (int i = 0; i < 20; ++i) {
      PressKey(window, VK_TAB);
      if (FocusText() == L"Before") break;
      if (std::find(radios.begin(), radios.end(), FocusText()) != radios.end()) stops.push_back(FocusText());
    }
    return stops;
  };
  std::vector<std::wstring> firstStops, walk, laterStops;
  CDialogDriver driver([&](HWND window) {
    firstStops = radioStops(window);
    // Each entry focuses a radio by its caption and then presses one arrow key count times. East
    // with two presses up, for example, gives North and then wraps to South.
    for (const auto& [start, key, count] : {std::tuple<const wchar_t*, UINT, int>{L"South", VK_DOWN, 3},
                                            {L"East", VK_UP, 2},
                                            {L"A", VK_DOWN, 4}}) {
      for (const CChild& child : ChildrenOf(window))
        if (StripAmpersands(child.text) == start) SetFocus(child.window);
      for (int i = 0; i < count; ++i) {
        PressKey(window, key);
        walk.push_back(FocusText());
      }
    }
    laterStops = radioStops(window);
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.DoModal();
  // South was ticked beforehand. No letter is ticked, so that group is entered at its first radio,
  // A.
  EXPECT_EQ(firstStops, (std::vector<std::wstring>{L"South", L"A"}));
  // Down from the last radio comes round to the first; the tick follows.
  EXPECT_EQ(walk, (std::vector<std::wstring>{L"North", L"East", L"South", L"North", L"South", L"C", L"B", L"D",
                                             L"A"}));
  // These ticks hold although the script ended the dialog with IDCANCEL.
  EXPECT_TRUE(south.IsChecked());
  EXPECT_FALSE(north.IsChecked());
  EXPECT_TRUE(a.IsChecked());
  // Every move within a group ticks and tells, the script's own move from
  // South to East included.
  EXPECT_EQ(clicks.calls, 10);
  EXPECT_EQ(laterStops, (std::vector<std::wstring>{L"South", L"A"}));
}

TEST(Controls, ASelectionWithoutChoiceShowsItsFirstEntry) {
  const struct {
    bool sorted;
    // The expected data is the order of adding, not the place in the list: sorted, "Tunnel" is
    // shown first but keeps its 1.
    int32_t data;
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sorted);
    CSelection list(c.sorted);
    list.AddItem(L"Weave poles");
    list.AddItem(L"Tunnel");
    list.AddItem(L"Wall");
    CCounter changes;
    list.SetSelectionListener(MakeMemberListener(&changes, &CCounter::Count<CSelection*>));
    CHostDlg dialog(&list);
    std::wstring shown;
    CDialogDriver driver([&](HWND window) {
      shown = GetWindowString(WindowOfClass(window, L"ComboBox"));
      PostMessageW(window, WM_COMMAND, IDOK, 0);
    });
    dialog.DoModal();
    EXPECT_EQ(shown, c.sorted ? L"Tunnel" : L"Weave poles");
    EXPECT_EQ(list.GetSelection(), c.data);
    EXPECT_TRUE(list.HasSelection());
  }
}

TEST(Controls, SizesFollowTheCaptionAndTheFont) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  CCheckBox check(L"Mirror");
  check.ComputeSize();
  // Expected sizes are worked out from the current metrics, so they hold whatever font is in use.
  const int32_t plain = metrics.GetTextWidth(L"Mirror") + GetCheckMarkWidth();
  EXPECT_EQ(check.GetWidth().preferred, plain);
  check.ReserveTextWidth(L"Mirror the whole course");
  // Checked without another ComputeSize, so the reservation must take effect at once.
  EXPECT_EQ(check.GetWidth().preferred, metrics.GetTextWidth(L"Mirror the whole course") + GetCheckMarkWidth());
  check.ReserveTextWidth(L"M");  // never narrower
  check.ComputeSize();
  EXPECT_EQ(check.GetWidth().preferred, metrics.GetTextWidth(L"Mirror the whole course") + GetCheckMarkWidth());
  EXPECT_EQ(check.GetHeight().preferred, metrics.CharHeightsToPixels(1));

  CTextButton button(L"Go", false);
  button.ComputeSize();
  EXPECT_EQ(button.GetWidth().minimum, metrics.GetTextWidth(L"Go") + 10);
  // Only a lower bound: a caption as short as "Go" still prefers at least the width of text 2012
  // plus eight character widths.
  EXPECT_GE(button.GetWidth().preferred, metrics.GetTextWidth(GetUiText(2012)) + metrics.CharWidthsToPixels(8));
  EXPECT_EQ(button.GetHeight().maximum, metrics.DluYToPixels(14));

  CIntInput number(0, 9, 1);
  number.ComputeSize();
  EXPECT_EQ(number.GetWidth().minimum, metrics.CharWidthsToPixels(4) + 22);
  EXPECT_EQ(number.GetWidth().preferred, metrics.CharWidthsToPixels(9) + 22);
}

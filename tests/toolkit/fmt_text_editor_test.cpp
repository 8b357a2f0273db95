/*
 * Drives the formatted text editor with keys, characters and mouse messages and checks the text,
 * selection and caret of the document behind it. Some tests call the editor's handlers directly,
 * others send window messages, and the last one types real keys into a modal dialog.
 * CEditorFixture joins a host window, a document and an editor, and its static counter records
 * change notifications. In positions a paragraph end counts as one, though the plain text shows it
 * as two characters, and the last paragraph end cannot be deleted.
 */
#include "toolkit/fmt_text_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "core/fmt_text_doc.h"
#include "tests/toolkit/dialog_driver.h"
#include "toolkit/control_window.h"

namespace {
// Gives the editor a real parent window; the popup is created here and destroyed with the host.
class CHost : public CControlWindow {
 public:
  CHost() : CControlWindow(true) {
    m_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  ~CHost() override { DestroyWindow(m_window); }
};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// An editor over a text at 240 units per inch, placed and created.
struct CEditorFixture {
  // The text goes in before the listener is set, and the counter is static and keeps its value
  // from an earlier fixture, so it is cleared here.
  explicit CEditorFixture(const std::wstring& text) : document(100, 400), editor(document, 240, 0, 0, 0, 0) {
    document.EnableUndo(true);
    document.InsertText(text);
    document.MoveCaret(0, false, false);
    editor.SetChangeListener(MakeStaticListener(&CountChange));
    changes = 0;
    editor.SetRect(CRect(0, 0, 380, 280));
    editor.Create(host);
    editor.SetRect(CRect(0, 0, 380, 280));
    editor.Refresh(false);
    Pump();
  }
  static void CountChange(CFmtTextControl*) { ++changes; }
  std::wstring Text() { return document.GetPlainText(0, document.GetLength()); }

  // Members are destroyed in reverse order: the editor goes before the document it refers to, and
  // the host window goes last.
  CHost host;
  CFmtTextDoc document;
  CFmtTextControl editor;
  static inline int changes = 0;
};

TEST(FmtTextControl, KeysMoveAndDelete) {
  // In "ab cd" the characters take positions 0 to 4 and the paragraph end is position 5, the last
  // place for the caret. Only a selection can reach 6, as with Shift+Right from 5.
  struct Case {
    const char* what;
    int32_t caret;  // caret before the key, selection empty
    int32_t key;
    bool ctrl, shift;
    const wchar_t* text;  // the text afterwards
    int32_t start, end;   // the selection afterwards
  } cases[] = {
      {"right", 1, kKeyRight, false, false, L"ab cd\r\n", 2, 2},
      {"right at last position beeps", 5, kKeyRight, false, false, L"ab cd\r\n", 5, 5},
      {"shift+right takes the paragraph end", 5, kKeyRight, false, true, L"ab cd\r\n", 5, 6},
      {"left at 0 beeps", 0, kKeyLeft, false, false, L"ab cd\r\n", 0, 0},
      {"backspace", 2, kKeyBackspace, false, false, L"a cd\r\n", 1, 1},
      {"backspace at 0 deletes nothing", 0, kKeyBackspace, false, false, L"ab cd\r\n", 0, 0},
      {"delete", 0, kKeyDelete, false, false, L"b cd\r\n", 0, 0},
      {"delete keeps the last paragraph end", 5, kKeyDelete, false, false, L"ab cd\r\n", 5, 5},
      {"ctrl+backspace to the word start", 5, kKeyBackspace, true, false, L"ab \r\n", 3, 3},
      {"ctrl+end", 0, kKeyEnd, true, false, L"ab cd\r\n", 5, 5},
      {"end before the paragraph end", 1, kKeyEnd, false, false, L"ab cd\r\n", 5, 5},
      {"home", 4, kKeyHome, false, false, L"ab cd\r\n", 0, 0},
      {"return", 2, kKeyReturn, false, false, L"ab\r\n cd\r\n", 3, 3},
  };
  for (const Case& c : cases) {
    CEditorFixture f(L"ab cd");
    f.document.MoveCaret(c.caret, false, false);
    f.editor.OnKeyDown(c.key, c.ctrl, c.shift);
    EXPECT_EQ(f.Text(), c.text) << c.what;
    EXPECT_EQ(f.document.GetSelectionStart(), c.start) << c.what;
    EXPECT_EQ(f.document.GetSelectionEnd(), c.end) << c.what;
  }
}

TEST(FmtTextControl, ASelectionCollapsesAtTheSideOfTheKey) {
  for (const int32_t key : {kKeyLeft, kKeyRight, kKeyHome, kKeyEnd}) {
    CEditorFixture f(L"ab cd");
    f.document.SetSelection(1, 6, false);
    f.editor.OnKeyDown(key, false, false);
    // The selection from 1 to 6 includes the final paragraph end, so its right side collapses to
    // 5, the last caret position, and not to 6. Home goes to 1, the start of the selection, and
    // not to the start of the line at 0.
    const int32_t expected = key == kKeyLeft || key == kKeyHome ? 1 : 5;
    EXPECT_EQ(f.document.GetSelectionStart(), expected) << key;
    EXPECT_EQ(f.document.GetSelectionEnd(), expected) << key;
  }
}

TEST(FmtTextControl, TypingUndoAndRedoNotify) {
  CEditorFixture f(L"ab");
  f.document.MoveCaret(2, false, false);
  f.editor.OnChar(L'x');
  EXPECT_EQ(f.Text(), L"abx\r\n");
  EXPECT_EQ(CEditorFixture::changes, 1);
  f.editor.OnCtrlLetter(L'Z');
  EXPECT_EQ(f.Text(), L"ab\r\n");
  f.editor.OnCtrlLetter(L'Y');
  EXPECT_EQ(f.Text(), L"abx\r\n");
  f.editor.OnCtrlLetter(L'Z');
  EXPECT_EQ(f.Text(), L"ab\r\n");
  // One notice for the typed letter and one for each of the two undos and the redo make 4.
  EXPECT_EQ(CEditorFixture::changes, 4);
  // Nothing selected: copy does nothing and tells nobody.
  f.editor.OnCtrlLetter(L'C');
  EXPECT_EQ(CEditorFixture::changes, 4);
}

// Keys as the window receives them, with Ctrl as the keyboard state says.
void SendKey(HWND window, UINT key, bool ctrl = false) {
  BYTE state[256];
  GetKeyboardState(state);
  // The high bit marks a key as held down. It is cleared again at the end, so that keys sent later
  // do not count as Ctrl combinations.
  state[VK_CONTROL] = ctrl ? 0x80 : 0;
  SetKeyboardState(state);
  SendMessageW(window, WM_KEYDOWN, key, 1);
  // The two top bits of lParam say that the key was down and is now being released, as in a real
  // WM_KEYUP.
  SendMessageW(window, WM_KEYUP, key, 0xC0000001);
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
}

TEST(FmtTextControl, DeletingForwardsAtOnePlaceIsOneUndoStep) {
  const struct {
    const char* what;
    const wchar_t* typed;
    int32_t deletes;
    const wchar_t* before_undo;
  } cases[] = {
      {"three deletes", L"", 3, L"aef\r\n"},
      {"typing then deleting", L"xy", 2, L"axydef\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CEditorFixture f(L"abcdef");
    f.document.MoveCaret(1, false, false);
    const HWND window = f.editor.GetWindow();
    // Characters are sent as WM_CHAR, because a WM_KEYDOWN sent directly does not pass through
    // TranslateMessage and produces none. Typing "xy" at 1 gives "axybcdef", and two deletes then
    // take "bc".
    for (const wchar_t* t = c.typed; *t; ++t) SendMessageW(window, WM_CHAR, *t, 1);
    for (int i = 0; i < c.deletes; ++i) SendKey(window, VK_DELETE);
    EXPECT_EQ(f.Text(), c.before_undo);
    SendKey(window, 'Z', true);
    EXPECT_EQ(f.Text(), L"abcdef\r\n");
  }
  // Each Backspace stays a step of its own.
  CEditorFixture f(L"abcdef");
  f.document.MoveCaret(4, false, false);
  SendKey(f.editor.GetWindow(), VK_BACK);
  SendKey(f.editor.GetWindow(), VK_BACK);
  EXPECT_EQ(f.Text(), L"abef\r\n");
  // The two Backspaces removed "d" and then "c"; a single undo brings back only the "c".
  SendKey(f.editor.GetWindow(), 'Z', true);
  EXPECT_EQ(f.Text(), L"abcef\r\n");
}

TEST(FmtTextControl, EndOnAnEmptyLineKeepsTheCaretThere) {
  const struct {
    const char* what;
    const wchar_t* text;
    int32_t caret;
    bool ctrl;
  } cases[] = {
      {"end on an empty middle paragraph", L"ab\r\n\r\ncd", 3, false},
      {"ctrl+end onto an empty last paragraph", L"ab\r\n", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CEditorFixture f(c.text);
    // For "ab\r\n" the length is 4: two letters, their paragraph end and that of the empty last
    // paragraph. The target is then 3.
    const int32_t target = c.ctrl ? f.document.GetLength() - 1 : c.caret;
    f.document.MoveCaret(target, false, false);
    // Placing the caret at the target directly gives the line it belongs on, so the later
    // comparison catches a caret that has the right position but is shown on a neighbouring line.
    const CRect own = f.document.GetCaretRect();
    f.document.MoveCaret(c.caret, false, false);
    f.editor.OnKeyDown(kKeyEnd, c.ctrl, false);
    EXPECT_EQ(f.document.GetCaret(), target);
    EXPECT_EQ(f.document.GetCaretRect().top, own.top);
  }
}

TEST(FmtTextControl, AFirstClickOnlyFocusesTheSecondMovesTheCaret) {
  CEditorFixture f(L"abcdef");
  const HWND panel = f.editor.GetWindow();
  // The editor must start without the focus, or the first click would already count as the second.
  SetFocus(f.host.GetHandle());
  Pump();
  const LPARAM at = MAKELPARAM(300, 5);
  SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The drag belongs to the focusing click, so it must not select anything either.
  SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 5));
  SendMessageW(panel, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(GetFocus(), panel);
  EXPECT_EQ(f.document.GetSelectionStart(), 0);
  EXPECT_EQ(f.document.GetSelectionEnd(), 0);
  SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(panel, WM_LBUTTONUP, 0, at);
  // The point lies to the right of the text, so the caret lands behind the last letter, at 6.
  EXPECT_EQ(f.document.GetCaret(), 6);
  SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 5));
  SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(2, 5));
  // The drag ran backwards from 6 to 0, yet the selection is reported with its smaller end as the
  // start.
  EXPECT_EQ(f.document.GetSelectionStart(), 0);
  EXPECT_EQ(f.document.GetSelectionEnd(), 6);
}
// A dialog holding nothing but an editor.
class CEditorDlg : public CDialogBox {
 public:
  CEditorDlg() : CDialogBox(L"Text"), document(100, 400), editor(document, 240, 100, 50, 300, 100) {
    document.InsertText(L"ab");
    document.MoveCaret(2, false, false);
    SetContent(&editor);
  }
  // Declared ahead of the editor, whose constructor takes it.
  CFmtTextDoc document;
  CFmtTextControl editor;
};

// In a dialog the editor keeps Return and Tab, which it types, but Escape
// cancels as in every dialog: real keys typed with the editor focused.
TEST(FmtTextControl, InADialogItTypesReturnAndTabAndEscapeCancels) {
  const struct {
    WORD key;
    const wchar_t* text;
  } cases[] = {{VK_ESCAPE, L"ab\r\n"}, {VK_RETURN, L"ab\r\n\r\n"}, {VK_TAB, L"ab\t\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    CEditorDlg dialog;
    // DoModal does not return until the dialog ends, so the driver and its steps have to be set up
    // before the call.
    CDialogDriver driver([&](HWND window) {
      dialog.editor.SetFocus();
      PressKey(c.key);
      // This step runs after the outer function has returned, so it copies the handle. In the
      // Escape case the dialog may be gone by then and no second key is sent.
      Later([window] {
        if (IsWindow(window)) PressKey(VK_ESCAPE);
        EndLaterIfOpen(window);
      });
    });
    // Return and Tab leave the dialog open and the Escape that follows ends it, so the three cases
    // share the result of cancelling.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.document.GetPlainText(0, dialog.document.GetLength()), c.text);
  }
}
}  // namespace

/*
 * Runs real modal dialogs and checks their child windows, layout, keys, validation and help.
 * DoModal blocks until the dialog ends, so a test first hands a callback to CDialogDriver; it runs
 * while the dialog is open, copies what it sees into locals and presses a button. The checks
 * mostly follow once DoModal has returned 1 for OK or 2 for Cancel. The template test at the end
 * reads a dialog template in memory and opens nothing.
 */
#include "toolkit/control_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui_text.h"
#include "core/web_access.h"
#include "tests/toolkit/dialog_driver.h"
#include "toolkit/gui_metrics.h"

namespace {
// A dialog with a label, a check box and a number that must lie in 1 to 99.
class CSampleDlg : public CDialogBox {
 public:
  // The grid gets pointers to controls that are members of the dialog. They exist by the time this
  // body runs, but not yet while the base class is being constructed.
  explicit CSampleDlg(const std::wstring& topic = L"") : CDialogBox(L"Sample"), m_grid(1, 3) {
    m_grid.SetCell(0, 0, &m_label);
    m_grid.SetCell(0, 1, &m_check);
    m_grid.SetCell(0, 2, &m_number);
    m_number.SetValue(12);
    SetHelpTopic(topic);
    SetContent(&m_grid);
  }
  void OnOK() override {
    // Returning without the base call keeps the dialog open, since it is CDialogBox::OnOK that
    // accepts. On success the number is left in m_value for the test to read.
    if (!m_number.GetValue(m_value, true)) return;
    CDialogBox::OnOK();
  }

  CGridLayout m_grid;
  CStaticText m_label{L"Number of poles"};
  CCheckBox m_check{L"Show the numbers"};
  CIntInput m_number{1, 99, 1};
  int32_t m_value = 0;
};

// The buttons along the bottom or the side, by caption.
std::vector<std::wstring> ButtonCaptions(HWND dialog) {
  std::vector<std::wstring> captions;
  // Check boxes have the class Button too. The style type tells them apart: push buttons are 0 and
  // 1 (BS_DEFPUSHBUTTON), check boxes start at 2.
  for (const CChild& child : ChildrenOf(dialog))
    if (!lstrcmpiW(child.className.c_str(), L"Button") &&
        (GetWindowLongW(child.window, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON)
      captions.push_back(child.text);
  return captions;
}

// Needs the exact caption, access-key marker included. That works for OK and Cancel because they
// never get a marker; a caption that is not found gives null.
HWND ButtonWithText(HWND dialog, const std::wstring& text) {
  for (const CChild& child : ChildrenOf(dialog))
    if (child.text == text) return child.window;
  return nullptr;
}
}  // namespace

TEST(ModalDialog, ChildrenGetIdsFromTenInLayoutOrder) {
  CSampleDlg dialog;
  std::vector<CChild> children;
  LRESULT defaultId = 0;
  CDialogDriver driver([&](HWND window) {
    children = ChildrenOf(window);
    // The answer holds the id in its low word and DC_HASDEFID in its high word, hence the MAKELONG
    // below.
    defaultId = SendMessageW(window, DM_GETDEFID, 0, 0);
    Click(ButtonWithText(window, GetUiText(2012)));
  });
  EXPECT_EQ(dialog.DoModal(), 2);
  // An assertion, because the lines below index up to children[5]. The number input accounts for
  // two of the six windows.
  ASSERT_EQ(children.size(), 6u);  // label, check box, edit and arrows, OK, Cancel
  for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i].id, int(10 + i));
  EXPECT_EQ(children[0].className, L"Static");
  EXPECT_EQ(children[2].className, L"Edit");
  EXPECT_EQ(children[3].className, L"msctls_updown32");
  EXPECT_EQ(children[4].text, GetUiText(2014));
  EXPECT_EQ(defaultId, MAKELONG(children[4].id, DC_HASDEFID));
  EXPECT_EQ(children[5].text, GetUiText(2012));
  // The check box got an access key; OK and Cancel never do.
  EXPECT_NE(children[1].text.find(L'&'), std::wstring::npos);
}

TEST(ModalDialog, TheLayoutFillsTheClientAreaAtTheComputedPlaces) {
  CSampleDlg dialog;
  std::vector<CChild> children;
  RECT client = {};
  CDialogDriver driver([&](HWND window) {
    children = ChildrenOf(window);
    GetClientRect(window, &client);
    Click(ButtonWithText(window, GetUiText(2014)));
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  ASSERT_EQ(children.size(), 6u);
  // The computed sizes belong to the controls and can still be read after the windows are gone.
  const CControl* root = dialog.GetRoot();
  EXPECT_EQ(client.right, root->GetWidth().preferred);
  EXPECT_EQ(client.bottom, root->GetHeight().preferred);
  const CGuiMetrics& metrics = GetGuiMetrics();
  // The content stands inside the margins; the buttons in a column right of
  // it, at the top.
  EXPECT_EQ(children[0].rect.left, metrics.DluXToPixels(7));
  EXPECT_GE(children[0].rect.top, metrics.DluYToPixels(7));
  EXPECT_EQ(children[4].rect.top, metrics.DluYToPixels(7));
  EXPECT_EQ(children[4].rect.right, client.right - metrics.DluXToPixels(7));
  EXPECT_EQ(children[4].rect.bottom - children[4].rect.top, metrics.DluYToPixels(14));
  EXPECT_EQ(children[5].rect.left, children[4].rect.left);
  EXPECT_GE(children[5].rect.top - children[4].rect.bottom, metrics.DluYToPixels(4));
  // The arrows stand at the right edge of the spinner, beside the edit.
  EXPECT_LE(children[3].rect.right, dialog.m_number.GetRect().right);
  EXPECT_GE(children[3].rect.right, dialog.m_number.GetRect().right - 4);
  EXPECT_LE(children[2].rect.right, children[3].rect.left + 4);
  // The 12 set in the constructor has gone into the edit window and come back through OnOK.
  EXPECT_EQ(dialog.m_value, 12);
}

TEST(ModalDialog, EnterClicksTheDefaultButtonAndEscapeCancels) {
  const struct {
    WPARAM key;
    int32_t result;
  } cases[] = {{VK_RETURN, 1}, {VK_ESCAPE, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.key));
    CSampleDlg dialog;
    CDialogDriver driver([&](HWND window) {
      SetFocus(ButtonWithText(window, GetUiText(2014)));
      // Posted and not sent, so that the key passes through the modal loop, where the dialog
      // manager turns Enter and Escape into commands. A sent message would go straight to the
      // button. The focus is on OK in both rows, so Escape has to cancel even from there.
      PostMessageW(GetFocus(), WM_KEYDOWN, c.key, 0);
    });
    EXPECT_EQ(dialog.DoModal(), c.result);
  }
}

// A dialog disables OK while its values cannot be accepted; Enter must then
// accept nothing, whether the dialog manager finds the disabled default
// button or, having none to click, sends IDOK.
TEST(ModalDialog, ADisabledOKAcceptsNothing) {
  const struct {
    const char* what;
    std::function<void(HWND)> enter;
  } cases[] = {
      {"Enter typed on the check box", [](HWND) { PressKey(VK_RETURN); }},
      {"IDOK for Enter", [](HWND window) { SendMessageW(window, WM_COMMAND, IDOK, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSampleDlg dialog;
    bool openWhileDisabled = false;
    CDialogDriver driver([&](HWND window) {
      const HWND ok = ButtonWithText(window, GetUiText(2014));
      EnableWindow(ok, FALSE);
      // Child 1 is the check box; the focus needs an enabled control once OK is disabled.
      SetFocus(ChildrenOf(window)[1].window);
      c.enter(window);
      // Runs after the Enter has had its chance to act. The handles are captured by value because
      // the outer callback has returned by then; the test's own locals are still alive, as DoModal
      // has not returned.
      Later([&, window, ok] {
        // A result of 0 means that the dialog has not been decided yet.
        openWhileDisabled = IsWindow(window) && dialog.GetResult() == 0;
        // A dialog that closed too early has nothing left to press; openWhileDisabled stays false
        // and reports it.
        if (!IsWindow(window)) return;
        // Enabled again, the same Enter accepts.
        EnableWindow(ok, TRUE);
        PressKey(VK_RETURN);
        EndLaterIfOpen(window);
      });
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(openWhileDisabled);
  }
}

TEST(ModalDialog, AnInvalidValueKeepsTheDialogOpen) {
  CSampleDlg dialog;
  bool openAfterFirstOK = false;
  std::wstring selected;
  CDialogDriver driver([&](HWND window) {
    const HWND edit = ChildrenOf(window)[2].window;
    const HWND ok = ButtonWithText(window, GetUiText(2014));
    // 120 lies above the limit of 99, so this OK must be refused.
    SetWindowTextW(edit, L"120");
    Click(ok);
    // Read right after the click, before the corrected value can close the dialog.
    openAfterFirstOK = IsWindow(window) && dialog.GetResult() == 0;
    DWORD from = 0, to = 0;
    SendMessageW(edit, EM_GETSEL, WPARAM(&from), LPARAM(&to));
    // Cuts out the selected part of the text. Getting back all of "120" shows that the whole wrong
    // value is selected, ready to be typed over.
    selected = GetWindowString(edit).substr(from, to - from);
    EXPECT_EQ(GetFocus(), edit);
    // The space inside the number is skipped, which makes this 42, a value within the limits.
    SetWindowTextW(edit, L"4 2");
    Click(ok);
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(openAfterFirstOK);
  EXPECT_EQ(selected, L"120");
  // Exactly one message: the refused OK reports the range, the accepted one says nothing.
  ASSERT_EQ(CDialogDriver::Messages().size(), 1u);
  EXPECT_EQ(CDialogDriver::Messages()[0], FormatUiText2(2569, L"1", L"99"));
  EXPECT_EQ(dialog.m_value, 42);
  // The controls keep their values after the windows have gone.
  EXPECT_EQ(dialog.m_number.GetText(), L"4 2");
}

TEST(ModalDialog, HelpIsOfferedOnlyForATopicThatCanBeShown) {
  // Depends on the machine, so the expected buttons follow it: with no handler even a dialog with
  // a topic offers no Help.
  const bool canShow = CWebAccess::Get().HasHtmlHandler();
  const struct {
    const wchar_t* topic;
    bool help;
  } cases[] = {{L"", false}, {L"Tunnel", canShow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    CSampleDlg dialog(c.topic);
    std::vector<std::wstring> captions;
    CDialogDriver driver([&](HWND window) {
      captions = ButtonCaptions(window);
      Click(ButtonWithText(window, GetUiText(2012)));
    });
    dialog.DoModal();
    std::vector<std::wstring> expected = {GetUiText(2014), GetUiText(2012)};
    // Help stands between OK and Cancel and, unlike them, carries an access key.
    if (c.help) expected.insert(expected.begin() + 1, L"&" + GetUiText(2013));
    EXPECT_EQ(captions, expected);
  }
}

namespace {
// The static listener is a plain function and cannot capture a local, so the topic is passed on
// through this variable.
std::wstring g_helpAsked;
void RecordHelp(const std::wstring& topic) { g_helpAsked = topic; }
}  // namespace

TEST(ModalDialog, HelpGoesToTheProgramsHelpListener) {
  SetHelpListener(MakeStaticListener<const std::wstring&>(RecordHelp));
  CSampleDlg dialog(L"Tunnel");
  g_helpAsked.clear();
  // Called directly; the dialog needs no window for this.
  dialog.OnHelp();
  EXPECT_EQ(g_helpAsked, L"Tunnel");
  // The listener is set for the whole program, so an empty one is put back to keep later tests
  // from reaching RecordHelp.
  SetHelpListener(CEventListener<const std::wstring&>());
}

TEST(ModalDialog, ADialogWithoutContentShowsItsOKButton) {
  CDialogBox dialog(L"Empty");
  std::vector<std::wstring> captions;
  CDialogDriver driver([&](HWND window) {
    captions = ButtonCaptions(window);
    Click(ButtonWithText(window, GetUiText(2014)));
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  // Without content there is nothing to cancel, and OK stands alone.
  EXPECT_EQ(captions, std::vector<std::wstring>{GetUiText(2014)});
}

TEST(ModalDialog, ADialogShownTwiceStartsItsIdsAgain) {
  CSampleDlg dialog;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int firstId = 0;
    size_t count = 0;
    // Each showing gets a driver of its own. Counting on from the first round would start the
    // second at 16, after ids 10 to 15.
    CDialogDriver driver([&](HWND window) {
      const std::vector<CChild> children = ChildrenOf(window);
      count = children.size();
      firstId = children.empty() ? 0 : children.front().id;
      Click(ButtonWithText(window, GetUiText(2012)));
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(firstId, 10);
    EXPECT_EQ(count, 6u);
  }
}

namespace {
// A dialog far larger than any screen.
class CHugeDlg : public CDialogBox {
 public:
  CHugeDlg() : CDialogBox(L"Huge") { SetContent(&m_area); }
  class CArea : public CControl {
   public:
    void ComputeSize() override {
      // At least 3000 pixels, preferably 5000. The minimum is what the layout must still grant
      // when the window is cut down to the screen.
      SetWidthConstraints(3000, 5000, 0);
      SetHeightConstraints(3000, 5000, 0);
    }
    // The area makes no window; only its rectangle is looked at.
    void Create(CControlWindow&) override {}
  } m_area;
};
}  // namespace

TEST(ModalDialog, AnOversizedDialogIsClampedToTheWorkArea) {
  CHugeDlg dialog;
  RECT frame = {}, client = {}, work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  CDialogDriver driver([&](HWND window) {
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    // Posted, so the dialog is closed only after this callback has returned.
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_EQ(frame.left, work.left);
  EXPECT_EQ(frame.top, work.top);
  EXPECT_EQ(frame.right - frame.left, work.right - work.left);
  EXPECT_EQ(frame.bottom - frame.top, work.bottom - work.top);
  // The layout still got at least its minimum size.
  const int32_t margins = 2 * GetGuiMetrics().DluXToPixels(7);
  // The layout is not squeezed into the smaller window: it keeps its minimum and runs past the
  // edge.
  EXPECT_GE(dialog.m_area.GetRect().right - dialog.m_area.GetRect().left, 3000);
  EXPECT_GE(dialog.GetRoot()->GetRect().right, 3000 + margins);
}

TEST(DialogTemplate, HeaderAndItemsAreLaidOutAsTheSystemReadsThem) {
  CDialogTemplate dialogTemplate(L"Ab", true, false, 0, 0, 100, 100);
  // Taken before the first item is added, so the test need not know how long the header is.
  const size_t header = dialogTemplate.GetWords().size();
  dialogTemplate.AddItem(12, 1, 2, 30, 40, 0x0080, L"Go", WS_TABSTOP, 0);
  dialogTemplate.AddPlaceholder(13, 0x0082, 0);
  // A reference, so the checks below also see what is written to the header after this line.
  const std::vector<uint16_t>& words = dialogTemplate.GetWords();
  dialogTemplate.GetData();
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(words[1], 0xFFFF);
  // 32-bit values are stored as two words, the low one first.
  EXPECT_EQ(words[6] | words[7] << 16, 0x80C800C4);
  EXPECT_EQ(words[8], 2);
  EXPECT_EQ(words[11], 100);
  EXPECT_EQ(words[15], L'A');
  EXPECT_EQ(words[17], 0);
  // The first item starts on a 32-bit boundary.
  const size_t item = header + header % 2;
  EXPECT_EQ(words[item + 4] | words[item + 5] << 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  EXPECT_EQ(words[item + 6], 1);
  EXPECT_EQ(words[item + 10] | words[item + 11] << 16, 12);
  EXPECT_EQ(words[item + 12], 0xFFFF);
  EXPECT_EQ(words[item + 13], 0x0080);
  EXPECT_EQ(words[item + 14], L'G');
  // The placeholder is disabled, invisible and off the dialog.
  const size_t second = item + 18 + (item + 18) % 2;
  EXPECT_EQ(words[second + 4] | words[second + 5] << 16, WS_CHILD | WS_DISABLED);
  EXPECT_EQ(int16_t(words[second + 6]), -100);
  // An empty caption is just its closing zero.
  EXPECT_EQ(words[second + 14], 0);
}

/*
 * Checks how document windows are placed, activated, closed and wired to their commands, both as
 * children of an MDI client and as top-level windows. The static CDocWindow::MdiClient selects the
 * mode: the fixture sets it in SetUp and clears it in TearDown, and the top-level tests first
 * assert that it is null. A document is built, gets its windows from CreateWindows and its root
 * control from Show, and the tests then read the result back through Win32 calls and
 * CDocWindow::ActiveWindow. The roots belong to the tests and have to outlive the windows that
 * show them.
 */
#include "toolkit/document_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {
// A root control of a fixed size that needs no window.
class CFixedRoot : public CControl {
 public:
  // The minima 50 and 40 come back in the tracking-limit test, plus the frame allowance; a maximum
  // of 0 means no upper limit.
  CFixedRoot(int32_t width, int32_t height) {
    SetWidthConstraints(50, width, 0);
    SetHeightConstraints(40, height, 0);
  }
  void Create(CControlWindow&) override {}
};

class CTestDoc : public CDocWindow {
 public:
  // Command 2053 is the one the activation test sends as WM_COMMAND. The documents of a test share
  // the counter behind updates, so it must outlive them and adds up the pulls of them all.
  CTestDoc(const std::wstring& title, int* updates) : CDocWindow(title, true), m_updates(updates) {
    AddCommand(CreateSubmenu(GetMenuBar(), 2047, 2048, kMenuPopup), nullptr, nullptr, 2053, 2054,
               MakeMemberListener(this, &CTestDoc::Run), MakeMemberListener(this, &CTestDoc::Pull),
               kAccelNone, 0, false);
  }
  bool refuse = false;
  int ran = 0;
  bool Close() override { return refuse ? false : CDocWindow::Close(); }

 private:
  void Run(CLS::Id) { ++ran; }
  void Pull(CCommand*) { ++*m_updates; }
  int* m_updates;
};

// The client handle is read anew for each message, because the frame already receives messages
// during its own creation, before there is a client.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(window, CDocWindow::MdiClient, message, wParam, lParam);
}

// A frame with an MDI client of 600 x 500 pixels.
class DocumentWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = FrameProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TestFrame";
    // From the second test on the class is already registered, so this call fails, its result is
    // ignored and the first registration goes on serving.
    RegisterClassW(&windowClass);
    m_frame = CreateWindowExW(0, L"TestFrame", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 700,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Child window ids count up from 50000, well clear of the command ids around 2000 used here.
    CLIENTCREATESTRUCT client = {nullptr, 50000};
    CDocWindow::MdiClient = CreateWindowExW(0, L"MDICLIENT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                            0, 0, 600, 500, m_frame, nullptr, GetModuleHandleW(nullptr),
                                            &client);
  }
  // Destroying the frame takes the client and the remaining document windows with it, and that
  // must reset ActiveWindow too.
  void TearDown() override {
    DestroyWindow(m_frame);
    CDocWindow::MdiClient = nullptr;
    EXPECT_EQ(CDocWindow::ActiveWindow, nullptr);
  }

  CTestDoc* Open(int32_t width = 200, int32_t height = 150) {
    // The vector holds pointers, so a root keeps its address when later calls make the vector
    // grow.
    m_roots.push_back(std::make_unique<CFixedRoot>(width, height));
    auto* doc = new CTestDoc(L"Course", &m_updates);
    doc->CreateWindows();
    doc->Show(m_roots.back().get(), false);
    return doc;
  }
  // Reads the restored position, which a window keeps while it is maximised or an icon.
  static CPoint NormalTopLeft(CDocWindow* doc) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(doc->GetHandle(), &placement);
    return CPoint(placement.rcNormalPosition.left, placement.rcNormalPosition.top);
  }

  HWND m_frame = nullptr;
  int m_updates = 0;
  // Roots outlive the windows, as the course window's panel part does.
  std::vector<std::unique_ptr<CFixedRoot>> m_roots;
};
}  // namespace

TEST_F(DocumentWindowTest, NewWindowsCascadeFromTheActiveOne) {
  const CPoint frame = Open()->GetFrameAllowance();
  // Free space 600 - 200 - fw across, 500 - 150 - fh down; a third of the
  // area is 200 across and 166 down.
  const int32_t limitX = std::max(600 - 200 - frame.x, 200);
  // With a frame allowance of 60 down, for example, this is max(290, 166) = 290: the offsets run
  // up to 13 * 21 = 273, and the next, 294, is past the limit and restarts at 0.
  const int32_t limitY = std::max(500 - 150 - frame.y, 166);
  EXPECT_EQ(NormalTopLeft(CDocWindow::ActiveWindow), CPoint(0, 0));
  int32_t expected = 0;
  // The limit down is at most 350 for any allowance of 0 or more, and 17 * 21 = 357, so 20 windows
  // pass through at least one restart.
  for (int i = 0; i < 20; ++i) {
    CDocWindow* before = CDocWindow::ActiveWindow;
    CTestDoc* doc = Open();
    EXPECT_EQ(CDocWindow::ActiveWindow, doc);
    EXPECT_NE(before, doc);
    expected += 21;
    // One offset serves both axes, so passing either limit sends both back to 0.
    if (expected > limitX || expected > limitY) expected = 0;
    EXPECT_EQ(NormalTopLeft(doc), CPoint(expected, expected)) << i;
  }
}

TEST_F(DocumentWindowTest, ActivationSwapsTheActiveWindowAndPullsItsCommands) {
  CTestDoc* first = Open();
  CTestDoc* second = Open();
  ASSERT_EQ(CDocWindow::ActiveWindow, second);
  // Opening the windows may already have pulled commands; from here on only the effect of Activate
  // is counted.
  m_updates = 0;
  first->Activate();
  EXPECT_EQ(CDocWindow::ActiveWindow, first);
  EXPECT_EQ(m_updates, 1);
  EXPECT_EQ(first->GetNext(), second);
  EXPECT_EQ(second->GetPrevious(), first);

  // A command of the window's own menu runs through its window procedure,
  // and its state is pulled again afterwards.
  SendMessageW(first->GetHandle(), WM_COMMAND, 2053, 0);
  EXPECT_EQ(first->ran, 1);
  EXPECT_EQ(second->ran, 0);
  EXPECT_EQ(m_updates, 2);
}

TEST_F(DocumentWindowTest, AWindowOpenedWhileTheActiveIsMaximisedIsMaximised) {
  CTestDoc* first = Open();
  SendMessageW(CDocWindow::MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(first->GetHandle()), 0);
  ASSERT_TRUE(IsZoomed(first->GetHandle()));
  CTestDoc* second = Open();
  // Nothing here maximises the second window itself; it takes the state over from the window that
  // was active when it opened.
  EXPECT_TRUE(IsZoomed(second->GetHandle()));
}

TEST_F(DocumentWindowTest, AMinimisedWindowIsNoReference) {
  CTestDoc* first = Open();
  CTestDoc* second = Open();
  ASSERT_EQ(NormalTopLeft(second), CPoint(21, 21));
  ShowWindow(second->GetHandle(), SW_MINIMIZE);
  // Following the first window at 0 puts the third at 21; following the restored position of the
  // second, 21, would put it at 42.
  first->Activate();
  CTestDoc* third = Open();
  EXPECT_EQ(NormalTopLeft(third), CPoint(21, 21));  // follows the first, not the icon
  second->Activate();
  ShowWindow(second->GetHandle(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(second->GetHandle()));
  // Cascading places the others from the bottom up, leaving the icon alone.
  third->Activate();
  CascadeDocWindows();
  EXPECT_TRUE(IsIconic(second->GetHandle()));
  // The absolute difference checks one cascade step between the two without fixing which of them
  // comes first.
  const CPoint a = NormalTopLeft(first), b = NormalTopLeft(third);
  EXPECT_EQ(std::abs(a.x - b.x), 21);
}

TEST_F(DocumentWindowTest, CloseAllStopsAtTheFirstRefusal) {
  CTestDoc* first = Open();
  CTestDoc* second = Open();
  CTestDoc* third = Open();
  // z-order from the active one: third, second, first.
  second->refuse = true;
  // The third window closes, the second refuses and the first is never asked, so two windows
  // remain and the refusing one is active.
  EXPECT_FALSE(CloseAllDocWindows());
  EXPECT_EQ(CDocWindow::ActiveWindow, second);
  EXPECT_TRUE(IsWindow(first->GetHandle()));
  (void)third;
  second->refuse = false;
  EXPECT_TRUE(CloseAllDocWindows());
  EXPECT_EQ(CDocWindow::ActiveWindow, nullptr);
  EXPECT_EQ(GetWindow(CDocWindow::MdiClient, GW_CHILD), nullptr);
}

TEST(DocumentWindowTopLevel, WithNothingToFollowItStandsInTheMiddleOfTheFreeSpace) {
  ASSERT_EQ(CDocWindow::MdiClient, nullptr);
  CFixedRoot root(300, 200);
  int updates = 0;
  auto* doc = new CTestDoc(L"Course", &updates);
  doc->CreateWindows();
  doc->Show(&root, false);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const CPoint frame = doc->GetFrameAllowance();
  const int32_t fx = work.right - work.left - 300 - frame.x;
  const int32_t fy = work.bottom - work.top - 200 - frame.y;
  // Guards the sums below: at the smallest free space accepted the offset is (105 - 63) / 2 = 21,
  // so it cannot turn negative.
  ASSERT_GE(fx, 105);
  ASSERT_GE(fy, 105);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(doc->GetHandle(), &placement);
  // With 1000 pixels free across, for example, the window stands (1000 - 63) / 2 = 468 from the
  // left edge of the work area.
  EXPECT_EQ(placement.rcNormalPosition.left, work.left + (fx - 63) / 2);
  EXPECT_EQ(placement.rcNormalPosition.top, work.top + (fy - 63) / 2);
  // The root fills the client area between the bars.
  RECT client;
  GetClientRect(doc->GetHandle(), &client);
  EXPECT_EQ(root.GetRect().right, client.right);
  EXPECT_EQ(GetMenu(doc->GetHandle()), doc->GetMenuBar().GetHandle());
  doc->Destroy();
}

TEST_F(DocumentWindowTest, TheBarsOfAnInactiveWindowAreHidden) {
  CTestDoc* first = Open();
  // The bars are shown first, so that finding them hidden later is the effect of the second window
  // taking over.
  ShowWindow(first->GetToolbar().GetWindow(), SW_SHOW);
  ShowWindow(first->GetStatusBar(), SW_SHOW);
  Open();
  // The bars stand in the frame; the frame shows only the active window's.
  EXPECT_EQ(GetParent(first->GetToolbar().GetWindow()), m_frame);
  EXPECT_FALSE(IsWindowVisible(first->GetToolbar().GetWindow()));
  EXPECT_FALSE(IsWindowVisible(first->GetStatusBar()));
}

namespace {
// Activation of top-level windows reaches Wine's windows through the X
// server, so it is waited for.
bool WaitForActive(CDocWindow* doc) {
  // Waits at most 100 rounds of 10 ms. Messages are dispatched in each round, since activation
  // takes effect only when its messages are handled; on a timeout the result is false.
  for (int i = 0; i < 100 && CDocWindow::ActiveWindow != doc; ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  return CDocWindow::ActiveWindow == doc;
}
}  // namespace

TEST(DocumentWindowTopLevel, ActivationAndTrackingLimits) {
  ASSERT_EQ(CDocWindow::MdiClient, nullptr);
  CFixedRoot rootA(300, 200), rootB(300, 200);
  int updates = 0;
  auto* a = new CTestDoc(L"A", &updates);
  a->CreateWindows();
  a->Show(&rootA, true);
  // The position of the second window depends on this one being active, so the test cannot go on
  // without it.
  ASSERT_TRUE(WaitForActive(a));
  auto* b = new CTestDoc(L"B", &updates);
  b->CreateWindows();
  b->Show(&rootB, false);
  EXPECT_TRUE(WaitForActive(b));
  // Placed after the active one.
  WINDOWPLACEMENT pa = {}, pb = {};
  pa.length = pb.length = sizeof(WINDOWPLACEMENT);
  GetWindowPlacement(a->GetHandle(), &pa);
  GetWindowPlacement(b->GetHandle(), &pb);
  EXPECT_EQ(pb.rcNormalPosition.left - pa.rcNormalPosition.left, 21);
  EXPECT_EQ(pb.rcNormalPosition.top - pa.rcNormalPosition.top, 21);

  a->Activate();
  SetForegroundWindow(a->GetHandle());
  EXPECT_TRUE(WaitForActive(a));

  // The structure starts at zero, so the minimum track size read back is what the window procedure
  // filled in.
  MINMAXINFO info = {};
  SendMessageW(a->GetHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const CPoint frame = a->GetFrameAllowance();
  EXPECT_EQ(info.ptMinTrackSize.x, 50 + frame.x);
  EXPECT_EQ(info.ptMinTrackSize.y, 40 + frame.y);
  a->Destroy();
  b->Destroy();
  EXPECT_EQ(CDocWindow::ActiveWindow, nullptr);
}

namespace {
// One row of the state table. The command's second id is id + 1, so the ids of two rows must
// differ by more than 1.
struct CButtonState {
  CLS::Id id;
  bool enabled;
  bool checked;
};

// A document window whose commands are built before or after its windows,
// each command's state pulled from a table the test changes.
class CCommandsDoc : public CDocWindow {
 public:
  CCommandsDoc(bool commandsFirst, bool pullFirst, std::vector<CButtonState>* states)
      : CDocWindow(L"Commands", true), m_states(states) {
    // Pulling at this point sets states while there is no toolbar window yet; they have to reach
    // the buttons once CreateWindows has run.
    if (commandsFirst) {
      BuildCommands();
      if (pullFirst) UpdateCommands();
    }
    CreateWindows();
    if (!commandsFirst) BuildCommands();
  }

 private:
  void BuildCommands() {
    CMenu* edit = CreateSubmenu(GetMenuBar(), 2047, 2048, kMenuPopup);
    for (size_t i = 0; i < m_states->size(); ++i) {
      if (i == 2) GetToolbar().RequestSeparator();
      AddCommand(edit, &GetToolbar(), nullptr, (*m_states)[i].id, (*m_states)[i].id + 1,
                 MakeMemberListener(this, &CCommandsDoc::Run), MakeMemberListener(this, &CCommandsDoc::Pull),
                 kAccelNone, 0, false);
    }
  }
  void Run(CLS::Id) {}
  // Finds the row by the command's id; a command without a row keeps its state.
  void Pull(CCommand* command) {
    for (const CButtonState& state : *m_states)
      if (state.id == command->GetId()) {
        command->SetEnabled(state.enabled);
        command->SetChecked(state.checked);
      }
  }
  // Points at the test's own table, so a change there shows at the next UpdateCommands.
  std::vector<CButtonState>* m_states;
};
}  // namespace

// Buttons added before the toolbar window exists are not lost: in every
// order the window has them all, in place, and their states follow the
// update listeners.
TEST(DocumentWindowTopLevel, ToolbarButtonsFollowTheirCommandsWhicheverIsBuiltFirst) {
  ASSERT_EQ(CDocWindow::MdiClient, nullptr);
  const struct {
    const char* what;
    bool commandsFirst, pullFirst;
  } cases[] = {{"commands, then windows", true, false},
               {"commands pulled, then windows", true, true},
               {"windows, then commands", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cut, copy, a separator, paste: the standard pictures 0, 1 and 2.
    std::vector<CButtonState> states = {{2103, false, false}, {2105, true, true}, {2111, true, false}};
    CFixedRoot root(300, 200);
    auto* doc = new CCommandsDoc(c.commandsFirst, c.pullFirst, &states);
    doc->Show(&root, true);
    const HWND toolbar = doc->GetToolbar().GetWindow();
    doc->UpdateCommands();

    const struct {
      bool separator;
      // For a separator, iBitmap holds its width in pixels instead of a picture index.
      int bitmap;
      int id;
    } layout[] = {{true, 6, 0}, {false, 0, 2103}, {false, 1, 2105}, {true, 8, 0}, {false, 2, 2111}};
    ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) {
      TBBUTTON button = {};
      SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
      EXPECT_EQ((button.fsStyle & TBSTYLE_SEP) != 0, layout[i].separator) << i;
      EXPECT_EQ(button.iBitmap, layout[i].bitmap) << i;
      EXPECT_EQ(button.idCommand, layout[i].id) << i;
    }
    // The second round inverts each state, so a button stuck at its first state fails in one of
    // the two.
    for (const bool flipped : {false, true}) {
      if (flipped) {
        for (CButtonState& state : states) state = {state.id, !state.enabled, !state.checked};
        doc->UpdateCommands();
      }
      for (const CButtonState& state : states) {
        ASSERT_GE(SendMessageW(toolbar, TB_COMMANDTOINDEX, state.id, 0), 0) << state.id;
        EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONENABLED, state.id, 0) != 0, state.enabled) << state.id;
        EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONCHECKED, state.id, 0) != 0, state.checked) << state.id;
      }
    }
    // The root and the table end with this round of the loop, so the document has to go first.
    doc->Destroy();
  }
}

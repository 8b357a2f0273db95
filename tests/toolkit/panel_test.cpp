#include "toolkit/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control_window.h"
#include "toolkit/document_window.h"
#include "toolkit/gui_metrics.h"
#include "toolkit/menus.h"

namespace {
// A top-level window that hosts one panel filling its client area.
class CHost : public CControlWindow {
 public:
  explicit CHost(int width, int height) : CControlWindow(true) {
    RECT r = {0, 0, width, height};
    AdjustWindowRect(&r, WS_POPUP | WS_VISIBLE, FALSE);
    m_window = (CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 50, 50, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  }
  ~CHost() override { DestroyWindow(m_window); }
};

// Records what reaches the virtual operations and paints its content blue.
class CRecordingPanel : public CPanel {
 public:
  using CPanel::CPanel;
  std::vector<std::string> calls;
  bool askBand = false;
  bool askAutoScroll = true;

  void Paint(CGraphics& g) override {
    const CRect& extent = GetContentExtent();
    g.fillColor = CColor{0, 0, 255};
    g.fillMode = 0;
    g.BeginPath(false, true);
    g.AddRectangle(extent);
    g.EndPath();
  }
  void OnMouseDown(const CPanelMouseEvent& e, bool* band, bool* autoScroll) override {
    Record("down", e);
    *band = askBand;
    *autoScroll = askAutoScroll;
  }
  void OnMouseMove(const CPanelMouseEvent& e) override { Record("move", e); }
  void OnMouseUp(const CPanelMouseEvent& e) override { Record("up", e); }
  void OnRightButtonDown(const CPanelMouseEvent& e) override { Record("right", e); }
  void OnKeyDown(int32_t key, bool ctrl, bool shift) override {
    calls.push_back("key " + std::to_string(key) + (ctrl ? " ctrl" : "") + (shift ? " shift" : ""));
  }
  void OnKeyUp(int32_t key, bool, bool) override { calls.push_back("keyup " + std::to_string(key)); }
  void OnCtrlLetter(wchar_t letter) override { calls.push_back(std::string("letter ") + char(letter)); }
  void OnChar(wchar_t c) override { calls.push_back(std::string("char ") + char(c)); }

 private:
  void Record(const char* what, const CPanelMouseEvent& e) {
    calls.push_back(std::string(what) + " " + std::to_string(e.logicalX) + "," +
                    std::to_string(e.logicalY) + (e.left ? " L" : "") + (e.ctrl ? " C" : ""));
  }
};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// The panel placed over the whole client of its host and created.
void Place(CPanel& panel, CHost& host, int width, int height) {
  // Stretchable, so that the rectangle is taken as it is.
  panel.SetWidthConstraints(0, 0, 0);
  panel.SetHeightConstraints(0, 0, 0);
  panel.SetRect(CRect(0, 0, width, height));
  panel.Create(host);
  panel.SetRect(CRect(0, 0, width, height));
  Pump();
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
}  // namespace

bool BarShown(HWND window, DWORD bar) { return (GetWindowLongW(window, GWL_STYLE) & bar) != 0; }

CRect ClientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return CRect(0, 0, client.right, client.bottom);
}

TEST(Panel, FitsWideContentAndFillsTheMarginBelowIt) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 1000, 500));
  Place(panel, host, 400, 400);
  panel.SetMarginColor(CColor{255, 0, 0});
  // Nothing to scroll: no bars, and the view is the whole panel.
  EXPECT_FALSE(BarShown(panel.GetWindow(), WS_HSCROLL));
  EXPECT_FALSE(BarShown(panel.GetWindow(), WS_VSCROLL));
  EXPECT_EQ(ClientOf(panel.GetWindow()), CRect(0, 0, 400, 400));
  EXPECT_EQ(panel.GetViewRect(), CRect(0, 0, 400, 400));
  EXPECT_EQ(panel.GetTransform().numerator, 400);
  EXPECT_EQ(panel.GetTransform().denominator, 1000);
  EXPECT_EQ(panel.GetScrollRange(), CRect(0, 0, 0, 0));

  RedrawWindow(panel.GetWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HDC dc = GetDC(panel.GetWindow());
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 399, 198), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 10, 202), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 399, 399), RGB(255, 0, 0));
  ReleaseDC(panel.GetWindow(), dc);
}

// After every zoom, resize, mode and extent change the view is the client
// area (a bar shows exactly while its direction scrolls), the content's
// top-left and bottom-right can both be scrolled to the view's corners,
// and what the window shows there is painted.
TEST(Panel, TheViewIsTheClientAndEveryPartOfTheContentCanBeScrolledIntoSight) {
  CHost host(900, 700);
  CRecordingPanel panel(CRect(0, 0, 1000, 500));
  Place(panel, host, 400, 400);
  panel.SetMarginColor(CColor{255, 0, 0});
  HWND window = panel.GetWindow();
  const int32_t dpi = GetScreenDpi();
  auto resize = [&](int w, int h) { panel.SetRect(CRect(0, 0, w, h)); };
  const struct {
    const char* what;
    std::function<void()> change;
    bool hbar, vbar;
  } steps[] = {
      {"fit all", [] {}, false, false},
      {"zoomed in", [&] { panel.SetZoom(dpi / 2); }, true, true},
      {"scrolled, then resized", [&] {
         SendMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
         resize(300, 250);
       }, true, true},
      {"fit all after the zoom", [&] { panel.SetScaleMode(kScaleFitAll); }, false, false},
      {"fit width", [&] { panel.SetScaleMode(kScaleFitWidth); }, false, false},
      {"tall content at fit width", [&] { panel.SetContentExtent(CRect(0, 0, 500, 1000)); }, false, true},
      {"fit height", [&] { panel.SetScaleMode(kScaleFitHeight); }, false, false},
      {"one to one", [&] { panel.SetZoom(dpi); }, true, true},
      {"widened", [&] { resize(800, 600); }, false, true},
      {"zoomed out", [&] { panel.SetZoom(dpi * 2); }, false, false},
      {"three pixels a unit", [&] { panel.SetZoom(dpi / 3); }, true, true},
      {"wide content, one to one", [&] {
         panel.SetContentExtent(CRect(-200, -100, 800, 200));
         panel.SetZoom(dpi);
       }, true, false},
      {"narrowed", [&] { resize(500, 320); }, true, false},
      {"shortened below the content", [&] { resize(500, 290); }, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    Pump();
    const CRect view = panel.GetViewRect();
    EXPECT_EQ(view, ClientOf(window));
    EXPECT_EQ(BarShown(window, WS_HSCROLL), step.hbar);
    EXPECT_EQ(BarShown(window, WS_VSCROLL), step.vbar);
    const CRect range = panel.GetScrollRange();
    EXPECT_EQ(range.right > range.left, step.hbar);
    EXPECT_EQ(range.bottom > range.top, step.vbar);

    const CRect content = panel.GetContentExtent();
    for (const bool farEnd : {false, true}) {
      SendMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, farEnd ? range.right : range.left), 0);
      SendMessageW(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, farEnd ? range.bottom : range.top), 0);
      const CViewTransform& t = panel.GetTransform();
      if (!farEnd) {
        EXPECT_EQ(t.ToDevice(content.left, content.top), CPoint(0, 0));
        continue;
      }
      // Content that fits ends inside the view; larger content can be
      // brought to the view's edge, within the rounding of one unit.
      const CPoint end = t.ToDevice(content.right, content.bottom);
      const int32_t unit = std::max(1, t.ToDeviceLength(1));
      if (step.hbar) {
        EXPECT_LT(std::abs(view.right - end.x), unit);
      } else {
        EXPECT_LE(end.x, view.right);
      }
      if (step.vbar) {
        EXPECT_LT(std::abs(view.bottom - end.y), unit);
      } else {
        EXPECT_LE(end.y, view.bottom);
      }

      // Painted to its last visible pixel in each corner; the margin where
      // it ends inside the view.
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      HDC dc = GetDC(window);
      const int32_t right = std::min(end.x, view.right) - 1;
      const int32_t bottom = std::min(end.y, view.bottom) - 1;
      for (const CPoint corner : {CPoint(0, 0), CPoint(right, 0), CPoint(0, bottom), CPoint(right, bottom)})
        EXPECT_EQ(GetPixel(dc, corner.x, corner.y), RGB(0, 0, 255)) << corner.x << "," << corner.y;
      if (!step.hbar && end.x < view.right) {
        EXPECT_EQ(GetPixel(dc, view.right - 1, 0), RGB(255, 0, 0));
      }
      if (!step.vbar && end.y < view.bottom) {
        EXPECT_EQ(GetPixel(dc, 0, view.bottom - 1), RGB(255, 0, 0));
      }
      ReleaseDC(window, dc);
    }
  }
}

TEST(Panel, ScrollMessagesMoveTheViewAndTheThumb) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 5000, 5000));
  panel.SetZoom(GetScreenDpi() / 4);  // four pixels per unit: lines are units
  Place(panel, host, 400, 400);
  ASSERT_GT(panel.GetScrollRange().bottom, 0);

  const struct {
    UINT message;
    WPARAM code;
    CPoint expected;
  } steps[] = {
      {WM_VSCROLL, SB_LINEDOWN, {0, 1}},
      {WM_VSCROLL, SB_LINEDOWN, {0, 2}},
      {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 700), {700, 2}},
      {WM_HSCROLL, SB_LINELEFT, {699, 2}},
      {WM_VSCROLL, SB_LINEUP, {699, 1}},
  };
  for (const auto& s : steps) {
    SendMessageW(panel.GetWindow(), s.message, s.code, 0);
    EXPECT_EQ(panel.GetScrollPos(), s.expected);
    EXPECT_EQ(panel.GetTransform().logicalOrigin, s.expected);
    EXPECT_EQ(GetScrollPos(panel.GetWindow(), SB_HORZ), s.expected.x);
    EXPECT_EQ(GetScrollPos(panel.GetWindow(), SB_VERT), s.expected.y);
  }
  // Resizing keeps the position, the zoom being fixed.
  panel.SetRect(CRect(0, 0, 300, 300));
  Pump();
  EXPECT_EQ(panel.GetScrollPos(), CPoint(699, 1));
}

TEST(Panel, MouseRoutingWithRubberBand) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 5000, 5000));
  panel.SetZoom(GetScreenDpi() / 2);  // two pixels per unit
  Place(panel, host, 400, 400);
  SendMessageW(panel.GetWindow(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0);

  panel.askBand = true;
  panel.askAutoScroll = false;
  HWND window = panel.GetWindow();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 40));
  EXPECT_EQ(GetCapture(), window);
  EXPECT_EQ(GetFocus(), window);
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, At(60, 10));
  EXPECT_EQ(panel.GetRubberBandRect(), CRect(110, 5, 130, 20));
  // The right button is ignored while the left is down.
  SendMessageW(window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(60, 10));
  SendMessageW(window, WM_LBUTTONUP, 0, At(60, 10));
  EXPECT_NE(GetCapture(), window);
  SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, At(-4, 6));
  const std::vector<std::string> expected = {"down 110,20 L", "move 130,5 L C", "up 130,5",
                                             "right 98,3"};
  EXPECT_EQ(panel.calls, expected);
}

TEST(Panel, LosingTheCaptureEndsTheDrag) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 400, 400));
  Place(panel, host, 400, 400);
  HWND window = panel.GetWindow();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  ASSERT_EQ(GetCapture(), window);
  ReleaseCapture();  // another window took the mouse
  ASSERT_EQ(panel.calls.size(), 2u);
  EXPECT_EQ(panel.calls[1].rfind("up ", 0), 0u);
  EXPECT_EQ(panel.calls[1].find(" L"), std::string::npos);
  // The drag is over: a further capture change reports nothing.
  SendMessageW(window, WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(panel.calls.size(), 2u);
}

TEST(Panel, KeysAndCharacters) {
  CHost host(200, 200);
  CRecordingPanel panel(CRect(0, 0, 100, 100));
  Place(panel, host, 200, 200);
  HWND window = panel.GetWindow();
  BYTE keys[256] = {};
  SetKeyboardState(keys);
  SendMessageW(window, WM_KEYDOWN, VK_HOME, 0);
  SendMessageW(window, WM_KEYUP, VK_DELETE, 0);
  SendMessageW(window, WM_KEYDOWN, 'K', 0);  // no Ctrl: nothing
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(window, WM_KEYDOWN, VK_LEFT, 0);
  SendMessageW(window, WM_KEYDOWN, 'K', 0);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(window, WM_KEYDOWN, 'K', 0);  // with Shift: nothing
  keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  for (WPARAM c : {WPARAM('a'), WPARAM(31), WPARAM(127), WPARAM(' ')})
    SendMessageW(window, WM_CHAR, c, 0);
  const std::vector<std::string> expected = {"key 10", "keyup 8", "key 2 ctrl", "letter K",
                                             "char a", "char  "};
  EXPECT_EQ(panel.calls, expected);
  EXPECT_EQ(SendMessageW(window, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
}

TEST(Panel, DraggingNearAnEdgeScrollsEightPixelsATick) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 5000, 5000));
  panel.SetZoom(GetScreenDpi() / 2);  // two pixels per unit: 8 pixels are 4 units
  Place(panel, host, 400, 400);
  HWND window = panel.GetWindow();
  SendMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1000), 0);
  POINT edge = {2, 100};
  ClientToScreen(window, &edge);
  ASSERT_TRUE(SetCursorPos(edge.x, edge.y));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(2, 100));
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 300) {
    Pump();
    Sleep(5);
  }
  SendMessageW(window, WM_LBUTTONUP, 0, At(2, 100));
  const int32_t moved = 1000 - panel.GetScrollPos().x;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(moved % 4, 0);
  EXPECT_LE(moved, 4 * 7);  // at most one step per 50 ms
  EXPECT_EQ(panel.GetScrollPos().y, 0);
  // Each step simulated a move at the pointer, so a drag follows.
  EXPECT_GE(std::count_if(panel.calls.begin(), panel.calls.end(),
                          [](const std::string& c) { return c.rfind("move", 0) == 0; }),
            moved / 4);

  // Stopped with the button: no more steps.
  const CPoint after = panel.GetScrollPos();
  const DWORD again = GetTickCount();
  while (GetTickCount() - again < 150) {
    Pump();
    Sleep(5);
  }
  EXPECT_EQ(panel.GetScrollPos(), after);
}

TEST(Panel, CaretStandsAtTheRectangleWhileFocused) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 1000, 1000));
  panel.SetZoom(GetScreenDpi() / 2);
  Place(panel, host, 400, 400);
  panel.SetFocus();
  panel.SetCaretRect(CRect(10, 20, 10, 35));
  POINT caret = {};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, 20);
  EXPECT_EQ(caret.y, 40);
  // Scrolling carries the caret along.
  SendMessageW(panel.GetWindow(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
  GetCaretPos(&caret);
  EXPECT_EQ(caret.y, 30);
}

namespace {
HWND g_menuOwner = nullptr;
// Runs inside the menu's modal loop: picks the first entry.
void CALLBACK ChooseFirstEntry(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostMessageW(g_menuOwner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(g_menuOwner, WM_KEYDOWN, VK_RETURN, 0);
}

struct CContextCommands {
  CLS::Id ran = 0;
  int pulled = 0;
  void Run(CLS::Id id) { ran = id; }
  void Pull(CCommand*) { ++pulled; }
};
}  // namespace

TEST(Panel, ContextMenuRunsTheChosenCommand) {
  CHost host(400, 400);
  CRecordingPanel panel(CRect(0, 0, 400, 400));
  Place(panel, host, 400, 400);
  CContextCommands commands;
  CMenu menu(2000, 2000, nullptr, kMenuContext);
  AddCommand(&menu, nullptr, nullptr, 2105, 2106, MakeMemberListener(&commands, &CContextCommands::Run),
             MakeMemberListener(&commands, &CContextCommands::Pull), kAccelNone, 0, false);
  AddCommand(&menu, nullptr, nullptr, 2111, 2112, MakeMemberListener(&commands, &CContextCommands::Run),
             MakeMemberListener(&commands, &CContextCommands::Pull), kAccelNone, 0, false);
  menu.RefreshTexts();
  g_menuOwner = panel.GetWindow();
  SetForegroundWindow(host.GetHandle());
  SetTimer(nullptr, 0, 100, ChooseFirstEntry);
  panel.TrackContextMenu(menu, CPoint(50, 50));
  EXPECT_EQ(commands.pulled, 2);  // the states were pulled before showing
  EXPECT_EQ(commands.ran, 2105);
  EXPECT_EQ(GetFocus(), panel.GetWindow());
}

namespace {
// A document window whose root is its own panel, as the course window is.
// It deletes itself with its window, so what it hears goes to the test.
class CPanelDoc : public CDocWindow, public CPanel {
 public:
  explicit CPanelDoc(std::vector<std::string>* heard)
      : CDocWindow(L"Drag", true), CPanel(CRect(0, 0, 400, 300)), m_heard(heard) {
    CreateWindows();
    Show(this, true);
  }
  void OnMouseDown(const CPanelMouseEvent& e, bool*, bool*) override { Record("down", e); }
  void OnMouseUp(const CPanelMouseEvent& e) override { Record("up", e); }

 private:
  void Record(const char* what, const CPanelMouseEvent& e) {
    m_heard->push_back(std::string(what) + (e.left ? " L" : ""));
  }
  std::vector<std::string>* m_heard;
};

void SendButton(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

// Pumps until the condition holds or a second has passed.
template <typename F>
bool PumpUntil(F condition) {
  for (int i = 0; i < 100 && !condition(); ++i) {
    Pump();
    Sleep(10);
  }
  return condition();
}
}  // namespace

// Under Wine a window destroyed while it holds the capture is not told it
// lost it; the drag must end all the same, as a release.
TEST(Panel, DestroyingTheWindowInTheMiddleOfADragEndsItAsARelease) {
  for (const bool wholeWindow : {true, false}) {
    SCOPED_TRACE(wholeWindow ? "document window destroyed" : "panel window destroyed");
    std::vector<std::string> heard;
    auto* doc = new CPanelDoc(&heard);
    HWND panel = static_cast<CPanel*>(doc)->GetWindow();
    HWND frame = doc->GetHandle();
    SetForegroundWindow(frame);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == frame; }));
    // A real press in the middle of the panel.
    RECT r;
    GetWindowRect(panel, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string>{"down L"});
    ASSERT_EQ(GetCapture(), panel);

    DestroyWindow(wholeWindow ? frame : panel);
    EXPECT_EQ(heard, (std::vector<std::string>{"down L", "up"}));
    EXPECT_EQ(GetCapture(), nullptr);
    SendButton(MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_EQ(heard.size(), 2u);  // the real release finds no drag
    if (!wholeWindow) DestroyWindow(frame);
  }
}

namespace {
// Fills its content with one colour; asked to, it invalidates a rectangle
// while it paints, as a shape measured anew as it is drawn does.
class CColourPanel : public CPanel {
 public:
  using CPanel::CPanel;
  CColor colour{0, 0, 255};
  CRect invalidateWhilePainting;
  int paints = 0;

  void Paint(CGraphics& g) override {
    ++paints;
    g.fillColor = colour;
    g.fillMode = 0;
    g.BeginPath(false, true);
    g.AddRectangle(GetContentExtent());
    g.EndPath();
    if (!invalidateWhilePainting.IsEmpty()) {
      const CRect rect = invalidateWhilePainting;
      invalidateWhilePainting = CRect();
      InvalidateContent(rect);
    }
  }
};
}  // namespace

TEST(Panel, KeepsItsPictureAndRedrawsOnlyWhatWasInvalidated) {
  CHost host(400, 400);
  CColourPanel panel(CRect(0, 0, 400, 400));
  Place(panel, host, 400, 400);
  UpdateWindow(panel.GetWindow());
  const HWND view = panel.GetWindow();
  auto pixel = [view](int x, int y) {
    HDC dc = GetDC(view);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(view, dc);
    return c;
  };
  ASSERT_EQ(pixel(300, 300), RGB(0, 0, 255));

  // Uncovered with nothing changed: the kept picture, no drawing.
  const int paints = panel.paints;
  panel.colour = CColor{0, 255, 0};
  RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(panel.paints, paints);
  EXPECT_EQ(pixel(300, 300), RGB(0, 0, 255));

  // Only the invalidated part is drawn again.
  panel.InvalidateContent(CRect(0, 0, 100, 100));
  UpdateWindow(view);
  EXPECT_EQ(pixel(50, 50), RGB(0, 255, 0));
  EXPECT_EQ(pixel(300, 300), RGB(0, 0, 255));

  // What the drawing invalidates is drawn by the next paint, not lost.
  panel.colour = CColor{255, 0, 0};
  panel.invalidateWhilePainting = CRect(200, 200, 400, 400);
  panel.InvalidateContent(CRect(0, 0, 100, 100));
  UpdateWindow(view);
  Pump();
  UpdateWindow(view);
  EXPECT_EQ(pixel(50, 50), RGB(255, 0, 0));
  EXPECT_EQ(pixel(300, 300), RGB(255, 0, 0));
  EXPECT_EQ(pixel(150, 150), RGB(0, 0, 255));
}

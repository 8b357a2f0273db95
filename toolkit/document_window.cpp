/*
 * Runs document windows either as children of an MDI client or as top-level windows with their own
 * menu and bars; whether MdiClient is set decides which. CreateWindows has to come before Show,
 * which places the window, creates its controls and activates it. Messages reach the object
 * through a pointer kept in the window's user data, and HandleMessage turns them into layout,
 * activation and closing. The object lives as long as its window and is deleted with the window's
 * last message. Placement and cascading find the other windows by walking the z-order instead of
 * keeping a list.
 */
#include "toolkit/document_window.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

CDocWindow* CDocWindow::ActiveWindow = nullptr;
HWND CDocWindow::MdiClient = nullptr;
// These defaults are copied into a window when it is constructed; changing them later leaves
// existing windows as they are.
bool CDocWindow::ShowToolbarOption = true;
bool CDocWindow::ShowStatusBarOption = true;

namespace {
const wchar_t kDocWindowClass[] = L"CDocWindow";
constexpr DWORD kResizableStyle = 0x06CF0000;  // clip siblings and children, overlapped window
constexpr DWORD kFixedStyle = 0x06CA0000;      // the same without a sizing border or maximise box

// The user data is a pointer only in windows of this class, and it is usable only in the process
// that stored it. A top-level search can meet a window of the same class name elsewhere, so class
// and thread are checked before the pointer is read. The result is also null for a window whose
// object is already gone.
CDocWindow* ObjectOf(HWND window) {
  wchar_t name[32] = {};
  if (!window || !GetClassNameW(window, name, 32) || lstrcmpW(name, kDocWindowClass) != 0) return nullptr;
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return nullptr;
  return reinterpret_cast<CDocWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

CDocWindow* NextFrom(HWND window, UINT direction) {
  for (HWND w = GetWindow(window, direction); w; w = GetWindow(w, direction))
    if (CDocWindow* doc = ObjectOf(w)) return doc;
  return nullptr;
}

// The first document window in z-order, for when none is active.
CDocWindow* FirstDocWindow() {
  HWND first = CDocWindow::MdiClient ? GetWindow(CDocWindow::MdiClient, GW_CHILD)
                                     : FindWindowExW(nullptr, nullptr, kDocWindowClass, nullptr);
  if (!first) return nullptr;
  // The first window found may belong to another thread or be no document at all; the walk then
  // goes on down the z-order from it.
  if (CDocWindow* doc = ObjectOf(first)) return doc;
  return NextFrom(first, GW_HWNDNEXT);
}

int32_t HeightOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}
}  // namespace

CDocWindow::CDocWindow(const std::wstring& title, bool resizable)
    : CControlWindow(resizable),
      m_title(title),
      m_showToolbar(ShowToolbarOption),
      m_showStatusBar(ShowStatusBarOption) {}

// A top-level window's status bar is its child and has gone before this runs, hence the IsWindow
// test.
CDocWindow::~CDocWindow() {
  if (ActiveWindow == this) ActiveWindow = nullptr;
  // In MDI mode the status bar stands in the frame and outlives the window.
  if (m_statusBar && IsWindow(m_statusBar)) DestroyWindow(m_statusBar);
}

bool CDocWindow::Close() {
  Destroy();
  return true;
}

// The result is in screen coordinates for top-level windows and in the MDI client's own for
// children. One minimised document is enough to reserve a row of icons at the bottom.
CRect CDocWindow::GetPlacementArea() {
  RECT r = {};
  if (!MdiClient) {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return CRect(r.left, r.top, r.right, r.bottom);
  }
  GetClientRect(MdiClient, &r);
  for (HWND w = ::GetWindow(MdiClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
    if (ObjectOf(w) && IsIconic(w)) {
      r.bottom -= GetSystemMetrics(SM_CYMINSPACING);
      break;
    }
  return CRect(r.left, r.top, r.right, r.bottom);
}

void CDocWindow::CreateWindows() {
  static const bool registered = [] {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNCLIENT;
    windowClass.lpfnWndProc = DocWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kDocWindowClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (MdiClient) {
    BOOL maximised = FALSE;
    const HWND active = reinterpret_cast<HWND>(
        SendMessageW(MdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised)));
    // A new child takes over the maximised state of the active one. The size of 100 by 100 is
    // provisional, as PlaceDocWindow sets the real one.
    const DWORD style = kResizableStyle | (active && maximised ? WS_MAXIMIZE : 0);
    CreateMDIWindowW(kDocWindowClass, m_title.c_str(), style, 0, 0, 100, 100, MdiClient, instance,
                     reinterpret_cast<LPARAM>(this));
    m_barParent = GetParent(MdiClient);
    m_toolbar.Create(m_barParent, false, false);
    m_statusBar = CreateStatusWindowW(WS_CHILD | SBARS_SIZEGRIP, L"", m_barParent, UINT(NewWindowId()));
  } else {
    CreateWindowExW(0, kDocWindowClass, m_title.c_str(), IsResizable() ? kResizableStyle : kFixedStyle,
                    0, 0, 100, 100, nullptr, m_menuBar.GetHandle(), instance, this);
    m_barParent = GetHandle();
    m_toolbar.Create(m_barParent, true, false);
    m_statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", m_barParent, UINT(NewWindowId()));
  }
  // Commands may have been built before the windows: the separator still
  // leads.
  m_toolbar.AddLeadingSeparator(6);
}

// The root is stored first because placing measures it and lays it out, so its rectangle is set
// before its controls are created. Mnemonics are assigned only after the whole tree has
// registered.
void CDocWindow::Show(CControl* root, bool placeAtTopLeft) {
  m_root = root;
  PlaceDocWindow(*this, placeAtTopLeft || MdiClient, true, true);
  if (root) {
    root->RegisterMnemonics(*this);
    GetMnemonicGroup().Assign();
    root->Create(*this);
  }
  HICON smallIcon = nullptr, bigIcon = nullptr;
  GetIcons(&smallIcon, &bigIcon);
  if (smallIcon) SendMessageW(GetHandle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  if (bigIcon) SendMessageW(GetHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  if (!MdiClient) {
    // Placing has shown the window without activating it, and showing a
    // visible window does not activate it either.
    ShowWindow(GetHandle(), SW_SHOW);
    SetActiveWindow(GetHandle());
    return;
  }
  // The MDI client activates a new child while creating it, before its
  // bars exist; activating it again would do nothing.
  if (reinterpret_cast<HWND>(SendMessageW(MdiClient, WM_MDIGETACTIVE, 0, 0)) == GetHandle())
    OnMdiActivated();
  else
    SendMessageW(MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(GetHandle()), 0);
}

void CDocWindow::Activate() {
  if (MdiClient) {
    SendMessageW(MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(GetHandle()), 0);
    // Activating a minimised child does not restore it, so that is asked for separately.
    if (IsIconic(GetHandle())) SendMessageW(MdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(GetHandle()), 0);
  }
  ::SetFocus(GetHandle());
}

// Destroying the window sends WM_NCDESTROY before this returns, and that deletes the object:
// callers must not touch it afterwards. An MDI child has to be destroyed through the client, which
// keeps track of its children.
void CDocWindow::Destroy() {
  if (MdiClient)
    SendMessageW(MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(GetHandle()), 0);
  else
    DestroyWindow(GetHandle());
}

void CDocWindow::SetTitle(const std::wstring& title) {
  m_title = title;
  if (GetHandle()) SetWindowTextW(GetHandle(), m_title.c_str());
}

void CDocWindow::UpdateCommands() {
  m_menuBar.Update();
  m_toolbar.Update();
}

CDocWindow* CDocWindow::GetNext() const { return NextFrom(GetHandle(), GW_HWNDNEXT); }
CDocWindow* CDocWindow::GetPrevious() const { return NextFrom(GetHandle(), GW_HWNDPREV); }

bool CDocWindow::DispatchCommandMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  return ::DispatchCommandMessage(message, wParam, lParam, m_menuBar, m_toolbar, m_statusBar, result);
}

// Gives what the window needs beyond its root control. An empty rectangle grows to just the
// borders, caption and menu; the bars count only for top-level windows, since those of an MDI
// child stand in the frame.
CPoint CDocWindow::GetFrameAllowance() const {
  RECT r = {0, 0, 0, 0};
  AdjustWindowRect(&r, kResizableStyle, MdiClient == nullptr);
  CPoint allowance(r.right - r.left, r.bottom - r.top);
  if (!MdiClient) {
    if (m_showToolbar && m_toolbar.GetWindow()) allowance.y += HeightOf(m_toolbar.GetWindow());
    if (m_showStatusBar && m_statusBar) allowance.y += HeightOf(m_statusBar);
  }
  return allowance;
}

void CDocWindow::Relayout() {
  if (!GetHandle() || IsIconic(GetHandle())) return;
  int32_t toolbarHeight = 0;
  int32_t statusHeight = 0;
  if (!MdiClient) {
    const struct {
      HWND window;
      bool shown;
      int32_t* height;
    } bars[] = {{m_toolbar.GetWindow(), m_showToolbar, &toolbarHeight},
                {m_statusBar, m_showStatusBar, &statusHeight}};
    for (const auto& bar : bars) {
      if (!bar.window) continue;
      if (bar.shown) {
        // The bars size themselves.
        SendMessageW(bar.window, WM_SIZE, 0, 0);
        ShowWindow(bar.window, SW_SHOWNA);
        *bar.height = HeightOf(bar.window);
      } else {
        ShowWindow(bar.window, SW_HIDE);
      }
    }
  }
  if (!m_root) return;
  RECT client;
  GetClientRect(GetHandle(), &client);
  const int32_t width = client.right;
  // With a client height of 400, a toolbar of 28 and a status bar of 22, the root is offered 350
  // and starts at y = 28. A window smaller than its bars offers 0 instead of a negative height.
  const int32_t height = std::max<int32_t>(client.bottom - toolbarHeight - statusHeight, 0);
  m_root->Measure(width, height);
  const CPoint size = m_root->Clamp(width, height, true);
  m_root->SetRect(CRect(0, toolbarHeight, size.x, toolbarHeight + size.y));
}

void CDocWindow::OnMdiActivated() {
  ActiveWindow = this;
  UpdateCommands();
  OnMdiActivate();
  OnActivate();
}

LRESULT CDocWindow::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return MdiClient ? DefMDIChildProcW(GetHandle(), message, wParam, lParam)
                   : DefWindowProcW(GetHandle(), message, wParam, lParam);
}

LRESULT CALLBACK CDocWindow::DocWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    LPARAM param = reinterpret_cast<LPARAM>(create->lpCreateParams);
    // For an MDI child the creation parameter points to the client's MDICREATESTRUCT, and the
    // object is in its lParam; for a top-level window it is the object itself.
    if (create->dwExStyle & WS_EX_MDICHILD) param = reinterpret_cast<MDICREATESTRUCTW*>(param)->lParam;
    auto* doc = reinterpret_cast<CDocWindow*>(param);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(doc));
    // Setting the handle here makes GetHandle work for the messages that arrive while the creating
    // call is still running.
    doc->m_window = window;
  }
  auto* doc = reinterpret_cast<CDocWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Windows can send messages before WM_NCCREATE, when no object is attached yet.
  if (!doc) {
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD)
               ? DefMDIChildProcW(window, message, wParam, lParam)
               : DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    // The last message: children are gone, so the object can go.
    const LRESULT result = doc->DefaultProc(message, wParam, lParam);
    // Clearing the pointer before the delete keeps ObjectOf and late messages from reaching a dead
    // object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete doc;
    return result;
  }
  return doc->HandleMessage(message, wParam, lParam);
}

LRESULT CDocWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (DispatchCommandMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_DESTROY:
      if (ActiveWindow == this) ActiveWindow = nullptr;
      OnDestroy();
      // The menu bar object owns its handle, not the window.
      if (!MdiClient) SetMenu(GetHandle(), nullptr);
      break;
    case WM_ACTIVATE:
      if (MdiClient) break;
      if (LOWORD(wParam) != WA_INACTIVE) {
        // Default processing gives the window itself the focus, so it runs before OnActivate,
        // which can then move the focus on.
        result = DefWindowProcW(GetHandle(), message, wParam, lParam);
        ActiveWindow = this;
        UpdateCommands();
        OnActivate();
        return result;
      }
      if (ActiveWindow == this) ActiveWindow = nullptr;
      OnDeactivate();
      break;
    case WM_MDIACTIVATE:
      // lParam names the child being activated, so another handle means this one is losing
      // activation. Its bars share the frame with those of the other children and have to make
      // way.
      if (reinterpret_cast<HWND>(lParam) != GetHandle()) {
        if (ActiveWindow == this) ActiveWindow = nullptr;
        OnMdiDeactivate();
        OnDeactivate();
        ShowWindow(m_toolbar.GetWindow(), SW_HIDE);
        ShowWindow(m_statusBar, SW_HIDE);
      } else if (m_toolbar.GetWindow()) {
        result = DefaultProc(message, wParam, lParam);
        OnMdiActivated();
        return result;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(GetHandle(), &paint);
      RECT client;
      GetClientRect(GetHandle(), &client);
      FillRect(dc, &client, GetSysColorBrush(MdiClient ? COLOR_APPWORKSPACE : COLOR_BTNFACE));
      EndPaint(GetHandle(), &paint);
      if (m_toolbar.GetWindow() && m_statusBar) Relayout();
      return 0;
    }
    case WM_SIZE:
      // The MDI default processing must see every size change as well.
      if (wParam != SIZE_MINIMIZED && m_toolbar.GetWindow() && m_statusBar) Relayout();
      break;
    case WM_CLOSE:
      // The message stops here because default processing would destroy the window even when Close
      // returned false. Close may also have deleted this object, so nothing may use it after the
      // call.
      Close();
      return 0;
    case WM_GETMINMAXINFO:
      if (m_root) {
        // Default processing fills in the structure first, so that the track sizes set below are
        // not overwritten. A maximum of 0 in either direction leaves the default upper limit for
        // both.
        result = DefaultProc(message, wParam, lParam);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const CPoint frame = GetFrameAllowance();
        const CSizeRange& width = m_root->GetWidth();
        const CSizeRange& height = m_root->GetHeight();
        info->ptMinTrackSize = POINT{width.minimum + frame.x, height.minimum + frame.y};
        if (width.maximum > 0 && height.maximum > 0)
          info->ptMaxTrackSize = POINT{width.maximum + frame.x, height.maximum + frame.y};
        return result;
      }
      break;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

void PlaceDocWindow(CDocWindow& window, bool placeAtTopLeft, bool show, bool relativeToActive) {
  const CRect area = window.GetPlacementArea();
  const int32_t W = area.right - area.left;
  const int32_t H = area.bottom - area.top;
  const CPoint frame = window.GetFrameAllowance();
  CControl* root = window.GetRoot();
  auto measure = [&](int32_t w, int32_t h) {
    if (!root) return CPoint(0, 0);
    root->Measure(w, h);
    return root->Clamp(w, h, false);
  };
  CPoint size = measure(W - frame.x, H - frame.y);
  const int32_t fx = W - size.x - frame.x;
  const int32_t fy = H - size.y - frame.y;

  CDocWindow* reference = nullptr;
  if (relativeToActive) {
    // An MDI child is active from its creation on, which leaves no other
    // window active: the one below it is the one that was.
    CDocWindow* active = CDocWindow::ActiveWindow;
    reference = active && active != &window ? active : window.GetNext();
    if (reference && IsIconic(reference->GetHandle())) reference = nullptr;
  } else {
    // Takes the nearest window below that is not minimised, which a cascade has already placed.
    for (reference = window.GetNext(); reference && IsIconic(reference->GetHandle());)
      reference = reference->GetNext();
  }

  int32_t x = 0, y = 0;
  if (reference) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(reference->GetHandle(), &placement);
    x = placement.rcNormalPosition.left - area.left + 21;
    y = placement.rcNormalPosition.top - area.top + 21;
    // With W = 1000 and a window 800 wide, fx is 200 and the limit W / 3 = 333. A reference at 300
    // gives x = 321, which stays; one at 321 gives 342, and both coordinates return to 0.
    if (x > std::max(fx, W / 3) || y > std::max(fy, H / 3)) x = y = 0;
  } else if (!placeAtTopLeft && fx >= 105 && fy >= 105) {
    // Leaves three cascade steps of 21 on top of an even margin: free room of 105 gives 21, and
    // 300 gives 118 instead of the centred 150.
    x = (fx - 63) / 2;
    y = (fy - 63) / 2;
  }

  // The room shrinks by the chosen offset, so the root is measured again and may come out smaller
  // than before.
  size = measure(W - x - frame.x, H - y - frame.y);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(window.GetHandle(), &placement);
  placement.flags = 0;
  placement.rcNormalPosition = RECT{area.left + x, area.top + y, area.left + x + size.x + frame.x,
                                    area.top + y + size.y + frame.y};
  // SW_SHOWNA keeps the present state, while SW_SHOWNOACTIVATE restores a maximised window. So a
  // new child created maximised stays so, and a cascade brings maximised windows back to normal
  // size; neither activates.
  placement.showCmd = show || !IsZoomed(window.GetHandle()) ? SW_SHOWNA : SW_SHOWNOACTIVATE;
  SetWindowPlacement(window.GetHandle(), &placement);
  window.Relayout();
}

bool CloseAllDocWindows() {
  CDocWindow* window = CDocWindow::ActiveWindow ? CDocWindow::ActiveWindow : FirstDocWindow();
  while (window) {
    // The successor is fetched first because Close can delete the window. A refusal ends the loop,
    // and windows closed before it stay closed.
    CDocWindow* next = window->GetNext();
    if (!window->Close()) return false;
    window = next;
  }
  return true;
}

void ArrangeDocWindowIcons() {
  if (CDocWindow::MdiClient) SendMessageW(CDocWindow::MdiClient, WM_MDIICONARRANGE, 0, 0);
}

void CascadeDocWindows() {
  CDocWindow* active = CDocWindow::ActiveWindow;
  if (!active) return;
  ArrangeDocWindowIcons();
  std::vector<CDocWindow*> windows;
  // The list runs from the top down and is used in reverse. The lowest window that is not
  // minimised finds no reference and goes to 0, 0; the next one above goes to 21, 21.
  for (CDocWindow* w = FirstDocWindow(); w; w = w->GetNext()) windows.push_back(w);
  // From the bottom up, each after the one it follows.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (!IsIconic((*it)->GetHandle())) PlaceDocWindow(**it, true, false, false);
}

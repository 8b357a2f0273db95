/*
 * Shows scrollable, zoomable content in a child window by drawing it into a kept bitmap and
 * copying that to the screen. PanelWndProc ties the window to its object, and HandleMessage turns
 * messages into events with device and logical coordinates for the handlers. A change of size,
 * zoom or extent goes through RelayoutWindow, which settles the scroll bars and marks the whole
 * content dirty; smaller changes only add to m_dirty. Painting redraws the dirty part of the
 * bitmap and lays the rubber band over it. The geometry also works while m_window is null.
 */
#include "toolkit/panel.h"

#include <algorithm>

#include "toolkit/control_window.h"
#include "toolkit/gui_metrics.h"
#include "toolkit/menus.h"

namespace {
const wchar_t kPanelClass[] = L"CPanel";

// GetKeyState sets the top bit while a key is down, which makes the result negative. The low bit
// is only the toggle state and must not count.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

// The position in the table is the key number passed to OnKeyDown and OnKeyUp: VK_UP gives 0,
// VK_END gives 11, and a key outside the table gives -1. Reordering the table renumbers the keys.
int32_t PanelKeyOf(WPARAM key) {
  static const WPARAM keys[] = {VK_UP,     VK_DOWN, VK_LEFT,   VK_RIGHT, VK_CONTROL, VK_SHIFT,
                                VK_RETURN, VK_TAB,  VK_DELETE, VK_BACK,  VK_HOME,    VK_END};
  for (int32_t i = 0; i < 12; ++i)
    if (keys[i] == key) return i;
  return -1;
}

RECT ToRECT(const CRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void Invalidate(HWND window, const CRect& rect) {
  const RECT r = ToRECT(rect);
  InvalidateRect(window, &r, FALSE);
}
}  // namespace

CPanel::CPanel(const CRect& contentExtent)
    : CPanelGeometry(contentExtent, ::GetScreenDpi(), GetSystemMetrics(SM_CXVSCROLL),
                     GetSystemMetrics(SM_CYHSCROLL)),
      m_cursor(&GetArrowCursor()) {
  m_timer.SetListener(MakeMemberListener(this, &CPanel::OnAutoScroll));
}

CPanel::~CPanel() {
  ReleaseBuffer();
  // Should the window outlive the panel, PanelWndProc finds null here and falls back to default
  // handling instead of using a dead object.
  if (m_window) SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
}

void CPanel::ReleaseBuffer() {
  if (!m_buffer) return;
  // A bitmap cannot be deleted while it is selected into a device context, so the context first
  // gets back the one it was created with. The context itself goes last.
  if (m_initialBitmap) SelectObject(m_buffer->GetDeviceContext(), m_initialBitmap);
  if (m_bufferBitmap) DeleteObject(m_bufferBitmap);
  m_bufferBitmap = nullptr;
  m_initialBitmap = nullptr;
  m_buffer.reset();
}

void CPanel::ComputeSize() {
  const CPanelSize size = CPanelGeometry::ComputeSize();
  SetWidthConstraints(size.minWidth, size.prefWidth, 0);
  SetHeightConstraints(size.minHeight, size.prefHeight, 0);
}

void CPanel::Measure(int32_t width, int32_t height) {
  const CPanelSize size = CPanelGeometry::Measure(width, height);
  SetWidthConstraints(size.minWidth, size.prefWidth, 0);
  SetHeightConstraints(size.minHeight, size.prefHeight, 0);
}

void CPanel::Create(CControlWindow& owner) {
  static const bool registered = [] {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNCLIENT;
    windowClass.lpfnWndProc = PanelWndProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPanelClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)registered;
  owner.CreateChild(kPanelClass,
                    WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_GROUP | WS_TABSTOP, m_rect,
                    this, L"", 0);
}

LRESULT CALLBACK CPanel::PanelWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* panel = static_cast<CPanel*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
    // Set this early because WM_CREATE arrives before window creation returns, and its handler
    // already reads the client area through m_window.
    panel->m_window = window;
  }
  auto* panel = reinterpret_cast<CPanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!panel) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The panel belongs to its owner, which may outlive the window.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    panel->m_timer.Stop();
    panel->m_window = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return panel->HandleMessage(message, wParam, lParam);
}

LRESULT CPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      UpdateClientSizes();
      break;
    case WM_SIZE:
      // Showing or hiding a scroll bar sends WM_SIZE from inside SetScrollBars. Those messages are
      // skipped while the ranges are unsettled, as RelayoutWindow reads the client again itself;
      // handling them would nest one layout in another.
      if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) && m_rangesSettled) UpdateClientSizes();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(message == WM_VSCROLL, wParam);
      break;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(EventFromMessage(wParam, lParam));
      break;
    case WM_MOUSEMOVE:
      OnMove(EventFromMessage(wParam, lParam));
      break;
    case WM_LBUTTONUP:
      OnLeftButtonUp(EventFromMessage(wParam, lParam));
      break;
    case WM_CAPTURECHANGED:
      EndDragAsRelease();
      break;
    case WM_DESTROY:
      // A window destroyed while it holds the capture is not always told
      // that it lost it.
      EndDragAsRelease();
      break;
    case WM_RBUTTONDOWN: {
      const CPanelMouseEvent event = EventFromMessage(wParam, lParam);
      if (!(wParam & MK_LBUTTON)) OnRightButtonDown(event);
      RefreshCursor(event);
      break;
    }
    case WM_SETCURSOR:
      // TRUE keeps the default handling from putting the class arrow back over the cursor
      // RefreshCursor chose. Borders and scroll bars still get their standard cursors.
      if (LOWORD(lParam) == HTCLIENT) return TRUE;
      break;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const int32_t key = PanelKeyOf(wParam);
      const bool ctrl = KeyDown(VK_CONTROL);
      const bool shift = KeyDown(VK_SHIFT);
      if (key >= 0) {
        if (message == WM_KEYDOWN)
          OnKeyDown(key, ctrl, shift);
        else
          OnKeyUp(key, ctrl, shift);
        RefreshCursor(EventFromCursor());
      } else if (message == WM_KEYDOWN && wParam >= 'A' && wParam <= 'Z' && ctrl && !shift) {
        OnCtrlLetter(wchar_t(wParam));
      }
      break;
    }
    case WM_CHAR:
      // Control characters are dropped, such as 8 from Backspace or 127 from Ctrl+Backspace; those
      // keys are already handled through WM_KEYDOWN.
      if (wParam >= 32 && wParam != 127) OnChar(wchar_t(wParam));
      break;
    case WM_GETDLGCODE:
      return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
      m_hasFocus = true;
      PlaceCaret();
      OnSetFocus();
      break;
    case WM_KILLFOCUS:
      m_hasFocus = false;
      DestroyCaret();
      break;
    case WM_MEASUREITEM:
      // The panel is the owner window of the context menus it tracks, and their hidden leaves are
      // owner-drawn entries. Answering 0 x 0 makes them take no room.
      if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) {
        measure->itemWidth = 0;
        measure->itemHeight = 0;
      }
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(m_window, message, wParam, lParam);
}

void CPanel::UpdateClientSizes() {
  ReadClientSizes();
  RelayoutWindow();
}

bool CPanel::ReadClientSizes() {
  RECT client;
  GetClientRect(m_window, &client);
  const int32_t width = client.right;
  const int32_t height = client.bottom;
  // A bar whose range needs scrolling takes room that a view without it
  // would have.
  auto needsScrolling = [this](int bar) {
    SCROLLINFO info = {sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_window, bar, &info);
    // The sum is made in 64 bits because nPage is unsigned and would turn a negative nMin into a
    // huge number. With minimum 0 and maximum 299, a page of 100 needs scrolling (99 < 299) and a
    // page of 300 does not.
    return int64_t(info.nPage) + info.nMin - 1 < info.nMax;
  };
  int32_t full[2], reduced[2];
  const int32_t sizes[2] = {width, height};
  const int32_t bars[2] = {GetVBarWidth(), GetHBarHeight()};
  const int kinds[2] = {SB_VERT, SB_HORZ};
  // Index 0 pairs the width with the vertical bar, index 1 the height with the horizontal one.
  // With a bar 17 wide showing, a client width of 283 gives full 300 and reduced 283; without it,
  // 283 gives full 283 and reduced 266. The reduced size never drops below 1 when a bar is
  // subtracted.
  for (int i = 0; i < 2; ++i) {
    if (needsScrolling(kinds[i])) {
      full[i] = sizes[i] + bars[i];
      reduced[i] = sizes[i];
    } else {
      full[i] = sizes[i];
      reduced[i] = std::max(sizes[i] - bars[i], 1);
    }
  }
  return SetClientSizes(full[0], full[1], reduced[0], reduced[1]);
}

void CPanel::RelayoutWindow() {
  CPanelGeometry::Relayout();
  if (!m_window) return;
  SetScrollBars();
  // Showing or hiding a bar keeps the sizes with and without its room, so
  // the client read again normally matches; should it not (the window was
  // resized while the bars were being set), the view follows the client.
  for (int i = 0; i < 2 && ReadClientSizes(); ++i) {
    CPanelGeometry::Relayout();
    SetScrollBars();
  }
  m_dirty = GetContentDeviceRect();
  m_marginDirty = true;
  RecomputeBandPoints();
  Invalidate(m_window, GetViewRect());
  if (IsMouseOver()) RefreshCursor(EventFromCursor());
  PlaceCaret();
}

void CPanel::SetScrollBars() {
  m_rangesSettled = false;
  const CRect& range = GetScrollRange();
  const CPoint page = GetPageSize();
  const CPoint pos = CPanelGeometry::GetScrollPos();
  const struct {
    int bar;
    int32_t low, high, page, pos;
  } bars[] = {{SB_HORZ, range.left, range.right, page.x, pos.x},
              {SB_VERT, range.top, range.bottom, page.y, pos.y}};
  // Windows stops the thumb at maximum - page + 1, so page - 1 is added to make the last position
  // equal high. For high 200 and page 300 the maximum is 499, and 499 - 300 + 1 is 200 again.
  for (const auto& b : bars) {
    // Without SIF_DISABLENOSCROLL a bar with nothing to scroll hides,
    // giving its room to the view, as the client sizes assume.
    SCROLLINFO info = {sizeof(info), SIF_ALL, b.low,
                       b.high + b.page - 1, UINT(std::max(b.page, 1)), b.pos, 0};
    SetScrollInfo(m_window, b.bar, &info, TRUE);
  }
  m_rangesSettled = true;
}

void CPanel::OnScroll(bool vertical, WPARAM wParam) {
  // Thumb positions are logical coordinates, which fit in 16 signed bits.
  const int32_t target = ScrollTarget(vertical, LOWORD(wParam), int16_t(HIWORD(wParam)));
  const CPoint pos = CPanelGeometry::GetScrollPos();
  ScrollTo(vertical ? CPoint(pos.x, target) : CPoint(target, pos.y));
}

void CPanel::ScrollTo(CPoint pos) {
  const CPoint old = CPanelGeometry::GetScrollPos();
  if (pos == old) return;
  CPanelGeometry::SetScrollPos(pos);
  if (!m_window) return;
  // This must follow the new scroll position, since the anchor is logical and its device point has
  // just moved. During a band the moving corner stays where the pointer is.
  RecomputeBandPoints();
  m_dirty = GetContentDeviceRect();
  Invalidate(m_window, m_dirty);
  if (pos.x != old.x) ::SetScrollPos(m_window, SB_HORZ, pos.x, TRUE);
  if (pos.y != old.y) ::SetScrollPos(m_window, SB_VERT, pos.y, TRUE);
  PlaceCaret();
}

// Runs for both WM_CAPTURECHANGED and WM_DESTROY; m_tracking makes it do nothing once the drag has
// ended. The left button is cleared by hand because it may still be physically down while the
// handler must see a release.
void CPanel::EndDragAsRelease() {
  if (!m_tracking) return;
  CPanelMouseEvent event = EventFromCursor();
  event.left = 0;
  OnLeftButtonUp(event);
}

LRESULT CPanel::DialogCode(const MSG* message) {
  // Arrows, characters and the other keys come to the panel; Escape always
  // stays with the dialog manager, Enter and Tab unless the panel uses them.
  // These keys and their characters share their codes.
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_CHAR)) return DLGC_WANTALLKEYS;
  const WPARAM key = message->wParam;
  const bool dialogs = key == VK_ESCAPE || (key == VK_RETURN && !UsesDialogKey(kKeyReturn)) ||
                       (key == VK_TAB && !UsesDialogKey(kKeyTab));
  return dialogs ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTALLKEYS;
}

CPoint CPanel::AnchorDevice() const { return GetTransform().ToDevice(m_anchor.x, m_anchor.y); }

void CPanel::RecomputeBandPoints() {
  // The content is repainted whole, which takes any band off the screen.
  m_drawnCorner = AnchorDevice();
  if (!m_rubberBand) m_current = m_drawnCorner;
}

void CPanel::PlaceCaret() {
  if (!m_hasFocus || !m_window) return;
  // A caret rectangle without height means no caret. Otherwise CreateCaret replaces the previous
  // one, which lets a changed zoom alter its height, and the new caret stays hidden until
  // ShowCaret.
  if (m_caretRect.bottom == m_caretRect.top) {
    DestroyCaret();
    return;
  }
  const CRect r = GetTransform().ToDeviceRect(m_caretRect);
  CreateCaret(m_window, nullptr, 0, r.bottom - r.top);
  SetCaretPos(r.left, r.top);
  ShowCaret(m_window);
}

void CPanel::SetScaleMode(int32_t mode) {
  if (CPanelGeometry::SetScaleMode(mode)) RelayoutWindow();
}

void CPanel::SetZoom(int32_t zoom) {
  if (CPanelGeometry::SetZoom(zoom)) RelayoutWindow();
}

void CPanel::SetContentExtent(const CRect& extent) {
  if (CPanelGeometry::SetContentExtent(extent)) RelayoutWindow();
}

void CPanel::SetMarginColor(const CColor& color) {
  if (color == m_marginColor) return;
  m_marginColor = color;
  m_marginDirty = true;
  if (!m_window) return;
  CRect margin;
  margin.Subtract(GetViewRect(), GetContentDeviceRect());
  Invalidate(m_window, margin);
}

void CPanel::InvalidateContent(const CRect& rect) {
  CRect device = GetTransform().ToDeviceRect(rect);
  // Edges are put in order first, as growing a rectangle with swapped edges would shrink it. A
  // device span of 10 to 20 then becomes 9 to 21. Since m_dirty is a single rectangle, two distant
  // changes also repaint what lies between them.
  device.Normalize();
  device = CRect(device.left - 1, device.top - 1, device.right + 1, device.bottom + 1);
  if (!device.Intersect(device, GetContentDeviceRect())) return;
  m_dirty.Union(m_dirty, device);
  if (m_window) Invalidate(m_window, device);
}

void CPanel::InvalidateAll() {
  m_dirty = GetContentDeviceRect();
  if (m_window) Invalidate(m_window, m_dirty);
}

void CPanel::ScrollIntoView(const CRect& rect) { ScrollTo(ScrollIntoViewTarget(rect)); }

CRect CPanel::GetRubberBandRect() const {
  const CPoint current = GetTransform().ToLogical(m_current.x, m_current.y);
  CRect band(m_anchor.x, m_anchor.y, current.x, current.y);
  band.Normalize();
  return band;
}

void CPanel::SetUpHitTest(CHitTestGraphics& graphics, const CPanelMouseEvent& event) const {
  graphics.SetViewTransform(GetTransform());
  graphics.SetPoint(event.deviceX, event.deviceY);
  graphics.SetTolerance(1);
}

void CPanel::TrackContextMenu(CMenu& menu, CPoint point) {
  // State is pulled before the menu opens, so its entries are greyed or hidden correctly, and
  // pending painting is finished before the menu's modal loop starts.
  menu.Update();
  Update();
  GetArrowCursor().Set();
  SetFocus();
  const CPoint device = GetTransform().ToDevice(point.x, point.y);
  POINT screen = {device.x, device.y};
  ClientToScreen(m_window, &screen);
  const int id = int(TrackPopupMenu(menu.GetHandle(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                    screen.x, screen.y, 0, m_window, nullptr));
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND; 0 means that
  // nothing was chosen. The listener is copied to a local first, so running it does not rely on
  // the command's own copy.
  if (id == 0) return;
  if (auto* command = dynamic_cast<CCommand*>(menu.FindById(id))) {
    const CEventListener<CLS::Id> action = command->GetActionListener();
    action.Invoke(id);
  }
}

void CPanel::SetCaretRect(const CRect& rect) {
  m_caretRect = rect;
  PlaceCaret();
}

void CPanel::SetFocus() {
  if (m_window) ::SetFocus(m_window);
}

void CPanel::Update() {
  if (m_window) UpdateWindow(m_window);
}

const CCursor* CPanel::GetCursor(const CPanelMouseEvent& event) {
  (void)event;
  return m_cursor;
}

CPanelMouseEvent CPanel::EventFromMessage(WPARAM wParam, LPARAM lParam) const {
  CPanelMouseEvent event;
  // The signed cast matters while the mouse is captured, when the pointer may lie left of or above
  // the client: 65526 in the low word means -10.
  event.deviceX = int16_t(LOWORD(lParam));
  event.deviceY = int16_t(HIWORD(lParam));
  const CPoint logical = GetTransform().ToLogical(event.deviceX, event.deviceY);
  event.logicalX = logical.x;
  event.logicalY = logical.y;
  event.left = (wParam & MK_LBUTTON) != 0;
  event.right = (wParam & MK_RBUTTON) != 0;
  event.ctrl = (wParam & MK_CONTROL) != 0;
  event.shift = (wParam & MK_SHIFT) != 0;
  return event;
}

// Builds an event where no mouse message supplies one, as after a key, a timer tick or a relayout.
// If the window or the pointer position is unavailable, the coordinates keep their initial values,
// but buttons and modifiers are still read.
CPanelMouseEvent CPanel::EventFromCursor() const {
  CPanelMouseEvent event;
  POINT point;
  if (m_window && GetCursorPos(&point) && ScreenToClient(m_window, &point)) {
    event.deviceX = point.x;
    event.deviceY = point.y;
    const CPoint logical = GetTransform().ToLogical(point.x, point.y);
    event.logicalX = logical.x;
    event.logicalY = logical.y;
  }
  event.left = KeyDown(VK_LBUTTON);
  event.right = KeyDown(VK_RBUTTON);
  event.ctrl = KeyDown(VK_CONTROL);
  event.shift = KeyDown(VK_SHIFT);
  return event;
}

bool CPanel::IsMouseOver() const {
  POINT point;
  if (!m_window || !GetCursorPos(&point)) return false;
  return WindowFromPoint(point) == m_window;
}

void CPanel::RefreshCursor(const CPanelMouseEvent& event) {
  if (m_rubberBand) {
    GetArrowCursor().Set();
    return;
  }
  m_cursor = GetCursor(event);
  if (m_cursor) m_cursor->Set();
}

void CPanel::OnLeftButtonDown(const CPanelMouseEvent& event) {
  m_autoScroll = true;
  m_tracking = true;
  m_rubberBand = false;
  // OnMouseDown decides through the two pointers whether the drag pulls a band and whether it
  // scrolls by itself. The defaults are no band and auto-scrolling.
  bool band = false;
  bool autoScroll = true;
  OnMouseDown(event, &band, &autoScroll);
  m_autoScroll = autoScroll;
  if (band) {
    m_rubberBand = true;
    m_anchor = CPoint(event.logicalX, event.logicalY);
    // Both corners come from the converted anchor, not from the event's device point. Rounding
    // could make those differ, and PaintOverlay compares the points exactly to tell whether a band
    // exists.
    m_current = m_drawnCorner = AnchorDevice();
  }
  RefreshCursor(event);
  if (m_autoScroll) m_timer.Start();
  SetCapture(m_window);
  if (m_focusOnClick) SetFocus();
}

// Covers the band still on the picture as well as the new one, so that one invalidation erases and
// redraws. Anchor (10,10), drawn corner (30,30) and current corner (20,40) give (9,9,31,41).
CRect CPanel::BandSpan() const {
  const CPoint a = AnchorDevice();
  CRect span(a.x, a.y, a.x, a.y);
  for (const CPoint& p : {m_drawnCorner, m_current}) {
    span.left = std::min(span.left, p.x), span.top = std::min(span.top, p.y);
    span.right = std::max(span.right, p.x), span.bottom = std::max(span.bottom, p.y);
  }
  return CRect(span.left - 1, span.top - 1, span.right + 1, span.bottom + 1);
}

void CPanel::OnMove(const CPanelMouseEvent& event) {
  if (m_rubberBand) {
    m_current = CPoint(event.deviceX, event.deviceY);
    Invalidate(m_window, BandSpan());
  }
  OnMouseMove(event);
  RefreshCursor(event);
  // WM_PAINT waits until the queue is empty, so painting is forced here to keep a drag or band up
  // with the pointer.
  UpdateWindow(m_window);
}

void CPanel::OnLeftButtonUp(const CPanelMouseEvent& event) {
  m_timer.Stop();
  if (m_rubberBand) {
    // The span is taken while m_current still holds the final corner. OnMouseUp also runs before
    // the band is dropped, so GetRubberBandRect still answers the selected area. Moving m_current
    // to the anchor afterwards makes the next paint only erase.
    const CRect span = BandSpan();
    OnMouseUp(event);
    m_rubberBand = false;
    m_current = AnchorDevice();
    Invalidate(m_window, span);
  } else {
    OnMouseUp(event);
  }
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the flag still set,
  // EndDragAsRelease would deliver a second release.
  m_tracking = false;
  RefreshCursor(event);
  if (GetCapture() == m_window) ReleaseCapture();
}

void CPanel::OnAutoScroll(CTimer* timer) {
  (void)timer;
  if (!m_autoScroll || !m_window || !(m_tracking || IsMouseOver())) return;
  const CPanelMouseEvent event = EventFromCursor();
  const CPoint origin = GetTransform().logicalOrigin;
  ScrollTo(AutoScrollTarget(event.deviceX, event.deviceY));
  // A drag or band follows the content under the pointer.
  if (GetTransform().logicalOrigin != origin) OnMove(EventFromCursor());
}

void CPanel::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_window, &paint);
  const CRect& view = GetViewRect();
  if (!m_buffer) {
    m_buffer = std::make_unique<CDCGraphics>(CreateCompatibleDC(dc), true);
    m_buffer->EnableStamps();
  }
  // Pictures kept at another zoom never come again.
  const CViewTransform& transform = GetTransform();
  if (transform.numerator != m_stampNumerator || transform.denominator != m_stampDenominator) {
    m_buffer->ForgetStamps();
    m_stampNumerator = transform.numerator;
    m_stampDenominator = transform.denominator;
  }
  // The rest of the window already shows the kept picture, unless the
  // picture is new.
  const bool newPicture = !m_bufferBitmap || m_buffer->GetDeviceBounds() != view;
  if (newPicture) {
    // Made compatible with the window's context: a fresh memory context holds a monochrome bitmap,
    // and one compatible with it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, view.right, view.bottom);
    HGDIOBJ old = SelectObject(m_buffer->GetDeviceContext(), bitmap);
    // The first bitmap swapped out belongs to the context and is kept for ReleaseBuffer. Later
    // ones are earlier pictures, free to be deleted now that they are no longer selected.
    if (!m_initialBitmap)
      m_initialBitmap = old;
    else
      DeleteObject(old);
    m_bufferBitmap = bitmap;
    m_buffer->SetDeviceBounds(view);
    // A new bitmap holds nothing yet.
    m_dirty = GetContentDeviceRect();
    m_marginDirty = true;
  }
  PaintOverlay();
  RECT shown = ToRECT(view);
  if (!newPicture) IntersectRect(&shown, &shown, &paint.rcPaint);
  BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
         m_buffer->GetDeviceContext(), shown.left, shown.top, SRCCOPY);
  GdiFlush();
  EndPaint(m_window, &paint);
}

// Drawing the same band a second time removes it, so m_drawnCorner must match what is on the
// picture. The old band goes before Paint, which would otherwise wipe out only part of it and
// leave the rest to be drawn wrongly. With anchor (10,10), drawn (30,30) and current (40,40), the
// band to (30,30) is removed, dirty content is painted, and the band to (40,40) is drawn.
void CPanel::PaintOverlay() {
  CGraphics& g = *m_buffer;
  const CPoint anchor = AnchorDevice();
  const bool dirty = !m_dirty.IsEmpty();
  // Read before the first step, which resets m_drawnCorner; the later step still needs to know
  // whether the band had moved.
  const bool moved = m_current != m_drawnCorner;
  if (m_drawnCorner != anchor && (dirty || moved)) {
    g.SetClip(GetContentDeviceRect());
    g.SetViewTransform(CViewTransform());
    g.SetPlacement(CPlacement());
    g.DrawRubberBand(anchor.x, anchor.y, m_drawnCorner.x, m_drawnCorner.y);
    m_drawnCorner = anchor;
  }
  if (dirty) {
    // Emptied first: what the drawing itself invalidates (a shape measured
    // again as it is drawn) waits for the next paint.
    const CRect clip = m_dirty;
    m_dirty = CRect();
    g.SetClip(clip);
    g.SetViewTransform(GetTransform());
    g.SetPlacement(CPlacement());
    Paint(g);
  }
  if (m_current != anchor && (dirty || moved)) {
    g.SetClip(GetContentDeviceRect());
    g.SetViewTransform(CViewTransform());
    g.SetPlacement(CPlacement());
    g.DrawRubberBand(anchor.x, anchor.y, m_current.x, m_current.y);
    m_drawnCorner = m_current;
  }
  if (m_marginDirty) {
    m_marginDirty = false;
    FillMargin();
  }
  // New content may lie under a pointer that has not moved, so the cursor is chosen again.
  if (dirty && IsMouseOver()) RefreshCursor(EventFromCursor());
  g.Flush();
}

void CPanel::FillMargin() {
  CGraphics& g = *m_buffer;
  const CRect& view = GetViewRect();
  const int32_t cr = GetContentDeviceRect().right;
  const int32_t cb = GetContentDeviceRect().bottom;
  g.SetClip(view);
  g.SetViewTransform(CViewTransform());
  g.SetPlacement(CPlacement());
  g.fillColor = m_marginColor;
  g.fillMode = 0;
  // The L-shaped area right of and below the content.
  g.BeginPath(false, true);
  // For a view of 300 x 200 and content ending at (200,150), the outline runs (200,150), (0,150),
  // (0,200), (300,200), (300,0), (200,0). If the content reaches exactly to one edge, that arm is
  // left out and a plain rectangle remains; at both edges there is no area to fill.
  g.MoveTo(cr, cb);
  if (cb < view.bottom) g.LineTo(0, cb), g.LineTo(0, view.bottom);
  g.LineTo(view.right, view.bottom);
  if (cr < view.right) g.LineTo(view.right, 0), g.LineTo(cr, 0);
  g.EndPath();
}

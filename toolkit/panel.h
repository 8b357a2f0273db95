#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "core/color_palette.h"
#include "core/dc_graphics.h"
#include "core/hit_test_graphics.h"
#include "toolkit/cursor.h"
#include "toolkit/timer.h"
#include "toolkit/layout.h"
#include "toolkit/panel_geometry.h"

class CMenu;

// What the mouse operations of a panel receive.
struct CPanelMouseEvent {
  int32_t deviceX = -1;
  int32_t deviceY = -1;
  int32_t logicalX = -1;
  int32_t logicalY = -1;
  uint8_t left = 0;
  uint8_t right = 0;
  uint8_t ctrl = 0;
  uint8_t shift = 0;
};

// Key codes of the panel's key operations.
enum EPanelKey : int32_t {
  kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyCtrl, kKeyShift,
  kKeyReturn, kKeyTab, kKeyDelete, kKeyBackspace, kKeyHome, kKeyEnd,
};

// The toolkit's view control: a rectangle of logical content shown through
// a view transform, fitted or at a fixed zoom, with its own scroll bars,
// double-buffered painting, a rubber band, drag auto-scrolling and a caret.
// Derived classes implement the virtual operations. The zoom and scroll
// arithmetic is the geometry base.
class CPanel : public CControl, protected CPanelGeometry {
 public:
  explicit CPanel(const CRect& contentExtent);
  ~CPanel() override;

  void Measure(int32_t width, int32_t height) override;
  void ComputeSize() override;
  bool IsSizeDependent() override { return GetScaleMode() != kScaleFixedZoom; }
  // Registers the window class once and creates the child.
  void Create(CControlWindow& owner) override;

  virtual const CCursor* GetCursor(const CPanelMouseEvent& event);
  // Draws the content in logical units.
  virtual void Paint(CGraphics& graphics) { (void)graphics; }
  // The flags arrive as false and true.
  virtual void OnMouseDown(const CPanelMouseEvent& event, bool* startRubberBand, bool* autoScroll) {
    (void)event, (void)startRubberBand, (void)autoScroll;
  }
  virtual void OnMouseMove(const CPanelMouseEvent& event) { (void)event; }
  virtual void OnMouseUp(const CPanelMouseEvent& event) { (void)event; }
  virtual void OnRightButtonDown(const CPanelMouseEvent& event) { (void)event; }
  virtual void OnKeyDown(int32_t key, bool ctrl, bool shift) { (void)key, (void)ctrl, (void)shift; }
  virtual void OnKeyUp(int32_t key, bool ctrl, bool shift) { (void)key, (void)ctrl, (void)shift; }
  virtual void OnCtrlLetter(wchar_t letter) { (void)letter; }
  virtual void OnChar(wchar_t character) { (void)character; }
  virtual void OnSetFocus() {}
  // Whether the panel does something with Return (kKeyReturn) or Tab
  // (kKeyTab); in a dialog the dialog manager has them otherwise (OK, next
  // control). Escape always belongs to the dialog.
  virtual bool UsesDialogKey(int32_t key) const { (void)key; return false; }

  void SetScaleMode(int32_t mode);
  // Content units per screen inch; switches to the fixed zoom.
  void SetZoom(int32_t zoom);
  void SetContentExtent(const CRect& extent);
  void SetMarginColor(const CColor& color);
  void SetFocusOnClick(bool focusOnClick) { m_focusOnClick = focusOnClick; }

  void InvalidateContent(const CRect& rect);
  void InvalidateAll();
  void ScrollIntoView(const CRect& rect);
  CRect GetRubberBandRect() const;
  void SetUpHitTest(CHitTestGraphics& graphics, const CPanelMouseEvent& event) const;
  // Shows the menu at a logical point and runs the command chosen.
  void TrackContextMenu(CMenu& menu, CPoint point);
  void SetCaretRect(const CRect& rect);
  void SetFocus();
  void Update();

  using CPanelGeometry::GetContentDeviceRect;
  using CPanelGeometry::GetContentExtent;
  using CPanelGeometry::GetScaleMode;
  using CPanelGeometry::GetScrollPos;
  using CPanelGeometry::GetScrollRange;
  using CPanelGeometry::GetTransform;
  using CPanelGeometry::GetViewRect;
  using CPanelGeometry::GetZoom;

 private:
  static LRESULT CALLBACK PanelWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void UpdateClientSizes();
  // The client sizes from the window and its bars; answers whether they
  // differ from those laid out.
  bool ReadClientSizes();
  void RelayoutWindow();
  void SetScrollBars();
  void OnScroll(bool vertical, WPARAM wParam);
  void ScrollTo(CPoint pos);
  void RecomputeBandPoints();
  CPoint AnchorDevice() const;
  void PlaceCaret();
  // A drag still tracked ends as a release with the left button up.
  void EndDragAsRelease();
  LRESULT DialogCode(const MSG* message);

  CPanelMouseEvent EventFromMessage(WPARAM wParam, LPARAM lParam) const;
  CPanelMouseEvent EventFromCursor() const;
  bool IsMouseOver() const;
  void RefreshCursor(const CPanelMouseEvent& event);
  void OnLeftButtonDown(const CPanelMouseEvent& event);
  void OnMove(const CPanelMouseEvent& event);
  void OnLeftButtonUp(const CPanelMouseEvent& event);
  void OnAutoScroll(CTimer* timer);
  // The rectangle spanning the band's corners, grown by a pixel.
  CRect BandSpan() const;

  void OnPaint();
  void PaintOverlay();
  void FillMargin();
  void ReleaseBuffer();

  bool m_focusOnClick = true;
  const CCursor* m_cursor;
  CRect m_dirty;
  bool m_marginDirty = true;
  CColor m_marginColor{255, 255, 255};
  bool m_autoScroll = false;
  bool m_hasFocus = false;
  bool m_tracking = false;
  bool m_rubberBand = false;
  CPoint m_anchor;
  CPoint m_current;
  CPoint m_drawnCorner;
  CRect m_caretRect;
  CTimer m_timer{50, true};
  std::unique_ptr<CDCGraphics> m_buffer;
  HGDIOBJ m_initialBitmap = nullptr;
  HBITMAP m_bufferBitmap = nullptr;
  // The scale the buffer's kept pictures were drawn at.
  int32_t m_stampNumerator = 0, m_stampDenominator = 0;
  bool m_rangesSettled = true;
};

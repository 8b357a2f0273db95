#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/view_transform.h"

// Scale modes of a panel.
constexpr int32_t kScaleFitAll = 0;
constexpr int32_t kScaleFitWidth = 1;
constexpr int32_t kScaleFitHeight = 2;
constexpr int32_t kScaleFixedZoom = 3;

// The size constraints a panel asks for, in pixels; no maximum.
struct CPanelSize {
  int32_t minWidth = 0;
  int32_t prefWidth = 0;
  int32_t minHeight = 0;
  int32_t prefHeight = 0;
};

// The zoom and scroll arithmetic of a panel, without a window: how the
// content is scaled into the client area, what part of it is visible and
// which scroll positions there are. Kept apart from the window so that every
// rounding can be checked exactly.
class CPanelGeometry {
 public:
  // The screen's pixels per inch and the scroll bar sizes (SM_CXVSCROLL,
  // SM_CYHSCROLL).
  CPanelGeometry(const CRect& contentExtent, int32_t screenDpi, int32_t vBarWidth,
                 int32_t hBarHeight);
  virtual ~CPanelGeometry() = default;

  // The logical point shown at the view's top-left for a scroll position.
  virtual CPoint ScrollPosToContent(int32_t x, int32_t y) const { return CPoint(x, y); }
  // The scroll positions that show a logical point at the top-left.
  virtual CRect ContentToScrollRange(int32_t x, int32_t y) const { return CRect(x, y, x, y); }

  // Constraints at the fixed zoom, and for an offered area in every mode.
  CPanelSize ComputeSize() const;
  CPanelSize Measure(int32_t width, int32_t height) const;

  // The client size with and without the room of the scroll bars; answers
  // whether it differs from the one laid out.
  bool SetClientSizes(int32_t fullWidth, int32_t fullHeight, int32_t reducedWidth,
                      int32_t reducedHeight);
  // Each answers whether anything changed (a relayout is due).
  bool SetScaleMode(int32_t mode);
  bool SetZoom(int32_t zoom);
  bool SetContentExtent(const CRect& extent);

  // Scale, visible part, scroll range, page and position for the current
  // client sizes, mode, zoom and extent.
  void Relayout();

  // The new scroll position of a scroll-bar request: code is SB_LINELEFT (0),
  // SB_LINERIGHT (1), SB_PAGELEFT (2), SB_PAGERIGHT (3), SB_THUMBPOSITION (4)
  // or SB_THUMBTRACK (5) with the thumb position; vertical for the y axis.
  // Other codes leave the position.
  int32_t ScrollTarget(bool vertical, int32_t code, int32_t thumb) const;
  // The nearest position that shows the logical rectangle (centred on it
  // when it is larger than the view).
  CPoint ScrollIntoViewTarget(const CRect& rect) const;
  // The position that drag auto-scrolling moves to for a pointer in client
  // pixels.
  CPoint AutoScrollTarget(int32_t x, int32_t y) const;
  // Takes a new position: moves the logical origin.
  void SetScrollPos(CPoint pos);

  int32_t GetScaleMode() const { return m_scaleMode; }
  int32_t GetZoom() const { return m_zoom; }
  int32_t GetScreenDpi() const { return m_screenDpi; }
  const CRect& GetContentExtent() const { return m_contentExtent; }
  const CRect& GetContentDeviceRect() const { return m_contentDeviceRect; }
  const CRect& GetViewRect() const { return m_viewRect; }
  const CViewTransform& GetTransform() const { return m_transform; }
  const CRect& GetScrollRange() const { return m_scrollRange; }
  CPoint GetScrollPos() const { return m_scrollPos; }
  CPoint GetPageSize() const { return m_pageSize; }
  // The logical size of what the view shows of the content.
  CPoint GetVisibleSize() const { return m_visibleSize; }
  int32_t GetVBarWidth() const { return m_vBarWidth; }
  int32_t GetHBarHeight() const { return m_hBarHeight; }

 private:
  // The ratio device : logical for the current mode, with the logical
  // origin at the content's top-left.
  void ComputeScale();
  void SetRatio(int32_t device, int32_t logical);
  void FitAll();
  // Fit width (or height, when vertical) with the fall-back to fit-all.
  void FitOneSide(bool vertical);
  // The zoom a transform shows: the logical length of one screen inch.
  int32_t ZoomOf(const CViewTransform& transform) const;
  int32_t LineTarget(bool vertical, bool forward) const;
  int32_t PageTarget(bool vertical, bool forward) const;
  int32_t ClampToRange(bool vertical, int32_t pos) const;

  int32_t m_scaleMode = kScaleFitAll;
  int32_t m_zoom;
  CRect m_contentExtent;
  int32_t m_screenDpi;
  int32_t m_vBarWidth;
  int32_t m_hBarHeight;
  int32_t m_fullWidth;
  int32_t m_fullHeight;
  int32_t m_reducedWidth = 100;
  int32_t m_reducedHeight = 100;
  CRect m_contentDeviceRect;
  CRect m_viewRect;
  CViewTransform m_transform;
  CRect m_scrollRange;
  CPoint m_scrollPos;
  CPoint m_pageSize;
  CPoint m_visibleSize;
};

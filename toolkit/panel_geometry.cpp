/*
 * Works out how a panel's content is scaled into its client area and where it can scroll, using
 * numbers alone and no window calls. The setters only store client sizes, mode, zoom and extent
 * and report a change; Relayout then derives the transform, visible size, scroll range, page and
 * position from them, so it has to run before the target methods give current answers. Those
 * targets are const: they return a position, which takes effect once it is passed to SetScrollPos.
 * Two virtual mappings stand between scroll positions and logical points, so the code does not
 * assume that the two are equal.
 */
#include "toolkit/panel_geometry.h"

#include <algorithm>

namespace {
// The vertical flag picks y here and top or bottom below, so one piece of scroll code serves both
// axes.
int32_t Axis(CPoint p, bool vertical) { return vertical ? p.y : p.x; }
int32_t Low(const CRect& r, bool vertical) { return vertical ? r.top : r.left; }
int32_t High(const CRect& r, bool vertical) { return vertical ? r.bottom : r.right; }
int32_t Width(const CRect& r) { return r.right - r.left; }
int32_t Height(const CRect& r) { return r.bottom - r.top; }

// Ceiling of a / b for a >= 0, b > 0, in 64 bits: content sizes times the
// screen resolution pass 32 bits at high zooms.
int32_t CeilDiv(int64_t a, int64_t b) { return b > 0 ? int32_t((a + b - 1) / b) : 0; }
}  // namespace

// The lower bound on screenDpi is applied twice because m_zoom is declared, and so initialised,
// before m_screenDpi and cannot read it. The client sizes are placeholders: 100 by 100 with bars,
// and that plus the bar sizes without.
CPanelGeometry::CPanelGeometry(const CRect& contentExtent, int32_t screenDpi, int32_t vBarWidth,
                               int32_t hBarHeight)
    : m_zoom(std::max(screenDpi, 1)),
      m_contentExtent(contentExtent),
      m_screenDpi(std::max(screenDpi, 1)),
      m_vBarWidth(vBarWidth),
      m_hBarHeight(hBarHeight),
      m_fullWidth(100 + vBarWidth),
      m_fullHeight(100 + hBarHeight) {}

// Zoom is content units per screen inch, so pixels are units * dpi / zoom: 1000 units at 96 dpi
// and zoom 200 need 480 pixels. The minimum is capped by the preferred size, so small content does
// not ask for more than it fills.
CPanelSize CPanelGeometry::ComputeSize() const {
  CPanelSize size;
  size.prefWidth = CeilDiv(int64_t(Width(m_contentExtent)) * m_screenDpi, m_zoom);
  size.prefHeight = CeilDiv(int64_t(Height(m_contentExtent)) * m_screenDpi, m_zoom);
  size.minWidth = std::min(2 * m_vBarWidth, size.prefWidth);
  size.minHeight = std::min(2 * m_hBarHeight, size.prefHeight);
  return size;
}

CPanelSize CPanelGeometry::Measure(int32_t width, int32_t height) const {
  if (m_scaleMode == kScaleFixedZoom) {
    CPanelSize size = ComputeSize();
    // Each bar takes room from the other side, so the need is tested in turns. With content of
    // 300x200, bars of 17 and an offer of 310x190, the height is short, the vertical bar then
    // leaves too little width (310 < 317), and both bars are added: 317x217.
    const int32_t hbar = width < size.prefWidth ? m_hBarHeight : 0;
    const bool vertical = height < size.prefHeight + hbar;
    const bool horizontal = width < size.prefWidth + (vertical ? m_vBarWidth : 0);
    if (height < size.prefHeight + (horizontal ? m_hBarHeight : 0)) size.prefWidth += m_vBarWidth;
    if (horizontal) size.prefHeight += m_hBarHeight;
    return size;
  }
  CPanelSize size;
  size.minWidth = 2 * m_vBarWidth;
  size.minHeight = 2 * m_hBarHeight;
  // An empty side of the content counts as one unit.
  const int64_t cw = std::max(Width(m_contentExtent), 1);
  const int64_t ch = std::max(Height(m_contentExtent), 1);
  int32_t mode = m_scaleMode;
  // Compares height/ch with width/cw by cross-multiplying, in 64 bits and without division, and
  // fits the tighter side. Content of 400x200 offered 300x300 fits the width and prefers a height
  // of 150.
  if (mode == kScaleFitAll) mode = int64_t(height) * cw < int64_t(width) * ch ? kScaleFitHeight : kScaleFitWidth;
  if (mode == kScaleFitWidth) {
    size.prefWidth = width;
    size.prefHeight = std::min(CeilDiv(std::max(width, 0) * ch, cw), height);
  } else {
    size.prefHeight = height;
    size.prefWidth = std::min(CeilDiv(std::max(height, 0) * cw, ch), width);
  }
  return size;
}

bool CPanelGeometry::SetClientSizes(int32_t fullWidth, int32_t fullHeight, int32_t reducedWidth,
                                    int32_t reducedHeight) {
  const bool changed = fullWidth != m_fullWidth || fullHeight != m_fullHeight ||
                       reducedWidth != m_reducedWidth || reducedHeight != m_reducedHeight;
  m_fullWidth = fullWidth;
  m_fullHeight = fullHeight;
  m_reducedWidth = reducedWidth;
  m_reducedHeight = reducedHeight;
  return changed;
}

bool CPanelGeometry::SetScaleMode(int32_t mode) {
  if (mode == m_scaleMode) return false;
  m_scaleMode = mode;
  return true;
}

bool CPanelGeometry::SetZoom(int32_t zoom) {
  zoom = std::max(zoom, 1);
  // The same number still counts as a change in a fit mode, because the mode itself then switches
  // to the fixed zoom.
  if (zoom == m_zoom && m_scaleMode == kScaleFixedZoom) return false;
  m_zoom = zoom;
  m_scaleMode = kScaleFixedZoom;
  return true;
}

bool CPanelGeometry::SetContentExtent(const CRect& extent) {
  if (extent == m_contentExtent) return false;
  m_contentExtent = extent;
  return true;
}

int32_t CPanelGeometry::ZoomOf(const CViewTransform& transform) const {
  return transform.ToLogicalLength(m_screenDpi);
}

// Both sides are raised to at least 1, so an empty client area or empty content still gives a
// usable ratio with no zero divisor.
void CPanelGeometry::SetRatio(int32_t device, int32_t logical) {
  m_transform.numerator = std::max(device, 1);
  m_transform.denominator = std::max(logical, 1);
}

void CPanelGeometry::FitAll() {
  const int64_t cw = std::max(Width(m_contentExtent), 1);
  const int64_t ch = std::max(Height(m_contentExtent), 1);
  // True when the content is wider in proportion than the client area, so that width is the limit.
  // Content of 200x400 in 300x300 gives 60000 against 120000, so height decides: 300:400, and the
  // width takes 150 pixels.
  if (cw * m_fullHeight >= ch * m_fullWidth)
    SetRatio(m_fullWidth, int32_t(cw));
  else
    SetRatio(m_fullHeight, int32_t(ch));
}

// Tries the full client side first and gives up a bar's room only if the other side overflows.
// Example for fit width: content 100x100, full 317x310, reduced width 300. At 317:100 the height
// is 317 and overflows; at 300:100 it is 300 and fits, so the bar would vanish again and FitAll
// settles on 310:100.
void CPanelGeometry::FitOneSide(bool vertical) {
  const int32_t along = std::max(vertical ? Height(m_contentExtent) : Width(m_contentExtent), 1);
  const int32_t across = vertical ? Width(m_contentExtent) : Height(m_contentExtent);
  const int32_t fullAlong = vertical ? m_fullHeight : m_fullWidth;
  const int32_t fullAcross = vertical ? m_fullWidth : m_fullHeight;
  SetRatio(fullAlong, along);
  if (m_transform.ToDeviceLength(across) <= fullAcross) return;
  SetRatio(vertical ? m_reducedHeight : m_reducedWidth, along);
  // Fits beside the scroll bar's room after all: without the bar it would
  // not need one, so fitting the whole content is the stable choice.
  if (m_transform.ToDeviceLength(across) <= fullAcross) FitAll();
}

void CPanelGeometry::ComputeScale() {
  m_transform.deviceOrigin = CPoint(0, 0);
  // A provisional origin: Relayout measures its new centre from here, and its last step replaces
  // it with the origin of the chosen position.
  m_transform.logicalOrigin = CPoint(m_contentExtent.left, m_contentExtent.top);
  switch (m_scaleMode) {
    case kScaleFitWidth:
      FitOneSide(false);
      break;
    case kScaleFitHeight:
      FitOneSide(true);
      break;
    case kScaleFixedZoom:
      SetRatio(m_screenDpi, m_zoom);
      break;
    default:
      FitAll();
      break;
  }
}

void CPanelGeometry::Relayout() {
  // 1. What the view showed before.
  const int32_t zoomBefore = ZoomOf(m_transform);
  const CRect& shown = m_contentDeviceRect;
  // Must be read before ComputeScale changes the transform and before step 3 overwrites the
  // rectangle that shown refers to.
  const CPoint centreBefore =
      m_transform.ToLogical((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);

  // 2. The scale.
  ComputeScale();
  const int32_t zoomAfter = ZoomOf(m_transform);
  // In the fit modes the zoom follows the scale, so a later SetScaleMode to the fixed zoom carries
  // on from the size last shown.
  if (m_scaleMode != kScaleFixedZoom) m_zoom = std::max(zoomAfter, 1);

  // 3. The view: the scroll bars take room only where the content needs them.
  const CPoint content = m_transform.ToDeviceSize(Width(m_contentExtent), Height(m_contentExtent));
  const int32_t cw = content.x;
  const int32_t ch = content.y;
  CPoint view;
  // One bar can force the other. With a full size of 317x317 and a reduced size of 300x300,
  // content of 310x400 overflows only in height, but the vertical bar leaves 300 for 310, so the
  // second case gives room to both bars.
  if (cw <= m_fullWidth && ch <= m_fullHeight)
    view = CPoint(m_fullWidth, m_fullHeight);
  else if (cw > m_reducedWidth && ch > m_reducedHeight)
    view = CPoint(m_reducedWidth, m_reducedHeight);
  else if (cw > m_fullWidth)
    view = CPoint(m_fullWidth, m_reducedHeight);
  else
    view = CPoint(m_reducedWidth, m_fullHeight);
  m_viewRect = CRect(0, 0, view.x, view.y);
  m_contentDeviceRect.Intersect(CRect(0, 0, cw, ch), m_viewRect);

  // 4. The visible logical size.
  const bool wholeWidth = cw <= view.x;
  const bool wholeHeight = ch <= view.y;
  m_visibleSize = m_transform.ToLogicalSize(Width(m_contentDeviceRect), Height(m_contentDeviceRect));
  // A side shown whole takes the exact extent; a converted size rounded down would leave a unit to
  // scroll.
  if (wholeWidth) m_visibleSize.x = Width(m_contentExtent);
  if (wholeHeight) m_visibleSize.y = Height(m_contentExtent);
  // A view that leaves part of the content out took the room of a scroll
  // bar, which shows only while there is something to scroll: the rounded
  // visible size must not reach the whole content.
  if (!wholeWidth) m_visibleSize.x = std::min(m_visibleSize.x, Width(m_contentExtent) - 1);
  if (!wholeHeight) m_visibleSize.y = std::min(m_visibleSize.y, Height(m_contentExtent) - 1);

  // 5. The scroll range.
  const CRect first = ContentToScrollRange(m_contentExtent.left, m_contentExtent.top);
  // The last useful origin puts the content's end at the view's end: an extent of 0 to 1000 with
  // 300 visible gives 700.
  const CPoint largest(std::max(m_contentExtent.left, m_contentExtent.right - m_visibleSize.x),
                       std::max(m_contentExtent.top, m_contentExtent.bottom - m_visibleSize.y));
  const CRect last = ContentToScrollRange(largest.x, largest.y);
  // The range runs from the lowest position of the first origin to the highest of the last. With
  // nothing to scroll it collapses to one value, even if an overridden mapping gives several
  // positions for that point.
  m_scrollRange = CRect(first.left, first.top,
                        largest.x == m_contentExtent.left ? first.left : last.right,
                        largest.y == m_contentExtent.top ? first.top : last.bottom);

  // 6. The page: the share of the range the view shows.
  m_pageSize.x = wholeWidth ? 0
                            : CeilDiv(int64_t(Width(m_scrollRange)) * view.x,
                                      cw - Width(m_contentDeviceRect));
  // The divisor is the number of pixels left out, which is above zero whenever the side is not
  // shown whole. A range of 700 with 300 of 1000 pixels in view gives a page of 300.
  m_pageSize.y = wholeHeight ? 0
                             : CeilDiv(int64_t(Height(m_scrollRange)) * view.y,
                                       ch - Height(m_contentDeviceRect));

  // 7. The position: kept when the zoom stays, else the old centre stays.
  CPoint pos;
  if (zoomAfter == zoomBefore) {
    pos = CPoint(ClampToRange(false, m_scrollPos.x), ClampToRange(true, m_scrollPos.y));
  } else {
    const CPoint centreAfter = m_transform.ToLogical((m_contentDeviceRect.left + m_contentDeviceRect.right) / 2,
                                                     (m_contentDeviceRect.top + m_contentDeviceRect.bottom) / 2);
    // Shifts the provisional origin by the distance between the centres. If the old centre was 500
    // and the new view shows 200 units from 0, its centre is 100 and the origin becomes 400,
    // showing 400 to 600.
    const CPoint origin = m_transform.logicalOrigin + centreBefore - centreAfter;
    const CRect at = ContentToScrollRange(std::min(std::max(origin.x, m_contentExtent.left), largest.x),
                                          std::min(std::max(origin.y, m_contentExtent.top), largest.y));
    pos = CPoint(at.left, at.top);
  }
  // 8. The origin of that position.
  SetScrollPos(pos);
}

// Keeps position and logical origin in step. The position is not clamped here, so callers pass one
// already within the range.
void CPanelGeometry::SetScrollPos(CPoint pos) {
  m_scrollPos = pos;
  m_transform.logicalOrigin = ScrollPosToContent(pos.x, pos.y);
}

int32_t CPanelGeometry::ClampToRange(bool vertical, int32_t pos) const {
  return std::min(std::max(pos, Low(m_scrollRange, vertical)), High(m_scrollRange, vertical));
}

int32_t CPanelGeometry::LineTarget(bool vertical, bool forward) const {
  const int32_t pos = Axis(m_scrollPos, vertical);
  const int32_t low = Low(m_scrollRange, vertical);
  const int32_t high = High(m_scrollRange, vertical);
  if (forward ? pos >= high : pos <= low) return pos;
  const int32_t unit = forward ? 1 : -1;
  // One scroll unit is one logical unit; under 4 pixels a line is an
  // eighth of the view instead, so that the arrows still move visibly.
  if (m_transform.GetForwardFactor() >= 4 * 16384) return pos + unit;
  const int32_t origin = Axis(m_transform.logicalOrigin, vertical);
  // An eighth of 300 visible units is 37. Below 8 units the step is zero, and the p == pos tests
  // below still move by one.
  const int32_t target = origin + unit * (Axis(m_visibleSize, vertical) / 8);
  const CPoint other = m_transform.logicalOrigin;
  if (forward) {
    if (target > Axis(ScrollPosToContent(high, high), vertical)) return high;
    const CRect r = vertical ? ContentToScrollRange(other.x, target) : ContentToScrollRange(target, other.y);
    // Going forward takes the lowest position that shows the target, going back the highest, so a
    // point with several positions is reached by the shortest move.
    const int32_t p = Low(r, vertical);
    return p == pos ? pos + 1 : std::min(p, high);
  }
  if (target < Low(m_contentExtent, vertical)) return low;
  const CRect r = vertical ? ContentToScrollRange(other.x, target) : ContentToScrollRange(target, other.y);
  const int32_t p = High(r, vertical);
  return p == pos ? pos - 1 : std::max(p, low);
}

int32_t CPanelGeometry::PageTarget(bool vertical, bool forward) const {
  const int32_t pos = Axis(m_scrollPos, vertical);
  const int32_t low = Low(m_scrollRange, vertical);
  const int32_t high = High(m_scrollRange, vertical);
  const CPoint origin = m_transform.logicalOrigin;
  // With 300 units visible, a page forward from 650 in a range of 0 to 700 aims at 950 and stops
  // at 700.
  const int32_t step = forward ? Axis(m_visibleSize, vertical) : -Axis(m_visibleSize, vertical);
  const CRect r = vertical ? ContentToScrollRange(origin.x, origin.y + step)
                           : ContentToScrollRange(origin.x + step, origin.y);
  // At least one unit of change, never beyond the range.
  if (forward) return std::min(std::max(Low(r, vertical), pos + 1), high);
  return std::max(std::min(High(r, vertical), pos - 1), low);
}

int32_t CPanelGeometry::ScrollTarget(bool vertical, int32_t code, int32_t thumb) const {
  switch (code) {
    case 0:  // SB_LINELEFT, SB_LINEUP
      return LineTarget(vertical, false);
    case 1:  // SB_LINERIGHT, SB_LINEDOWN
      return LineTarget(vertical, true);
    case 2:  // SB_PAGELEFT, SB_PAGEUP
      return PageTarget(vertical, false);
    case 3:  // SB_PAGERIGHT, SB_PAGEDOWN
      return PageTarget(vertical, true);
    case 4:  // SB_THUMBPOSITION
    case 5:  // SB_THUMBTRACK
      return ClampToRange(vertical, thumb);
    default:
      return Axis(m_scrollPos, vertical);
  }
}

CPoint CPanelGeometry::ScrollIntoViewTarget(const CRect& rect) const {
  const CPoint topLeft = m_contentExtent.Clamp(rect.left, rect.top);
  const CPoint bottomRight = m_contentExtent.Clamp(rect.right, rect.bottom);
  // The smallest origin that still shows the bottom-right corner; the largest that shows the
  // top-left is that corner itself. With 300 visible, a rectangle from 500 to 600 allows 300 to
  // 500: position 0 moves to 300, 400 stays, 650 moves to 500.
  const CPoint lowOrigin =
      m_contentExtent.Clamp(bottomRight.x - m_visibleSize.x, bottomRight.y - m_visibleSize.y);
  const CRect lowRange = ContentToScrollRange(lowOrigin.x, lowOrigin.y);
  const CRect highRange = ContentToScrollRange(topLeft.x, topLeft.y);
  CPoint result;
  for (bool vertical : {false, true}) {
    int32_t low = Low(lowRange, vertical);
    int32_t high = High(highRange, vertical);
    // Larger than the view: centred.
    if (low > high) low = high = int32_t((int64_t(low) + high) / 2);
    const int32_t pos = std::min(std::max(Axis(m_scrollPos, vertical), low), high);
    (vertical ? result.y : result.x) = ClampToRange(vertical, pos);
  }
  return result;
}

// Within 4 pixels of an edge, or beyond it, the target point lies 8 pixels' worth of content
// outside the view, and bringing it into view scrolls by that much. Otherwise it is the origin,
// already visible, so that axis stays put. At one unit per pixel, origin 100 and 300 visible, x =
// 2 aims at 92 and the right edge at 408, giving origins 92 and 108.
CPoint CPanelGeometry::AutoScrollTarget(int32_t x, int32_t y) const {
  const int32_t d = m_transform.ToLogicalLength(8);
  const CPoint origin = m_transform.logicalOrigin;
  const int32_t tx = x < 4 ? origin.x - d
                     : x > m_contentDeviceRect.right - 4 ? origin.x + m_visibleSize.x + d
                                                         : origin.x;
  const int32_t ty = y < 4 ? origin.y - d
                     : y > m_contentDeviceRect.bottom - 4 ? origin.y + m_visibleSize.y + d
                                                          : origin.y;
  return ScrollIntoViewTarget(CRect(tx, ty, tx, ty));
}

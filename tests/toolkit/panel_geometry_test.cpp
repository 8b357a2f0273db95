#include "toolkit/panel_geometry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
constexpr int32_t kBar = 17;

// A geometry laid out in a client of w x h pixels whose scroll bars would
// take kBar pixels.
CPanelGeometry Laid(const CRect& content, int32_t mode, int32_t w, int32_t h, int32_t zoom = 0) {
  CPanelGeometry geometry(content, 96, kBar, kBar);
  geometry.SetScaleMode(mode);
  if (zoom) geometry.SetZoom(zoom);
  geometry.SetClientSizes(w, h, w - kBar, h - kBar);
  geometry.Relayout();
  return geometry;
}

CPoint ViewCentre(const CPanelGeometry& g) {
  const CRect& r = g.GetContentDeviceRect();
  return g.GetTransform().ToLogical((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
}  // namespace

TEST(PanelGeometry, FitAllShowsWideContentWithoutScrolling) {
  const CPanelGeometry g = Laid(CRect(0, 0, 1000, 500), kScaleFitAll, 400, 400);
  EXPECT_EQ(g.GetTransform().numerator, 400);
  EXPECT_EQ(g.GetTransform().denominator, 1000);
  EXPECT_EQ(g.GetViewRect(), CRect(0, 0, 400, 400));
  // The margin is the rest of the view below the content.
  EXPECT_EQ(g.GetContentDeviceRect(), CRect(0, 0, 400, 200));
  EXPECT_EQ(g.GetScrollRange(), CRect(0, 0, 0, 0));
  EXPECT_EQ(g.GetPageSize(), CPoint(0, 0));
  EXPECT_EQ(g.GetZoom(), 240);  // 96 pixels show 240 units
}

TEST(PanelGeometry, FitWidthFallsBackToFitAllWhenTheBarWouldNotBeNeeded) {
  // At the full width the content is 416 pixels high and needs a bar; at
  // the width left beside the bar it is 398 high and would not.
  const CPanelGeometry g = Laid(CRect(0, 0, 1000, 1040), kScaleFitWidth, 400, 400);
  EXPECT_EQ(g.GetTransform().numerator, 400);
  EXPECT_EQ(g.GetTransform().denominator, 1040);
  EXPECT_EQ(g.GetViewRect(), CRect(0, 0, 400, 400));
  EXPECT_EQ(g.GetScrollRange(), CRect(0, 0, 0, 0));
}

TEST(PanelGeometry, FitWidthScrollsTallContentBesideTheBar) {
  const CPanelGeometry g = Laid(CRect(0, 0, 1000, 2000), kScaleFitWidth, 400, 400);
  EXPECT_EQ(g.GetTransform().numerator, 383);
  EXPECT_EQ(g.GetTransform().denominator, 1000);
  EXPECT_EQ(g.GetViewRect(), CRect(0, 0, 383, 400));
  EXPECT_EQ(g.GetContentDeviceRect(), CRect(0, 0, 383, 400));
  EXPECT_EQ(g.GetVisibleSize(), CPoint(1000, 1044));
  EXPECT_EQ(g.GetScrollRange(), CRect(0, 0, 0, 956));
  // ceiling(956 x 400 / (766 - 400))
  EXPECT_EQ(g.GetPageSize(), CPoint(0, 1045));
}

TEST(PanelGeometry, FitHeightMirrorsFitWidth) {
  const CPanelGeometry g = Laid(CRect(0, 0, 2000, 1000), kScaleFitHeight, 400, 400);
  EXPECT_EQ(g.GetViewRect(), CRect(0, 0, 400, 383));
  EXPECT_EQ(g.GetScrollRange(), CRect(0, 0, 956, 0));
  EXPECT_EQ(g.GetPageSize(), CPoint(1045, 0));
}

// A view that leaves a pixel of the content out has taken a scroll bar's
// room; the rounded visible size must leave that bar something to scroll,
// or it hides and the view no longer matches the client.
TEST(PanelGeometry, ContentAPixelWiderThanTheViewStillScrolls) {
  // Four pixels a unit: 100 units are 400 pixels in a view of 399.
  const CPanelGeometry g = Laid(CRect(0, 0, 100, 50), kScaleFixedZoom, 399, 300, 24);
  ASSERT_EQ(g.GetViewRect(), CRect(0, 0, 399, 300 - kBar));
  EXPECT_EQ(g.GetVisibleSize().x, 99);
  EXPECT_EQ(g.GetScrollRange(), CRect(0, 0, 1, 0));
  EXPECT_GT(g.GetPageSize().x, 0);
}

TEST(PanelGeometry, ZoomChangeKeepsTheCentreResizeKeepsThePosition) {
  CPanelGeometry g = Laid(CRect(-500, -500, 20000, 20000), kScaleFixedZoom, 400, 400, 1000);
  g.SetScrollPos(CPoint(3000, 5000));
  const CPoint centre = ViewCentre(g);
  ASSERT_TRUE(g.SetZoom(500));
  g.Relayout();
  EXPECT_LE(std::abs(ViewCentre(g).x - centre.x), 6);
  EXPECT_LE(std::abs(ViewCentre(g).y - centre.y), 6);
  EXPECT_FALSE(g.SetZoom(500));

  const CPoint pos = g.GetScrollPos();
  g.SetClientSizes(600, 500, 583, 483);
  g.Relayout();
  EXPECT_EQ(g.GetScrollPos(), pos);
  // Near the far end a larger view clamps the kept position into the range.
  g.SetScrollPos(CPoint(g.GetScrollRange().right, g.GetScrollRange().bottom));
  g.SetClientSizes(900, 900, 883, 883);
  g.Relayout();
  EXPECT_EQ(g.GetScrollPos(), CPoint(g.GetScrollRange().right, g.GetScrollRange().bottom));
}

TEST(PanelGeometry, ScrollSteps) {
  // Zoom 10 units per inch: one unit is 9.6 pixels, so lines are single
  // units. Zoom 1000: a unit is under a pixel, so a line is an eighth of
  // the visible width (383 pixels show 3990 units).
  struct {
    int32_t zoom;
    CPoint start;
    int32_t code;
    int32_t expected;
  } cases[] = {
      {10, {50, 0}, SB_LINELEFT, 49},
      {10, {50, 0}, SB_LINERIGHT, 51},
      {10, {0, 0}, SB_LINELEFT, 0},
      {1000, {5000, 0}, SB_LINELEFT, 5000 - 3990 / 8},
      {1000, {5000, 0}, SB_LINERIGHT, 5000 + 3990 / 8},
      {1000, {300, 0}, SB_LINELEFT, 0},       // would pass the content's left
      {1000, {15900, 0}, SB_LINERIGHT, 16010},  // ends at the maximum
      {1000, {5000, 0}, SB_PAGELEFT, 5000 - 3990},
      {1000, {5000, 0}, SB_PAGERIGHT, 5000 + 3990},
      {1000, {3000, 0}, SB_PAGELEFT, 0},
      {1000, {15000, 0}, SB_PAGERIGHT, 16010},
      {1000, {5000, 0}, SB_THUMBTRACK, 1234},
      {1000, {5000, 0}, SB_THUMBPOSITION, 16010},  // thumb 30000 is clamped
      {1000, {5000, 0}, SB_ENDSCROLL, 5000},
  };
  for (const auto& c : cases) {
    CPanelGeometry g = Laid(CRect(0, 0, 20000, 20000), kScaleFixedZoom, 400, 400, c.zoom);
    if (c.zoom == 1000) {
      ASSERT_EQ(g.GetScrollRange().right, 16010);
    }
    g.SetScrollPos(c.start);
    const int32_t thumb = c.code == SB_THUMBTRACK ? 1234 : 30000;
    EXPECT_EQ(g.ScrollTarget(false, c.code, thumb), c.expected) << c.zoom << " " << c.code;
    // The vertical axis behaves alike.
    g.SetScrollPos(CPoint(c.start.y, c.start.x));
    EXPECT_EQ(g.ScrollTarget(true, c.code, thumb), c.expected) << c.zoom << " " << c.code;
  }
}

TEST(PanelGeometry, ScrollIntoViewTakesTheSmallestMove) {
  // 400 x 400 client at 1 unit per pixel: the view shows 383 x 383 units.
  CPanelGeometry g = Laid(CRect(0, 0, 2000, 2000), kScaleFixedZoom, 400, 400, 96);
  ASSERT_EQ(g.GetVisibleSize(), CPoint(383, 383));
  g.SetScrollPos(CPoint(500, 500));
  struct {
    CRect rect;
    CPoint expected;
  } cases[] = {
      {{600, 600, 700, 700}, {500, 500}},     // already visible
      {{900, 600, 1000, 700}, {617, 500}},    // right edge to the view's right
      {{100, 100, 200, 200}, {100, 100}},     // top-left to the view's top-left
      {{1000, 0, 2000, 383}, {1308, 0}},      // wider than the view: centred
      {{1900, 1900, 2500, 2500}, {1617, 1617}},  // clamped into the content
  };
  for (const auto& c : cases) EXPECT_EQ(g.ScrollIntoViewTarget(c.rect), c.expected) << c.rect.left;

  // Dragging near an edge moves by the logical length of 8 pixels.
  EXPECT_EQ(g.AutoScrollTarget(2, 100), CPoint(492, 500));
  EXPECT_EQ(g.AutoScrollTarget(380, 381), CPoint(508, 508));
  EXPECT_EQ(g.AutoScrollTarget(100, 100), CPoint(500, 500));
}

TEST(PanelGeometry, SizeConstraints) {
  // Fixed zoom: the content at the zoom, plus room for the bars the
  // offered area makes necessary.
  struct {
    int32_t w, h;
    int32_t prefW, prefH;
  } fixed[] = {
      {500, 500, 300, 200},  // fits: no bars
      {250, 500, 300, 217},  // too narrow: a horizontal bar
      {500, 150, 317, 200},  // too low: a vertical bar
      {250, 150, 317, 217},  // both
  };
  for (const auto& c : fixed) {
    CPanelGeometry g(CRect(0, 0, 600, 400), 96, kBar, kBar);
    g.SetZoom(192);
    const CPanelSize s = g.Measure(c.w, c.h);
    EXPECT_EQ(s.prefWidth, c.prefW) << c.w << "x" << c.h;
    EXPECT_EQ(s.prefHeight, c.prefH) << c.w << "x" << c.h;
    EXPECT_EQ(s.minWidth, 34);
    EXPECT_EQ(s.minHeight, 34);
  }
  // Tiny content lowers the minimum to its size; ceiling of 11 x 96 / 192.
  CPanelGeometry tiny(CRect(0, 0, 11, 40), 96, kBar, kBar);
  tiny.SetZoom(192);
  const CPanelSize t = tiny.ComputeSize();
  EXPECT_EQ(t.prefWidth, 6);
  EXPECT_EQ(t.minWidth, 6);
  EXPECT_EQ(t.minHeight, 20);

  // Fitting modes follow the offered side.
  struct {
    int32_t mode, w, h;
    int32_t prefW, prefH;
  } fitting[] = {
      {kScaleFitAll, 300, 100, 150, 100},    // wide area: fit height
      {kScaleFitAll, 300, 400, 300, 200},    // tall area: fit width
      {kScaleFitWidth, 301, 1000, 301, 201},  // ceiling
      {kScaleFitWidth, 300, 100, 300, 100},  // at most the height
      {kScaleFitHeight, 1000, 101, 152, 101},
  };
  for (const auto& c : fitting) {
    CPanelGeometry g(CRect(0, 0, 600, 400), 96, kBar, kBar);
    g.SetScaleMode(c.mode);
    const CPanelSize s = g.Measure(c.w, c.h);
    EXPECT_EQ(s.prefWidth, c.prefW) << c.mode << " " << c.w << "x" << c.h;
    EXPECT_EQ(s.prefHeight, c.prefH) << c.mode << " " << c.w << "x" << c.h;
    EXPECT_EQ(s.minWidth, 34);
  }
}

TEST(PanelGeometry, EmptyContentStillLaysOut) {
  const CPanelGeometry g = Laid(CRect(0, 0, 0, 0), kScaleFitAll, 400, 400);
  EXPECT_GT(g.GetTransform().numerator, 0);
  EXPECT_GT(g.GetTransform().denominator, 0);
  EXPECT_EQ(g.GetScrollRange(), CRect(0, 0, 0, 0));
  CPanelGeometry zero(CRect(0, 0, 100, 100), 96, kBar, kBar);
  zero.SetZoom(0);
  EXPECT_EQ(zero.GetZoom(), 1);
}

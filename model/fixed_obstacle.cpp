/*
 * Builds and draws obstacles whose geometry is constant: a class joins a table of handle points to
 * literal local coordinates in its constructor and its drawing. The member initializers in the
 * header give each portal its owner and direction, and a constructor that calls PlacePortal then
 * adds position and width, so the order of the places must match the order of those directions.
 * Drawing goes from back to front through the shared path helpers, which do not choose a colour.
 * The caller therefore sets fillColor before each filled path, and it stays in force until the
 * next change.
 */
#include "model/fixed_obstacle.h"

#include "core/graphics.h"
#include "model/shape_type.h"

void FillRectangles(CGraphics& graphics, bool stroke, std::initializer_list<CRect> rects) {
  graphics.BeginPath(stroke, true);
  for (const CRect& r : rects) graphics.AddRectangle(r);
  graphics.EndPath();
}

// The rectangles serve as pairs of end points and must not be normalized: {-120, 150, -120, -150}
// has no width and its top exceeds its bottom, yet it is a valid vertical line.
void StrokeLines(CGraphics& graphics, std::initializer_list<CRect> lines) {
  graphics.BeginStrokePath();
  for (const CRect& l : lines) {
    graphics.MoveTo(l.left, l.top);
    graphics.LineTo(l.right, l.bottom);
  }
  graphics.EndPath();
}

void FillCircles(CGraphics& graphics, bool stroke, int32_t radius,
                 std::initializer_list<CPoint> centres) {
  graphics.BeginPath(stroke, true);
  for (const CPoint& c : centres) graphics.AddCircle(c.x, c.y, radius);
  graphics.EndPath();
}

// The remainder takes the sign of the index, so a negative one needs count added: with a count of
// 4, -1 gives -1 and then 3, while 5 gives 1 directly. The count must be above 0, as a remainder
// by zero is undefined.
int32_t WrapHandleIndex(int32_t index, int32_t count) {
  const int32_t wrapped = index % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

// Leaves the portal's direction and depth as they were; a class that needs another depth sets it
// separately, as CWishingWell does.
void PlacePortal(CPortal& portal, int32_t x, int32_t y, int32_t halfWidth) {
  portal.x = x;
  portal.y = y;
  portal.halfWidth = halfWidth;
}

CFixedObstacle::CFixedObstacle(int32_t category, const std::vector<CPoint>& handles)
    : m_category(category), m_handles(handles) {}

int32_t CFixedObstacle::GetHandleMode() { return kMoveAndRotate; }

int32_t CFixedObstacle::GetCategory() { return m_category; }

int32_t CFixedObstacle::GetHandleCount() { return static_cast<int32_t>(m_handles.size()); }

// Index and count refer to the same table, so the wrapped index is valid as long as the table is
// not empty. With two handles, index 2 gives the first again.
CPoint CFixedObstacle::GetHandle(int32_t index) {
  return m_handles[static_cast<size_t>(WrapHandleIndex(index, GetHandleCount()))];
}

namespace {

// These tables have static storage, so the reference each shape keeps to its table stays valid
// while the program runs, and all shapes of a class share one table.
const std::vector<CPoint> kBarrelHandles = {{-510, 0}, {510, 0}};
const std::vector<CPoint> kCrawlTunnelHandles = {{-360, 0}, {360, 0}};
const std::vector<CPoint> kHoopTunnelHandles = {{-525, 0}, {525, 0}};
const std::vector<CPoint> kPauseBoxHandles = {{-240, -240}, {-240, 240}, {240, -240}, {240, 240}};
const std::vector<CPoint> kPlatformJumpHandles = {{-560, 0}, {560, 0}};
const std::vector<CPoint> kSwayBridgeHandles = {{-830, 0}, {830, 0}};
const std::vector<CPoint> kSwingPlankHandles = {{-240, 0}, {240, 0}};
const std::vector<CPoint> kTableHandles = {{-180, -180}, {-180, 180}, {180, -180}, {180, 180}};
const std::vector<CPoint> kWaterJumpHandles = {{-240, -240}, {-240, 240}, {240, -240}, {240, 240}};
const std::vector<CPoint> kWindowHandles = {{-240, 0}, {240, 0}};
const std::vector<CPoint> kWishingWellHandles = {{-340, -240}, {-340, 240}, {340, -240}, {340, 240}};

// Takes whatever background colour the shape reports, which need not be white.
void UseWhite(CGraphics& graphics, const CShape& shape) {
  graphics.fillColor = shape.GetBackgroundColor();
}

void UseFillColor(CGraphics& graphics, const CShape& shape) {
  graphics.fillColor = shape.GetFillColor();
}

}  // namespace

CBarrelJump::CBarrelJump() : CFixedObstacle(3, kBarrelHandles) {
  PlacePortal(jumpUp, 0, 0, 210);
  PlacePortal(jumpDown, 0, 0, 210);
}

// The local static is built on the first call only, so calling this again creates no second type
// object. The other RegisterType methods work the same way.
void CBarrelJump::RegisterType() { static CPlainShapeType<CBarrelJump> type(30, 2446, "", true); }

void CBarrelJump::Draw(CGraphics& graphics) {
  StrokeLines(graphics, {{-270, 0, 270, 0}});
  // A radius of 120 about 390 reaches from 270, where the bar ends, to 510, where the handles lie.
  FillCircles(graphics, true, 120, {{-390, 0}, {390, 0}});
}

CCrawlTunnel::CCrawlTunnel() : CFixedObstacle(3, kCrawlTunnelHandles) {
  PlacePortal(leftExit, -360, 0, 0);
  PlacePortal(leftEntry, -360, 0, 0);
  PlacePortal(rightExit, 360, 0, 0);
  PlacePortal(rightEntry, 360, 0, 0);
}

void CCrawlTunnel::RegisterType() {
  static CPlainShapeType<CCrawlTunnel> type(60, 2452, "CrawlTunnel", false);
}

void CCrawlTunnel::Draw(CGraphics& graphics) {
  FillRectangles(graphics, true, {{-360, -150, 360, 150}});
  // The cross lines at -120 and 120 cut the length of 720 into three parts of 240.
  StrokeLines(graphics, {{-360, 0, 360, 0}, {-120, 150, -120, -150}, {120, 150, 120, -150}});
}

// The end is the distance from the centre to either end. Index 0 must stay the left end and index
// 1 the right one, since the directions in the header are fixed in that order.
CPassageObstacle::CPassageObstacle(int32_t category, const std::vector<CPoint>& handles,
                                   int32_t end)
    : CFixedObstacle(category, handles) {
  PlacePortal(exits[0], -end, 0, 0);
  PlacePortal(exits[1], end, 0, 0);
  PlacePortal(entries[0], -end, 0, 0);
  PlacePortal(entries[1], end, 0, 0);
}

// The last argument repeats the x of the handles, so that portals and handles coincide; change
// both together. The sway bridge and the swing plank follow the same rule.
CHoopTunnel::CHoopTunnel() : CPassageObstacle(3, kHoopTunnelHandles, 525) {}

void CHoopTunnel::RegisterType() {
  static CPlainShapeType<CHoopTunnel> type(120, 2462, "HoopTunnel", false);
}

void CHoopTunnel::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  graphics.BeginPath(false, true);
  // The silhouette is filled without an outline and comes first, so that the wires are drawn over
  // it.
  static const CPoint kOutline[8] = {{-560, 153}, {560, 153},   {640, 107},   {490, -107},
                                     {410, -153}, {-410, -153}, {-490, -107}, {-640, 107}};
  graphics.MoveTo(kOutline[0].x, kOutline[0].y);
  for (int i = 1; i < 8; ++i) graphics.LineTo(kOutline[i].x, kOutline[i].y);
  graphics.EndPath();

  // Each hoop as two loops of wire, one leaning either way.
  graphics.BeginStrokePath();
  // Four hoops with their tops at x0 - 150, that is -450, -150, 150 and 450. Each has feet at x0 -
  // 300 and x0, so neighbours share a foot.
  for (int32_t x0 = -300; x0 <= 600; x0 += 300) {
    // The second number is no position but the slant d, which shifts the control points in y; its
    // sign makes the two loops lean opposite ways.
    const CPoint loops[2] = {{x0 - 300, 23}, {x0, -23}};
    for (const CPoint& loop : loops) {
      const int32_t b = loop.x;
      const int32_t d = loop.y;
      graphics.MoveTo(x0 - 150, -130);
      // Down to the foot at b, then back to the top. The control points on either side of the
      // foot, and of the top, lie opposite each other at 40 in x and d in y, so the loop closes
      // without a corner.
      graphics.CurveTo(x0 - 190, -130 - d, b - 40, 130 - d, b, 130);
      graphics.CurveTo(b + 40, 130 + d, x0 - 110, d - 130, x0 - 150, -130);
    }
  }
  graphics.EndPath();
}

CSwayBridge::CSwayBridge() : CPassageObstacle(4, kSwayBridgeHandles, 830) {}

void CSwayBridge::RegisterType() {
  static CPlainShapeType<CSwayBridge> type(280, 2502, "SwayBridge", false);
}

void CSwayBridge::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  FillRectangles(graphics, true, {{-610, -100, 610, 100}});
  UseFillColor(graphics, *this);
  FillRectangles(graphics, true, {{-830, -100, -610, 100}, {610, -100, 830, 100}});
  graphics.BeginStrokePath();
  // Fourteen cross lines, 60 apart, all within the middle part that ends at 610.
  for (int32_t x = -390; x <= 390; x += 60) {
    graphics.MoveTo(x, 100);
    graphics.LineTo(x, -100);
  }
  graphics.EndPath();
}

CSwingPlank::CSwingPlank() : CPassageObstacle(3, kSwingPlankHandles, 240) {}

void CSwingPlank::RegisterType() {
  static CPlainShapeType<CSwingPlank> type(290, 2504, "SwingPlank", false);
}

void CSwingPlank::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  // Only background strips beyond the long sides of the plank, without an outline; the stubs drawn
  // last run along their ends.
  FillRectangles(graphics, false, {{-240, 120, 240, 180}, {-240, -180, 240, -120}});
  UseFillColor(graphics, *this);
  FillRectangles(graphics, true, {{-240, -120, 240, 120}});
  // Closed figures, so that each stub is stroked as a figure of its own.
  graphics.BeginPath(true, false);
  const CRect stubs[4] = {
      {-240, 180, -240, 120}, {-240, -180, -240, -120}, {240, 180, 240, 120}, {240, -180, 240, -120}};
  for (const CRect& s : stubs) {
    graphics.MoveTo(s.left, s.top);
    graphics.LineTo(s.right, s.bottom);
  }
  graphics.EndPath();
}

CStationObstacle::CStationObstacle(const std::vector<CPoint>& handles, int32_t half,
                                   CLS::Id letterText)
    : CFixedObstacle(3, handles), m_half(half), m_letterText(letterText) {
  // Left, right, top, bottom, as in the header's arrays. The half side is both the distance from
  // the centre and the half width, so each side is open over its whole length: 180 gives openings
  // of 360.
  const CPoint sides[4] = {{-half, 0}, {half, 0}, {0, -half}, {0, half}};
  for (int i = 0; i < 4; ++i) {
    PlacePortal(exits[i], sides[i].x, sides[i].y, half);
    PlacePortal(entries[i], sides[i].x, sides[i].y, half);
  }
}

// Neither portal is read, so any pair is accepted, unlike in CPlatformJump, which reads both.
bool CStationObstacle::CanPassThrough(const CPortal* entry, const CPortal* exit) {
  (void)entry, (void)exit;
  return true;
}

int32_t CStationObstacle::GetCoordPointCount() { return 1; }

CPoint CStationObstacle::GetCoordPoint(int32_t index) {
  (void)index;
  return CPoint();
}

int32_t CStationObstacle::GetScoreGroup() { return 0; }

void CStationObstacle::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  FillRectangles(graphics, true, {{-m_half, -m_half, m_half, m_half}});
  graphics.DrawText(GetUiText(m_letterText), 0, 0);
}

// The half side must equal the handle coordinates in the table, here 240, or the handles leave the
// corners of the square. The same holds for CTable with 180.
CPauseBox::CPauseBox() : CStationObstacle(kPauseBoxHandles, 240, 2544) {}

void CPauseBox::RegisterType() { static CPlainShapeType<CPauseBox> type(220, 2490, "PauseBox", true); }

CTable::CTable() : CStationObstacle(kTableHandles, 180, 2545) {}

void CTable::RegisterType() { static CPlainShapeType<CTable> type(300, 2506, "Table", true); }

CPlatformJump::CPlatformJump() : CFixedObstacle(3, kPlatformJumpHandles) {
  const CPoint places[6] = {{-320, -120}, {320, -120}, {-320, 120}, {320, 120}, {-560, 0}, {560, 0}};
  for (int i = 0; i < 6; ++i) {
    // The first four places are the long sides: 320 is the middle of a platform from 80 to 560,
    // and 240 is half its length. The last two are the outer ends, half of 240 wide.
    const int32_t halfWidth = i < 4 ? 240 : 120;
    PlacePortal(exits[i], places[i].x, places[i].y, halfWidth);
    PlacePortal(entries[i], places[i].x, places[i].y, halfWidth);
  }
}

void CPlatformJump::RegisterType() {
  static CPlainShapeType<CPlatformJump> type(240, 2494, "PlatformJump", false);
}

// Both pointers must be valid. From -320 to 560 the signs differ and the pass is allowed; from
// -320 to -560 they agree and it is refused.
bool CPlatformJump::CanPassThrough(const CPortal* entry, const CPortal* exit) {
  // The dog must cross from one platform to the other; every opening of the
  // left platform lies left of the bar.
  return (entry->x < 0) != (exit->x < 0);
}

void CPlatformJump::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  FillRectangles(graphics, false, {{-80, -210, 80, 210}});
  StrokeLines(graphics, {{-40, 210, 40, 210}, {0, 210, 0, -210}, {-40, -210, 40, -210}});
  UseFillColor(graphics, *this);
  FillRectangles(graphics, true, {{-560, -120, -80, 120}, {80, -120, 560, 120}});
}

CWaterJump::CWaterJump() : CFixedObstacle(3, kWaterJumpHandles) {}

void CWaterJump::RegisterType() {
  static CPlainShapeType<CWaterJump> type(360, 2518, "WaterJump", true);
}

void CWaterJump::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  FillRectangles(graphics, true, {{-240, -240, 240, 240}});
  graphics.BeginStrokePath();
  for (int32_t y : {-160, -30, 100}) {
    // Four arcs of 90 join into one wave from -180 to 180. With both control points 60 lower, a
    // cubic curve sags by three quarters of that, 45.
    for (int32_t x = -180; x <= 90; x += 90) {
      graphics.MoveTo(x, y);
      graphics.CurveTo(x, y + 60, x + 90, y + 60, x + 90, y);
    }
  }
  graphics.EndPath();
}

CWindowJump::CWindowJump() : CFixedObstacle(3, kWindowHandles) {}

void CWindowJump::RegisterType() {
  static CPlainShapeType<CWindowJump> type(380, 2522, "WindowJump", true);
}

void CWindowJump::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  FillRectangles(graphics, false, {{-240, -120, 240, 120}});
  StrokeLines(graphics, {{-240, 120, -240, -120}, {-240, 0, -120, 0}, {240, 120, 240, -120},
                         {240, 0, 120, 0}});
  // The central square is outlined without a fill, so the background drawn before stays visible in
  // it.
  graphics.BeginPath(true, false);
  graphics.AddRectangle(CRect(-120, -120, 120, 120));
  graphics.EndPath();
}

CWishingWell::CWishingWell() : CFixedObstacle(3, kWishingWellHandles) {
  PlacePortal(jumpUp, 0, 0, 95);
  PlacePortal(jumpDown, 0, 0, 95);
  jumpUp.depth = 120;
  jumpDown.depth = 120;
}

void CWishingWell::RegisterType() {
  static CPlainShapeType<CWishingWell> type(390, 2534, "WishingWellJump", true);
}

void CWishingWell::Draw(CGraphics& graphics) {
  UseWhite(graphics, *this);
  FillRectangles(graphics, false, {{-340, -240, 340, 240}});
  // The posts are filled with the line colour, so the fill colour has to be set again before the
  // roof.
  graphics.fillColor = GetLineColor();
  FillCircles(graphics, false, 30, {{-310, 0}, {310, 0}});
  UseFillColor(graphics, *this);
  // The roof: one closed figure, each eave curling round a post.
  graphics.BeginPath(true, true);
  graphics.MoveTo(280, -240);
  // An eave's control points at 360 bring the curve out to 340, the edge of the background.
  // Between the eaves, control points at 140 draw the roof in to 175 at mid-height, which leaves
  // the posts, from 280 to 340, uncovered.
  graphics.CurveTo(360, -240, 360, -120, 280, -120);
  graphics.CurveTo(140, -120, 140, 120, 280, 120);
  graphics.CurveTo(360, 120, 360, 240, 280, 240);
  graphics.LineTo(-280, 240);
  graphics.CurveTo(-360, 240, -360, 120, -280, 120);
  graphics.CurveTo(-140, 120, -140, -120, -280, -120);
  graphics.CurveTo(-360, -120, -360, -240, -280, -240);
  graphics.EndPath();
}

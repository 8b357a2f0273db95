#pragma once
// The obstacles of one fixed footprint: barrel, crawl tunnel, hoop tunnel,
// pause box, platform jump, sway bridge, swing plank, table, water jump,
// window and wishing well. They have no properties besides the colour, store
// nothing beyond the shape record and use the plain obstacle dialog; their
// portals are placed once by the constructor.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/geometry.h"
#include "core/ui_text.h"
#include "model/portal.h"
#include "model/shape.h"

// Drawing steps shared by the obstacles of this family and those of a set
// size. Each is one complete path.
// Rectangles by two corners, filled and, when stroke is set, outlined.
void FillRectangles(CGraphics& graphics, bool stroke, std::initializer_list<CRect> rects);
// Open lines, each from (left, top) to (right, bottom) of its rectangle.
void StrokeLines(CGraphics& graphics, std::initializer_list<CRect> lines);
void FillCircles(CGraphics& graphics, bool stroke, int32_t radius,
                 std::initializer_list<CPoint> centres);

// A handle index outside 0 .. count - 1 wraps round, so that no caller
// reads past the handles.
int32_t WrapHandleIndex(int32_t index, int32_t count);

// Sets where a portal lies and how wide it is.
void PlacePortal(CPortal& portal, int32_t x, int32_t y, int32_t halfWidth);

class CFixedObstacle : public CShape {
 public:
  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;

 protected:
  // The handles must outlive the shape: a table of the class.
  CFixedObstacle(int32_t category, const std::vector<CPoint>& handles);

 private:
  int32_t m_category;
  const std::vector<CPoint>& m_handles;
};

// Two jump portals across the x axis, towards -y and +y.
class CBarrelJump final : public CFixedObstacle {
 public:
  CBarrelJump();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;

  CJumpPortal jumpUp{this, 0, -10000};
  CJumpPortal jumpDown{this, 0, 10000};
};

class CCrawlTunnel final : public CFixedObstacle {
 public:
  CCrawlTunnel();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;

  COutPortal leftExit{this, -10000, 0};
  CInPortal leftEntry{this, 10000, 0};
  COutPortal rightExit{this, 10000, 0};
  CInPortal rightEntry{this, -10000, 0};
};

// An obstacle passed along its length either way: the exits at its two
// ends, then the entries at the same places.
class CPassageObstacle : public CFixedObstacle {
 protected:
  CPassageObstacle(int32_t category, const std::vector<CPoint>& handles, int32_t end);

 public:
  COutPortal exits[2] = {{this, -10000, 0}, {this, 10000, 0}};
  CInPortal entries[2] = {{this, 10000, 0}, {this, -10000, 0}};
};

class CHoopTunnel final : public CPassageObstacle {
 public:
  CHoopTunnel();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;
};

class CSwayBridge final : public CPassageObstacle {
 public:
  CSwayBridge();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;
};

class CSwingPlank final : public CPassageObstacle {
 public:
  CSwingPlank();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;
};

// A square the dog enters and leaves by any side, the same side included:
// the table and the pause box. Its one coordinate point is its centre.
class CStationObstacle : public CFixedObstacle {
 public:
  bool CanPassThrough(const CPortal* entry, const CPortal* exit) override;
  int32_t GetCoordPointCount() override;
  CPoint GetCoordPoint(int32_t index) override;
  int32_t GetScoreGroup() override;
  void Draw(CGraphics& graphics) override;

  // Left, right, top, bottom.
  COutPortal exits[4] = {{this, -10000, 0}, {this, 10000, 0}, {this, 0, -10000}, {this, 0, 10000}};
  CInPortal entries[4] = {{this, 10000, 0}, {this, -10000, 0}, {this, 0, 10000}, {this, 0, -10000}};

 protected:
  CStationObstacle(const std::vector<CPoint>& handles, int32_t half, CLS::Id letterText);

 private:
  int32_t m_half;
  CLS::Id m_letterText;
};

class CPauseBox final : public CStationObstacle {
 public:
  CPauseBox();
  static void RegisterType();
};

class CTable final : public CStationObstacle {
 public:
  CTable();
  static void RegisterType();
};

// The dog jumps from one platform to the other; each platform has three
// openings: up, down and its outer end.
class CPlatformJump final : public CFixedObstacle {
 public:
  CPlatformJump();
  static void RegisterType();
  bool CanPassThrough(const CPortal* entry, const CPortal* exit) override;
  void Draw(CGraphics& graphics) override;

  COutPortal exits[6] = {{this, 0, -10000}, {this, 0, -10000}, {this, 0, 10000},
                         {this, 0, 10000},  {this, -10000, 0}, {this, 10000, 0}};
  CInPortal entries[6] = {{this, 0, 10000},  {this, 0, 10000},  {this, 0, -10000},
                          {this, 0, -10000}, {this, 10000, 0}, {this, -10000, 0}};
};

class CWaterJump final : public CFixedObstacle {
 public:
  CWaterJump();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;

  CJumpPortal jumps[4] = {{this, -10000, 0}, {this, 10000, 0}, {this, 0, -10000}, {this, 0, 10000}};
};

class CWindowJump final : public CFixedObstacle {
 public:
  CWindowJump();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;

  CJumpPortal jumpUp{this, 0, -10000};
  CJumpPortal jumpDown{this, 0, 10000};
};

class CWishingWell final : public CFixedObstacle {
 public:
  CWishingWell();
  static void RegisterType();
  void Draw(CGraphics& graphics) override;

  CJumpPortal jumpUp{this, 0, -10000};
  CJumpPortal jumpDown{this, 0, 10000};
};

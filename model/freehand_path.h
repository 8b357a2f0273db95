#pragma once
#include <cstdint>
#include <deque>
#include <iosfwd>

#include "core/bezier.h"
#include "model/shape.h"

// The common base of the paths the user draws freehand: it collects the
// stroke while the mouse is dragged, reduces it to a few key points and
// hands them to the subclass, which draws a smooth curve through them.
class CPath : public CShape {
 public:
  // slot 42: how far the reduced curve may stray from the stroke; -1 keeps
  // every stroke point.
  virtual int32_t GetSimplifyTolerance() = 0;
  // slot 43: appends a key point in the path's local coordinates.
  virtual void AddKeyPoint(int32_t x, int32_t y) = 0;

  int32_t GetHandleMode() override;
  CPoint GetAnchor() override;
  int32_t GetCategory() override;
  bool IsAnnotation() override;
  void TrackCreate(int32_t x, int32_t y) override;
  void EndCreate() override;
  void InitNew() override;
  // The stroke while it is being drawn; nothing otherwise.
  void Draw(CGraphics& graphics) override;

  // Older-format path points: a start point, then cubic segments of three
  // points each, all in whole inches.
  void LoadLegacyPoints(int32_t count, std::istream& line);
  // The last segment of a path, stopping short of its end, with an
  // arrowhead there; the caller has begun the path.
  static void DrawPathArrow(CGraphics& graphics, const CBezier& segment);

  // Relative to the position; exists only between press and release.
  std::deque<CPoint> stroke;
};

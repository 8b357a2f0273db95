/*
 * Gives drawing tests a course with known settings and boxes whose answers to the shape interface
 * come from plain public fields. A test can therefore change handles, coordinate points or the
 * description after AddBox has placed the box. The category is passed to the constructor, so it is
 * already set when the box enters the course's shape set.
 */
#pragma once
// A course with every drawing property set, and test shapes to put on it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/graphics.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/spec_list.h"

// A filled box of the given half sizes about its origin.
class CBoxShape final : public CShape {
 public:
  CBoxShape(int32_t category_, int32_t halfWidth_, int32_t halfHeight_)
      : category(category_), halfWidth(halfWidth_), halfHeight(halfHeight_) {}

  int32_t GetHandleMode() override { return kMoveOnly; }
  int32_t GetCategory() override { return category; }
  int32_t GetHandleCount() override { return static_cast<int32_t>(handles.size()); }
  // The index is not checked, so it must lie below GetHandleCount(); the same holds for coordinate
  // points.
  CPoint GetHandle(int32_t index) override { return handles[static_cast<size_t>(index)]; }
  int32_t GetCoordPointCount() override { return static_cast<int32_t>(coordPoints.size()); }
  CPoint GetCoordPoint(int32_t index) override { return coordPoints[static_cast<size_t>(index)]; }
  bool IsAnnotation() override { return annotation; }
  std::wstring GetDescription() override { return description; }
  void Straighten() override { straightened = true; }
  void Draw(CGraphics& graphics) override {
    // Filled without a stroke, so the drawing is the box itself with no pen width added.
    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(-halfWidth, -halfHeight, halfWidth, halfHeight));
    graphics.EndPath();
  }

  int32_t category;
  int32_t halfWidth;
  int32_t halfHeight;
  std::vector<CPoint> handles;
  std::vector<CPoint> coordPoints;
  bool annotation = false;
  bool straightened = false;
  std::wstring description;
};

inline void SetDrawingDefaults(CCourse& course) {
  course.CourseWidth = 14400;
  course.CourseHeight = 12000;
  course.TopBorder = course.BottomBorder = course.LeftBorder = course.RightBorder = 600;
  course.specList = &GetSpecList(1);
  course.UKCClass = 1;
  course.ShowUKCFooter = false;
  course.ShowBorders = false;
  course.ShowObsCoords = false;
  course.Background = 1;
  course.MetricGridSpacing = 3;
  course.UsGridSpacing = 10;
  course.DisplayOriginX = 0;
  course.DisplayOriginY = 0;
  course.Metric = false;
  course.BaselineCoordFirst = false;
  course.USCoordUnitsX = 3;
  course.USCoordUnitsY = 3;
}

// Placed, measured and in the course's shape set (or its overlay).
inline CBoxShape* AddBox(CCourse& course, int32_t category, CPlacement placement,
                         int32_t halfWidth = 100, int32_t halfHeight = 50, bool overlay = false) {
  CBoxShape* shape = new CBoxShape(category, halfWidth, halfHeight);
  // The box has no shape type. The state given here has to agree with the set chosen below: an
  // overlay box bypasses InsertShape and goes straight into overlayShapes.
  shape->Setup(&course, nullptr, placement, overlay ? kInOverlay : kOrdinary);
  if (overlay)
    course.overlayShapes.insert(shape);
  else
    course.InsertShape(shape);
  // Measured last, once the placement from Setup is in force.
  shape->UpdateBounds();
  return shape;
}

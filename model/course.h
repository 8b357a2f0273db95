#pragma once
#include <cstdint>
#include <set>

#include "core/event_listener.h"
#include "core/geometry.h"

class CShape;

// Drawing order: by category, then by stacking serial, so later is on top.
struct CompareShapeOrder {
  bool operator()(CShape* a, CShape* b) const;
};

using CShapeSet = std::set<CShape*, CompareShapeOrder>;

// The document of one course. Owns every shape in both sets.
class CCourse {
 public:
  CCourse();
  ~CCourse();
  CCourse(const CCourse&) = delete;
  CCourse& operator=(const CCourse&) = delete;

  void SetViewListener(CEventListener<const CRect&> listener);

  // Neither destroys the shape.
  void InsertShape(CShape* shape);
  void EraseShape(CShape* shape);

  int32_t GetDiffState(CShape* shape);

  int32_t CourseWidth;
  int32_t CourseHeight;
  bool Metric;
  bool OldColored;
  // A palette index; the entry and its pale partner are read.
  int32_t OldColor;
  CShapeSet overlayShapes;
  CShapeSet shapes;
  // Called with each course-unit rectangle the view must repaint.
  CEventListener<const CRect&> viewListener;
};

// A palette index outside what the files store becomes the default.
int32_t SanitizeOldColor(int32_t index);

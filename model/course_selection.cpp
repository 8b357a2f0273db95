/*
 * Answers questions about which shapes are selected, changes that selection, and finds the shape
 * or handle under the pointer. The selection is a flag on each shape, so queries walk the shape
 * set afresh instead of keeping a list or count. Methods that change flags or colours first call
 * BeginEdit with kNoPendingEdit, which keeps a pending move or rotation a step of its own.
 * HitTestShapes leaves its find in currentShape, which SetCurrentShapeSelected then acts on.
 */
#include <iterator>

#include "core/hit_test_graphics.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

// Shapes with handles: those the selection frame, its centre and the handle
// count are about.
bool IsSelectedWithHandles(CShape* shape) {
  return shape->selected && shape->GetHandleMode() > kNotMovable;
}

// Handles of modes 1 and 3 look different for one selected shape than for
// several; mode 2 handles do not change.
void AddHandleChange(CRect& repaint, CShape* shape) {
  if (shape->GetHandleMode() != kMoveAndRotate) repaint.Union(repaint, shape->bounds);
}

}  // namespace

CPoint GetBoundsCentre(const CRect& bounds) {
  // 64-bit sums: bounds far off the course must not wrap.
  return CPoint(static_cast<int32_t>((int64_t{bounds.left} + bounds.right) / 2),
                static_cast<int32_t>((int64_t{bounds.top} + bounds.bottom) / 2));
}

bool CCourse::HasSelection() const {
  for (CShape* shape : shapes)
    if (shape->selected) return true;
  return false;
}

// Leaves out selected shapes that have no handles, so this can be 0 while HasSelection is true.
int32_t CCourse::CountSelected() const {
  int32_t count = 0;
  for (CShape* shape : shapes)
    if (IsSelectedWithHandles(shape)) ++count;
  return count;
}

CRect CCourse::GetSelectionBounds() const {
  CRect bounds;
  for (CShape* shape : shapes)
    if (IsSelectedWithHandles(shape)) bounds.Union(bounds, shape->bounds);
  return bounds;
}

CPoint CCourse::GetSelectionCentre() const {
  // A rotation under way keeps its fixed centre, since the bounds change as the shapes turn and a
  // centre worked from them would drift.
  if (pendingEdit == kPendingRotate) return rotationCentre;
  CShape* only = nullptr;
  int32_t count = 0;
  for (CShape* shape : shapes) {
    if (!IsSelectedWithHandles(shape)) continue;
    only = shape;
    ++count;
  }
  if (count == 1) return only->GetAnchor();
  return GetBoundsCentre(GetSelectionBounds());
}

// Gives the colour index shared by the selected shapes, or 0 when they differ or none is selected:
// 3 and 3 give 3, 3 and 5 give 0.
int32_t CCourse::GetSelectionColor() const {
  int32_t color = -1;
  for (CShape* shape : shapes) {
    if (!shape->selected) continue;
    if (color >= 0 && shape->colorIndex != color) return 0;
    color = shape->colorIndex;
  }
  return color >= 0 ? color : 0;
}

std::wstring CCourse::GetSelectedTypeName() const {
  CShape* only = nullptr;
  for (CShape* shape : shapes) {
    if (!shape->selected) continue;
    if (only != nullptr) return std::wstring();
    only = shape;
  }
  if (only == nullptr || only->type == nullptr || specList == nullptr) return std::wstring();
  return only->type->GetToolName(*specList);
}

// Judges each shape by the centre of its bounds. One beyond a corner counts twice: a centre at
// (-5, -5) adds to both above and left.
void CCourse::CountShapesOutside(int32_t& above, int32_t& below, int32_t& left,
                                 int32_t& right) const {
  above = below = left = right = 0;
  for (CShape* shape : shapes) {
    const CPoint centre = GetBoundsCentre(shape->bounds);
    if (centre.y < 0) ++above;
    if (centre.y > CourseHeight) ++below;
    if (centre.x < 0) ++left;
    if (centre.x > CourseWidth) ++right;
  }
}

void CCourse::SelectAll() {
  BeginEdit(kNoPendingEdit);
  for (CShape* shape : shapes) shape->SetSelected(true);
  RepaintCourse();
}

void CCourse::SetCurrentShapeSelected(bool select) {
  BeginEdit(kNoPendingEdit);
  if (currentShape != nullptr) currentShape->SetSelected(select);
  RepaintCourse();
}

void CCourse::SelectCategory(int32_t category) {
  BeginEdit(kNoPendingEdit);
  for (CShape* shape : shapes)
    if (shape->GetCategory() == category) shape->SetSelected(true);
  RepaintCourse();
}

void CCourse::SaveSelectionState() {
  for (CShape* shape : shapes) shape->savedSelected = shape->selected;
}

// Works from the flags stored by SaveSelectionState, which must run before the rectangle is first
// applied. Repeated calls with a changing rectangle therefore don't build up: a shape it no longer
// covers returns to its saved state.
void CCourse::SelectInRect(const CRect& rect, bool toggle) {
  BeginEdit(kNoPendingEdit);
  CRect repaint;
  int32_t before = 0;
  int32_t after = 0;
  for (CShape* shape : shapes) {
    if (shape->selected) {
      ++before;
      AddHandleChange(repaint, shape);
    }
    const CPoint centre = GetBoundsCentre(shape->bounds);
    bool select = shape->savedSelected;
    if (rect.Contains(centre.x, centre.y)) select = toggle ? !shape->savedSelected : true;
    if (select != shape->selected) shape->SetSelected(select);
    if (shape->selected) {
      ++after;
      AddHandleChange(repaint, shape);
    }
  }
  // Going from 1 selected shape to 3 alters the handles of the first, though its own flag never
  // changed; going from 2 to 3 alters none.
  if ((before == 1 || after == 1) && before != after) viewListener.Invoke(repaint);
}

void CCourse::SetSelectionColor(int32_t colorIndex) {
  BeginEdit(kNoPendingEdit);
  for (CShape* shape : shapes)
    if (shape->selected) shape->colorIndex = colorIndex;
}

// Returns 1 for a handle, 0 for a shape's body and 2 for a miss. Handles of all shapes are tried
// before any body, so a handle wins even where another shape covers it.
int32_t CCourse::HitTestShapes(CHitTestGraphics& graphics, bool* isSelected, int32_t* handleMode) {
  currentHandle = -1;
  currentShape = nullptr;
  const bool several = CountSelected() > 1;
  int32_t result = 2;
  int32_t mode = kNotMovable;
  for (auto it = shapes.rbegin(); it != shapes.rend() && result == 2; ++it) {
    CShape* shape = *it;
    const int32_t handle = shape->HitTestHandles(graphics, several);
    if (handle < 0) continue;
    currentHandle = handle;
    currentShape = shape;
    const CPoint local = shape->GetHandle(handle);
    // The handle's position on the course: its local point turned by the shape's angle, then added
    // to the placement.
    dragOffset = CPoint(shape->placement.x, shape->placement.y) +
                 shape->placement.angle.Rotate(local.x, local.y, 1);
    mode = shape->GetHandleMode();
    if (several && (mode == kMoveOnly || mode == kReshape)) mode = kMoveAndRotate;
    result = 1;
  }
  for (auto it = shapes.rbegin(); it != shapes.rend() && result == 2; ++it) {
    CShape* shape = *it;
    shape->DrawIfVisible(graphics);
    if (!graphics.hit) continue;
    currentShape = shape;
    mode = shape->GetHandleMode();
    result = 0;
  }
  if (isSelected != nullptr) *isSelected = currentShape != nullptr && currentShape->selected;
  if (handleMode != nullptr) *handleMode = mode;
  return result;
}

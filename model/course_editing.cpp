#include <map>
#include <vector>

#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

// Notifications may reorder the set (numbers restack as they renumber), so
// every sweep walks a copy taken before it starts.
std::vector<CShape*> Snapshot(const CShapeSet& shapes) {
  return std::vector<CShape*>(shapes.begin(), shapes.end());
}

// For the notifications whose answers do not count.
void NotifyAll(const CShapeSet& shapes, ShapeNotification notification) {
  for (CShape* shape : Snapshot(shapes)) (shape->*notification)();
}

// A third of the way along a side moves by half the growth, two thirds by
// all of it; each division truncates towards zero.
int32_t ThirdsShift(int32_t centre, int32_t oldSide, int32_t newSide) {
  const int32_t third = oldSide / 3;
  if (centre > 2 * third) return newSide - oldSide;
  if (centre > third) return (newSide - oldSide) / 2;
  return 0;
}

}  // namespace

void CCourse::RepaintCourse() { viewListener.Invoke(GetCourseExtent(false, true)); }

void CCourse::RemoveShapesIf(ShapeNotification notification) {
  for (CShape* shape : Snapshot(shapes)) {
    if (!(shape->*notification)()) continue;
    shapes.erase(shape);
    if (currentShape == shape) currentShape = nullptr;
    if (newShape == shape) newShape = nullptr;
    delete shape;
  }
}

bool CCourse::SelectTool(int32_t commandId) {
  BeginEdit(kNoPendingEdit);
  toolType = FindShapeTypeByCommand(commandId);
  if (toolType == nullptr) return false;
  DeleteShapeDlg(toolDialog);
  toolDialog = toolType->CreateDialog(this, commandId);
  // Without the dialogs layer there is no dialog to show; the tool places
  // shapes with their own defaults.
  if (toolDialog == nullptr || !toolType->GetEditOnCreate()) return true;
  const bool accepted = RunShapeDlg(*toolDialog) == 1;
  if (accepted && ShapeDlgNeedsPlacement(*toolDialog)) return true;
  if (accepted) {
    StartNewShape(0, 0);
    FinishNewShape(0, 0);
  }
  DeleteShapeDlg(toolDialog);
  toolDialog = nullptr;
  toolType = nullptr;
  return false;
}

void CCourse::StartNewShape(int32_t x, int32_t y) {
  if (toolType == nullptr) return;
  CShape* shape = toolType->NewShape(this, CPlacement(x, y, CAngle()), toolDialog);
  InsertShape(shape);
  shape->UpdateBounds();
  newShape = shape;
  currentShape = shape;
  RemoveShapesOutside(true);
  currentShape = nullptr;
  UpdateCoordLabels();
}

void CCourse::DragNewShape(int32_t x, int32_t y) {
  if (newShape == nullptr) return;
  newShape->TrackCreate(x, y);
  newShape->UpdateBounds();
  UpdateCoordLabels();
}

void CCourse::FinishNewShape(int32_t x, int32_t y) {
  if (newShape == nullptr) return;
  CShape* shape = newShape;
  shape->TrackCreate(x, y);
  shape->EndCreate();
  shape->SetSelected(true);
  shape->UpdateBounds();
  newShape = nullptr;
  RemoveShapesIf(&CShape::OnShapesAdded);
  UpdateCoordLabels();
}

bool CCourse::EditSelectedShape() {
  BeginEdit(kNoPendingEdit);
  CShape* shape = nullptr;
  for (CShape* candidate : shapes) {
    if (!candidate->selected) continue;
    shape = candidate;
    break;
  }
  if (shape == nullptr || shape->type == nullptr) return false;
  CShapeDlg* dialog = shape->type->CreateDialog(this, kEditShapeCommand);
  if (dialog == nullptr) return false;
  shape->LoadDialog(*dialog);
  bool changed = false;
  if (RunShapeDlg(*dialog) == 1) {
    shape->StoreDialog(*dialog);
    shape->UpdateBounds();
    NotifyAll(shapes, &CShape::OnShapeEdited);
    UpdateCoordLabels();
    changed = true;
  }
  // The next shape of the armed tool takes the values confirmed here; a
  // cancelled edit leaves the tool as it was, whatever the user had changed
  // in the dialog (the kind of a jump among them).
  if (changed && toolType == shape->type && toolDialog != nullptr) {
    DeleteShapeDlg(toolDialog);
    toolDialog = dialog;
  } else {
    DeleteShapeDlg(dialog);
  }
  return changed;
}

void CCourse::MoveSelection(int32_t dx, int32_t dy) {
  BeginEdit(kPendingMove);
  for (CShape* shape : Snapshot(shapes)) {
    if (!shape->MovesWithSelection()) continue;
    const CPlacement& at = shape->placement;
    shape->SetPlacement(CPlacement(at.x + dx, at.y + dy, at.angle));
  }
  RemoveShapesIf(&CShape::OnSelectionMoved);
  UpdateCoordLabels();
}

void CCourse::RotateSelection(const CAngle& step) {
  if (pendingEdit != kPendingRotate) {
    // Each step turns from where the rotation began, so rounding never adds up.
    for (CShape* shape : shapes)
      if (shape->RotatesWithSelection()) shape->savedPlacement = shape->placement;
    rotationCentre = GetSelectionCentre();
    rotationAngle = CAngle();
  }
  BeginEdit(kPendingRotate);
  rotationAngle.Set(rotationAngle.degrees + step.degrees);
  for (CShape* shape : Snapshot(shapes)) {
    if (!shape->RotatesWithSelection()) continue;
    const CPlacement& saved = shape->savedPlacement;
    const CPoint turned =
        rotationAngle.Rotate(saved.x - rotationCentre.x, saved.y - rotationCentre.y, 1);
    CAngle angle;
    angle.Set(rotationAngle.degrees + saved.angle.degrees);
    shape->SetPlacement(CPlacement(rotationCentre.x + turned.x, rotationCentre.y + turned.y, angle));
  }
  RemoveShapesIf(&CShape::OnSelectionRotated);
  UpdateCoordLabels();
}

void CCourse::DragHandle(int32_t dx, int32_t dy) {
  BeginEdit(kPendingHandleDrag);
  dragOffset = dragOffset + CPoint(dx, dy);
  if (currentShape != nullptr && currentHandle >= 0) {
    currentHandle = currentShape->MoveHandle(currentHandle, dragOffset.x, dragOffset.y);
    currentShape->UpdateBounds();
  }
  NotifyAll(shapes, &CShape::OnHandleMoved);
  UpdateCoordLabels();
}

void CCourse::Flip(bool horizontal) {
  BeginEdit(kNoPendingEdit);
  CRect selection;
  CPoint centre;
  int32_t counted = 0;
  bool countedInWhole = false;
  bool unselectedInWhole = false;
  for (CShape* shape : shapes) {
    if (shape->selected && shape->TakesPartInFlip(true)) {
      selection.Union(selection, shape->bounds);
      centre = counted == 0 ? shape->GetAnchor() : GetBoundsCentre(selection);
      ++counted;
      if (shape->TakesPartInFlip(false)) countedInWhole = true;
    } else if (!shape->selected && shape->TakesPartInFlip(false)) {
      unselectedInWhole = true;
    }
  }
  // A selection that holds everything a whole-course flip would move flips
  // the whole course, about its centre.
  flipSelectionOnly = counted > 0 && (unselectedInWhole || !countedInWhole);
  if (!flipSelectionOnly) centre = CPoint(CourseWidth / 2, CourseHeight / 2);

  for (CShape* shape : Snapshot(shapes)) {
    if (!shape->TakesPartInFlip(flipSelectionOnly)) continue;
    shape->Mirror();
    CPlacement flipped = shape->placement;
    if (horizontal) {
      flipped.x = 2 * centre.x - flipped.x;
      flipped.angle.Set(-flipped.angle.degrees);
    } else {
      flipped.y = 2 * centre.y - flipped.y;
      flipped.angle.Set(180 - flipped.angle.degrees);
    }
    shape->SetPlacement(flipped);
    shape->UpdateBounds();
  }
  RemoveShapesIf(&CShape::OnFlipped);
  UpdateCoordLabels();
}

void CCourse::ReverseDirection() {
  BeginEdit(kNoPendingEdit);
  for (CObsNumSequence* sequence : numberSequences) sequence->Reverse();
  for (CShape* shape : Snapshot(shapes)) shape->Reverse();
  RemoveShapesIf(&CShape::OnCourseReversed);
  UpdateCoordLabels();
}

void CCourse::RepositionShapesAfterResize(int32_t oldWidth, int32_t oldHeight, bool selectedOnly,
                                          bool& outAbove, bool& outBelow, bool& outLeft,
                                          bool& outRight) {
  outAbove = outBelow = outLeft = outRight = false;
  for (CShape* shape : Snapshot(shapes)) {
    if (selectedOnly && !shape->selected) continue;
    const CPoint centre = GetBoundsCentre(shape->bounds);
    const bool above = centre.y < 0;
    const bool below = centre.y > oldHeight;
    const bool left = centre.x < 0;
    const bool right = centre.x > oldWidth;
    outAbove = outAbove || above;
    outBelow = outBelow || below;
    outLeft = outLeft || left;
    outRight = outRight || right;
    if (!above && !below && !left && !right) continue;
    const CPlacement& at = shape->placement;
    shape->SetPlacement(CPlacement(at.x + ThirdsShift(centre.x, oldWidth, CourseWidth),
                                   at.y + ThirdsShift(centre.y, oldHeight, CourseHeight),
                                   at.angle));
  }
}

void CCourse::DeleteSelection() {
  BeginEdit(kNoPendingEdit);
  RemoveShapesIf(&CShape::OnBeforeDelete);
  // Out of the set first, so that nothing the deletions set off walks a set
  // that still holds shapes being destroyed.
  // Erased where they are found: undo deletes every shape of the course.
  std::vector<CShape*> doomed;
  for (auto it = shapes.begin(); it != shapes.end();) {
    CShape* shape = *it;
    if (!shape->selected) {
      ++it;
      continue;
    }
    doomed.push_back(shape);
    it = shapes.erase(it);
    if (currentShape == shape) currentShape = nullptr;
    if (newShape == shape) newShape = nullptr;
  }
  // A sequence that loses all its numbers lets them go at once: one by one,
  // each would renumber and measure all that remain.
  std::map<CObsNumSequence*, size_t> leaving;
  for (CShape* shape : doomed) {
    auto* number = dynamic_cast<CObsNum*>(shape);
    if (number != nullptr && number->sequence != nullptr) ++leaving[number->sequence];
  }
  for (const auto& [sequence, count] : leaving)
    if (count == sequence->numbers.size()) sequence->RemoveAll();
  for (CShape* shape : doomed) delete shape;
  RemoveShapesIf(&CShape::OnAfterDelete);
  UpdateCoordLabels();
}

void CCourse::RemoveShapesOutside(bool spareCurrentShape) {
  const CRect area = GetCourseExtent(true, false);
  bool anyOutside = false;
  for (CShape* shape : shapes) {
    const CPoint centre = GetBoundsCentre(shape->bounds);
    const bool keep =
        area.Contains(centre.x, centre.y) || (spareCurrentShape && shape == currentShape);
    if (shape->selected == keep) shape->SetSelected(!keep);
    anyOutside = anyOutside || !keep;
  }
  if (anyOutside) DeleteSelection();
  BeginEdit(kNoPendingEdit);
}

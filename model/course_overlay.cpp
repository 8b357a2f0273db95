#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "model/course_serial.h"
#include "model/shape.h"

namespace {

constexpr int32_t kLineCategory = 2;
constexpr int32_t kObstacleCategory = 3;
constexpr int32_t kContactCategory = 4;
constexpr int32_t kNumberCategory = 6;

// An overlay read from a file may hold other kinds as well; they go with the
// obstacles, so that keeping nothing always empties the overlay.
bool IsKept(int32_t category, bool keepObstacles, bool keepNumbers, bool keepLines) {
  if (category == kNumberCategory) return keepNumbers;
  if (category == kLineCategory) return keepLines;
  return keepObstacles;
}

}  // namespace

void CCourse::SetDiffOverlay(CCourse& other, bool withNumbers, bool withLines) {
  // A pending move or rotation is a step of its own, not part of this one.
  BeginEdit(kNoPendingEdit);
  for (CShape* shape : overlayShapes) delete shape;
  overlayShapes.clear();
  for (CShape* shape : other.shapes) {
    const int32_t category = shape->GetCategory();
    const bool copied = category == kObstacleCategory || category == kContactCategory ||
                        (withNumbers && category == kNumberCategory) ||
                        (withLines && category == kLineCategory);
    if (!copied) continue;
    // Through the serial form, exactly as a file would bring it back.
    COutSerial out(64);
    out.SetVersion(kCourseFormatVersion);
    out.SetRevision(kCourseFormatRevision);
    WriteShapeRecord(out, shape);
    CInSerial in(out.GetData());
    in.SetVersion(kCourseFormatVersion);
    in.SetRevision(kCourseFormatRevision);
    int32_t typeId = 0;
    in.SerializeShort(&typeId);
    CShape* copy = ReadShapeRecord(typeId, in, true);
    if (copy == nullptr) continue;
    overlayShapes.insert(copy);
    copy->UpdateBounds();
  }
  UpdateAllShapeBounds();
  UpdateCoordLabels();
}

void CCourse::PruneDiffOverlay(bool keepObstacles, bool keepNumbers, bool keepLines) {
  BeginEdit(kNoPendingEdit);
  std::vector<CShape*> pruned;
  for (CShape* shape : overlayShapes)
    if (!IsKept(shape->GetCategory(), keepObstacles, keepNumbers, keepLines))
      pruned.push_back(shape);
  for (CShape* shape : pruned) {
    overlayShapes.erase(shape);
    delete shape;
  }
  UpdateAllShapeBounds();
  UpdateCoordLabels();
}

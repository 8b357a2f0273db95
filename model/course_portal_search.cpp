// Placeholder until this part of the course is built.
#include "model/course.h"
#include "model/shape.h"

CPortal* CCourse::FindNearestPortal(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  return nullptr;
}
CPortal* CShape::FindEntryPortal() { return nullptr; }

// Placeholder until this part of the course is built.
#include "model/course.h"

void CCourse::RemoveShapesIf(ShapeNotification) {}
void CCourse::RepositionShapesAfterResize(int32_t, int32_t, bool, bool& outAbove, bool& outBelow,
                                          bool& outLeft, bool& outRight) {
  outAbove = outBelow = outLeft = outRight = false;
}
void CCourse::RemoveShapesOutside(bool) {}
void CCourse::SelectAll() {}
void CCourse::DeleteSelection() {}
void CCourse::RepaintCourse() {}
int32_t CCourse::CountSelected() const { return 0; }

// Placeholder until this part of the course is built.
#include "model/course.h"

void CCourse::UpdateCoordLabels() {}
void CCourse::DeleteCoordLabels() {}

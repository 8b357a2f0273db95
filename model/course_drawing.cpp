// Placeholder until this part of the course is built.
#include "model/course.h"

CRect CCourse::GetCourseExtent(bool, bool) { return CRect(0, 0, CourseWidth, CourseHeight); }

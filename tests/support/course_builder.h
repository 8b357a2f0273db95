#pragma once
// Courses with real equipment for the tests of the shell and the dialogs:
// placed as the placing tool leaves them, and their course text.
#include <algorithm>
#include <sstream>
#include <string>

#include "model/course.h"
#include "model/editable_jump.h"
#include "model/obs_num.h"
#include "model/obs_num_style.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

namespace course_window_test {

constexpr int32_t kAkc = 1;
constexpr int32_t kUkc = 5;
constexpr int32_t kJumpKinds[5] = {200, 260, 150, 20, 160};

// As the placing tool leaves a shape: made by its kind, created in place,
// measured.
inline CShape* Place(CCourse& course, int32_t typeId, int32_t x, int32_t y, int32_t degrees = 0) {
  CShapeType* type = FindShapeTypeById(typeId);
  if (type == nullptr) return nullptr;
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = type->NewShape(&course, CPlacement(x, y, angle), nullptr);
  if (auto* jump = dynamic_cast<CEditableJump*>(shape))
    jump->postWidth = jump->GetJumpType()->GetDefaultPostWidth(*course.specList);
  shape->TrackCreate(x, y);
  shape->EndCreate();
  course.InsertShape(shape);
  shape->UpdateBounds();
  return shape;
}

inline void Number(CCourse& course, const std::wstring& label, int32_t x, int32_t y) {
  auto* number = static_cast<CObsNum*>(Place(course, CObsNum::kTypeId, x, y));
  number->style = &GetObsNumStyle(course.specList->GetDefaultObsNumStyle());
  number->label = label;
  number->JoinSequence(true);
}

// A course of a rule set and size with borders, holding count jumps of
// several kinds in rows, each numbered.
inline void FillCourse(CCourse& course, int32_t specId, int32_t width, int32_t height, int32_t count) {
  course.SetSpecList(specId);
  course.SetCourseSize(width, height);
  course.SetTopBorder(600);
  course.SetBottomBorder(600);
  course.SetLeftBorder(600);
  course.SetRightBorder(600);
  course.SetShowBorders(true);
  const int32_t perRow = 10;
  const int32_t rows = (count + perRow - 1) / perRow;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = 900 + (width - 1800) * (i % perRow) / perRow;
    const int32_t y = 1200 + (height - 2400) * (i / perRow) / std::max(rows, 1);
    Place(course, kJumpKinds[i % 5], x, y, (i % 4) * 30);
    Number(course, std::to_wstring(i + 1), x, y - 500);
  }
  course.RemoveShapesIf(&CShape::OnShapesAdded);
  course.ResetChangeCount(true);
}

inline std::string CourseText(CCourse& course, bool selectionOnly = false) {
  std::ostringstream text;
  course.WriteCourseText(text, selectionOnly);
  return text.str();
}

}  // namespace course_window_test

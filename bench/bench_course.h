#pragma once
// Courses of real shapes for the benchmarks, made through the shape-kind
// registry as the placing tool makes them.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "core/geometry.h"
#include "model/course.h"
#include "model/obs_num.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace bench {

// The ten editable jump kinds.
constexpr int32_t kJumpKinds[] = {200, 260, 150, 20, 160, 330, 210, 170, 40, 230};
// Tunnel, tire, weave poles, table, A-frame.
constexpr int32_t kOtherKinds[] = {340, 320, 370, 300, 10};

// A shape of the kind with its tool-less defaults, placed and measured.
inline CShape* PlaceShape(CCourse& course, int32_t typeId, int32_t x, int32_t y, int32_t degrees) {
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = FindShapeTypeById(typeId)->NewShape(&course, CPlacement(x, y, angle), nullptr);
  course.InsertShape(shape);
  shape->UpdateBounds();
  return shape;
}

// A number as its dialog hands it over: labelled, then in its sequence.
inline CObsNum* PlaceNumber(CCourse& course, const std::wstring& label, int32_t x, int32_t y) {
  auto* number = static_cast<CObsNum*>(
      FindShapeTypeById(CObsNum::kTypeId)->NewShape(&course, CPlacement(x, y, CAngle()), nullptr));
  number->label = label;
  course.InsertShape(number);
  number->JoinSequence(false);
  number->UpdateBounds();
  return number;
}

// The largest course, so that 5,000 shapes find room on a grid.
inline std::unique_ptr<CCourse> EmptyCourse() {
  auto course = std::make_unique<CCourse>(L"Bench", L"");
  course->CourseWidth = 30000;
  course->CourseHeight = 30000;
  return course;
}

// Where the i-th obstacle of a grid of 400-unit cells stands.
inline CPoint GridCell(int32_t i) { return CPoint(300 + i % 71 * 400, 300 + i / 71 * 400); }

// n shapes as a judge's course has them: of every five, two jumps of
// varying kinds, each with its number beside it, and one other obstacle,
// at seeded random places and angles. The numbers run 1, 2, 3... in one
// automatic sequence.
inline std::unique_ptr<CCourse> MixedCourse(int32_t n) {
  auto course = EmptyCourse();
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> place(600, 29400);
  std::uniform_int_distribution<int32_t> degrees(-179, 180);
  int32_t obstacles = 0;
  int32_t numbers = 0;
  CPoint last;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t slot = i % 5;
    if (slot == 1 || slot == 3) {
      PlaceNumber(*course, std::to_wstring(++numbers), last.x - 150, last.y - 150);
      continue;
    }
    const int32_t typeId = slot == 4 ? kOtherKinds[obstacles % 5] : kJumpKinds[obstacles % 10];
    last = CPoint(place(random), place(random));
    PlaceShape(*course, typeId, last.x, last.y, degrees(random));
    ++obstacles;
  }
  return course;
}

}  // namespace bench

// make_large_course FILE [SHAPES]: writes a course of SHAPES shapes (5,000
// unless given) with the program's own model code, for the tests that hold
// the real program against a large course. Every registered kind stands on
// a grid, turned, about a fifth of them numbered, and a dog path runs from
// the first obstacle through the first rows, drawn as the dog path tool
// draws it from a drag. The file is read back and must hold them all.
//   wine build/win32/tests/e2e/make_large_course.exe Z:\path\large.vuv
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "model/course.h"
#include "model/dog_path.h"
#include "model/handler_path.h"
#include "model/obs_num.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/e2e/course_files.h"

namespace {

constexpr int32_t kFoot = 120;
// 65 columns and up to 65 rows stay within the largest course a file holds,
// 30,000 units a side.
constexpr int32_t kSpacing = 460;
constexpr int32_t kColumns = 65;
constexpr int32_t kDogPathTool = 2458;
// One obstacle in this many gets a number beside it.
constexpr int32_t kNumberEvery = 4;
// Type ids are stored as shorts.
constexpr int32_t kLastTypeId = 32767;

// The kinds a grid cell can hold: every registered kind but those drawn
// with the mouse along a way (the paths) and the numbers, added apart.
std::vector<CShapeType*> GridKinds() {
  std::vector<CShapeType*> kinds;
  for (int32_t id = 0; id <= kLastTypeId; ++id) {
    CShapeType* type = FindShapeTypeById(id);
    if (type && id != CDogPath::kTypeId && id != CHumanPath::kTypeId && id != CObsNum::kTypeId)
      kinds.push_back(type);
  }
  return kinds;
}

CPoint Cell(int32_t index) {
  return CPoint(kSpacing / 2 + kSpacing * (index % kColumns), kSpacing / 2 + kSpacing * (index / kColumns));
}

void Add(CCourse& course, CShapeType& type, CPoint at, int32_t degrees) {
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = type.NewShape(&course, CPlacement(at.x, at.y, angle), nullptr);
  course.InsertShape(shape);
  shape->UpdateBounds();
}

void AddNumber(CCourse& course, int32_t label, CPoint at) {
  auto* number = static_cast<CObsNum*>(
      FindShapeTypeById(CObsNum::kTypeId)->NewShape(&course, CPlacement(at.x, at.y, CAngle()), nullptr));
  number->label = std::to_wstring(label);
  course.InsertShape(number);
  number->JoinSequence(false);
  number->UpdateBounds();
}

// The dog path tool dragged through the centres of the first cells, a
// mouse point every foot.
void AddDogPath(CCourse& course, int32_t cells) {
  if (!course.SelectTool(kDogPathTool)) return;
  CPoint last = Cell(0);
  course.StartNewShape(last.x, last.y);
  for (int32_t i = 1; i < cells; ++i) {
    const CPoint to = Cell(i);
    const int32_t steps = std::max(1, std::abs(to.x - last.x) + std::abs(to.y - last.y)) / kFoot + 1;
    for (int32_t step = 1; step <= steps; ++step)
      course.DragNewShape(last.x + (to.x - last.x) * step / steps, last.y + (to.y - last.y) * step / steps);
    last = to;
  }
  course.FinishNewShape(last.x, last.y);
  for (CShape* shape : course.shapes) shape->SetSelected(false);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_large_course FILE [SHAPES]\n");
    return 2;
  }
  const int32_t total = argc == 3 ? int32_t(std::wcstol(argv[2], nullptr, 10)) : 5000;
  // Obstacles and their numbers fill all but the one dog path.
  const int32_t obstacles = (total - 1) * kNumberEvery / (kNumberEvery + 1);
  const int32_t numbers = total - 1 - obstacles;
  if (obstacles < 2) {
    std::fprintf(stderr, "make_large_course: %d shapes are too few\n", total);
    return 2;
  }
  const int32_t rows = (obstacles + kColumns - 1) / kColumns;

  CCourse course(L"Large", L"");
  course.CourseWidth = kSpacing * kColumns;
  course.CourseHeight = kSpacing * rows;
  course.specList = &GetSpecList(1);
  const std::vector<CShapeType*> kinds = GridKinds();
  for (int32_t i = 0; i < obstacles; ++i) Add(course, *kinds[size_t(i) % kinds.size()], Cell(i), (i * 15) % 360);
  for (int32_t i = 0; i < numbers; ++i) {
    const CPoint at = Cell(i * kNumberEvery);
    AddNumber(course, i + 1, CPoint(at.x - kSpacing / 3, at.y - kSpacing / 3));
  }
  AddDogPath(course, std::min(obstacles, 2 * kColumns));
  course.ResetChangeCount(true);

  // Written first, so that a course that does not read back is there for a look.
  std::ostringstream out(std::ios::binary);
  course.WriteCourseText(out, false);
  const std::string text = out.str();
  if (!WriteText(argv[1], text)) {
    std::fprintf(stderr, "make_large_course: cannot write %ls\n", argv[1]);
    return 1;
  }
  const int read = ReadBack(text);
  if (read != int(course.shapes.size()) || read != total) {
    std::fprintf(stderr, "make_large_course: made %d shapes, reads back %d, not %d\n",
                 int(course.shapes.size()), read, total);
    return 1;
  }
  std::printf("%d shapes, %d kinds, %d numbers, course %d by %d\n", read, int(kinds.size()), numbers,
              course.CourseWidth, course.CourseHeight);
  return 0;
}

// A full drawing pass of a course with N shapes (borders, grid with edge
// numbers, UKC footer, shapes) through our bounds surface, against the
// floor of the same work: the shapes' own bounds measured one by one and
// united, without the course layers. Pairs are named
// draw_course_N/ours and draw_course_N/peer (see scripts/bench).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "core/bounds_graphics.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/spec_list.h"

namespace {

// An outline with a few sides and a label, like a small obstacle.
class CBenchShape final : public CShape {
 public:
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginPath(true, true);
    graphics.AddRectangle(CRect(-240, -60, 240, 60));
    graphics.EndPath();
    graphics.BeginStrokePath();
    graphics.MoveTo(-240, 0);
    graphics.CurveTo(-100, -200, 100, -200, 240, 0);
    graphics.EndPath();
    graphics.DrawText(L"12", 0, 120);
  }
};

std::unique_ptr<CCourse> MakeCourse(int n) {
  auto course = std::make_unique<CCourse>(L"Bench", L"");
  course->CourseWidth = 14400;
  course->CourseHeight = 12000;
  course->TopBorder = course->BottomBorder = course->LeftBorder = course->RightBorder = 600;
  course->specList = &GetSpecList(5);
  course->UKCClass = 1;
  course->ShowUKCFooter = true;
  course->ShowBorders = true;
  course->ShowObsCoords = false;
  course->Background = 3;
  course->UsGridSpacing = 10;
  course->MetricGridSpacing = 3;
  course->DisplayOriginX = 0;
  course->DisplayOriginY = 0;
  course->Metric = false;
  std::mt19937 random(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int i = 0; i < n; ++i) {
    CShape* shape = new CBenchShape;
    CAngle angle;
    angle.Set(pick(-179, 180));
    shape->Setup(course.get(), nullptr, CPlacement(pick(300, 14100), pick(300, 11700), angle),
                 kOrdinary);
    course->InsertShape(shape);
    shape->UpdateBounds();
  }
  return course;
}

void DrawCourse(benchmark::State& state, int n) {
  const std::unique_ptr<CCourse> course = MakeCourse(n);
  for (auto _ : state) {
    CBoundsGraphics graphics;
    course->Draw(graphics, false, false, true);
    benchmark::DoNotOptimize(graphics.extent);
  }
}

void MeasureShapes(benchmark::State& state, int n) {
  const std::unique_ptr<CCourse> course = MakeCourse(n);
  for (auto _ : state) {
    CRect all;
    for (CShape* shape : course->shapes) {
      CBoundsGraphics graphics;
      shape->PrepareGraphics(graphics);
      shape->Draw(graphics);
      all.Union(all, graphics.extent);
    }
    benchmark::DoNotOptimize(all);
  }
}

const int kRegistered = [] {
  for (int n : {10, 100, 1000, 5000}) {
    const std::string name = "draw_course_" + std::to_string(n);
    benchmark::RegisterBenchmark((name + "/ours").c_str(), DrawCourse, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), MeasureShapes, n)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}();

}  // namespace

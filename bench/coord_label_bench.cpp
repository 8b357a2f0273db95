// Placing the coordinate labels of N stored points on a course of real
// obstacles, the points crowded around a few obstacles as a set-up view
// keeps them, against the floor of that work: measuring every label's
// text once, which every placement starts with. Pairs are named
// coord_labels_N/ours and coord_labels_N/peer (see scripts/bench).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_course.h"
#include "core/bounds_graphics.h"
#include "model/coord_label.h"
#include "model/course.h"

namespace {

constexpr int32_t kSingleJump = 260;

std::unique_ptr<CCourse> MakeCourse(int32_t n) {
  auto course = bench::EmptyCourse();
  course->ShowObsCoords = true;
  for (int32_t i = 0; i < 20; ++i) {
    const CPoint at = bench::GridCell(i * 7);
    bench::PlaceShape(*course, kSingleJump, at.x, at.y, 0);
  }
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> near(-1500, 1500);
  for (int32_t i = 0; i < n; ++i) {
    const CPoint at = bench::GridCell(i % 20 * 7);
    course->coordPoints.emplace_back(at.x + near(random), at.y + near(random));
  }
  return course;
}

void Place_Ours(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  // Each pass places them all anew, whatever the last pass left.
  for (auto _ : state) course->UpdateCoordLabels();
}

void Place_Peer(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  for (auto _ : state) {
    int32_t width = 0;
    for (const CPoint& p : course->coordPoints) {
      CCoordLabel label(p.x, p.y);
      CBoundsGraphics measure;
      label.DrawText(measure, *course);
      width = std::max(width, measure.extent.right - measure.extent.left);
    }
    benchmark::DoNotOptimize(width);
  }
}

const int kRegistered = [] {
  for (int32_t n : {10, 100, 1000}) {
    const std::string name = "coord_labels_" + std::to_string(n);
    benchmark::RegisterBenchmark((name + "/ours").c_str(), Place_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), Place_Peer, n)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}();

}  // namespace

// The nearest-opening search a freehand path makes for every mouse move
// (any portal within 180, judged along the move's direction) on a course of
// 1,000 jumps of every editable kind, against the reference answer: a
// brute-force scan of every portal of every shape for the nearest one in
// reach, without pruning by bounds or any tie rule. The pair is named
// portal_search_1000/ours and portal_search_1000/peer (see scripts/bench).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_course.h"
#include "model/course.h"
#include "model/portal.h"
#include "model/shape.h"

namespace {

constexpr int32_t kJumps = 1000;
constexpr int32_t kReach = 180;
constexpr int32_t kPerRow = 33;
constexpr int32_t kSpacing = 900;

std::unique_ptr<CCourse> MakeJumpCourse() {
  auto course = bench::EmptyCourse();
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> degrees(-179, 180);
  for (int32_t i = 0; i < kJumps; ++i)
    bench::PlaceShape(*course, bench::kJumpKinds[i % 10], 450 + i % kPerRow * kSpacing,
                      450 + i / kPerRow * kSpacing, degrees(random));
  return course;
}

// The mouse runs along the rows of jumps, back and forth, 40 units a move,
// with a little jitter across, so that most moves pass close to openings.
struct CMove {
  int32_t x, y, dx, dy;
};

std::vector<CMove> MakeMoves() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> jitter(-60, 60);
  std::vector<CMove> moves;
  const int32_t rows = (kJumps + kPerRow - 1) / kPerRow;
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t direction = row % 2 == 0 ? 40 : -40;
    const int32_t y = 450 + row * kSpacing;
    for (int32_t step = 0; step < kPerRow * kSpacing / 40; ++step) {
      const int32_t x = direction > 0 ? step * 40 : kPerRow * kSpacing - step * 40;
      moves.push_back({x, y + jitter(random), direction, 0});
    }
  }
  return moves;
}

CPortal* Nearest(CCourse& course, const CMove& m) {
  return course.FindNearestPortal(m.x, m.y, kAnyPortal, 2, kReach, m.dx, m.dy);
}

CPortal* BruteForce(CCourse& course, const CMove& m) {
  CPortal* best = nullptr;
  int32_t nearest = kReach + 1;
  for (CShape* shape : course.shapes)
    for (CPortal* portal : shape->portals) {
      const int32_t distance = portal->DistanceTo(m.x, m.y);
      if (distance < nearest) {
        best = portal;
        nearest = distance;
      }
    }
  return best;
}

template <CPortal* (*Find)(CCourse&, const CMove&)>
void Search(benchmark::State& state) {
  const auto course = MakeJumpCourse();
  const std::vector<CMove> moves = MakeMoves();
  // Both sides must see an opening on the same moves, or they answer
  // different questions.
  for (const CMove& m : moves)
    if ((Nearest(*course, m) == nullptr) != (BruteForce(*course, m) == nullptr))
      state.SkipWithError("the searches disagree");
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Find(*course, moves[next]));
    next = (next + 1) % moves.size();
  }
}

BENCHMARK(Search<Nearest>)->Name("portal_search_1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Search<BruteForce>)->Name("portal_search_1000/peer")->Unit(benchmark::kMicrosecond);

}  // namespace

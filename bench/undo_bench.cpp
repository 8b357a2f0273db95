// On courses of real shapes: one edit with its undo step against raw zlib
// on the same serial bytes, the bytes an undo step keeps against a naive
// undo that stores every state whole at level 9, and one undo or redo
// against inflating the state it restores. Pairs are named NAME_N/ours and
// NAME_N/peer (see scripts/bench); the size pairs report the counter
// "bytes". The pairs NAME_5000_over_1000 set an undo or redo of 5,000
// shapes against one of 1,000.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_course.h"
#include "core/compression.h"
#include "model/course.h"
#include "model/shape.h"

namespace {

// A course of real shapes whose first shape is selected, the one a move
// takes, with the depth a course in a window has and its history started
// from its current state.
std::unique_ptr<CCourse> MakeCourse(int32_t n) {
  auto course = bench::MixedCourse(n);
  course->undoHistory.maxDepth = 5000;
  (*course->shapes.begin())->selected = true;
  course->ResetChangeCount(true);
  return course;
}

void Edit_Ours(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  int32_t dx = 10;
  for (auto _ : state) {
    course->BeginEdit(kNoPendingEdit);
    course->MoveSelection(dx, 0);
    course->PushUndoStep(L"Move");
    dx = -dx;
  }
  state.counters["serial"] = double(course->Serialize(false).size());
}

void Edit_Peer(benchmark::State& state, int32_t n) {
  const std::string bytes = MakeCourse(n)->Serialize(false);
  std::vector<Bytef> dest(compressBound(uLong(bytes.size())));
  for (auto _ : state) {
    uLongf length = uLongf(dest.size());
    int status = compress2(dest.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                           uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(status);
  }
}

// The step a one-shape move leaves against the whole state compressed.
void StepBytes_Ours(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  size_t bytes = 0;
  for (auto _ : state) {
    course->MoveSelection(10, 0);
    course->BeginEdit(kNoPendingEdit);
    bytes = course->undoHistory.steps.back().data.size();
  }
  state.counters["bytes"] = double(bytes);
}

void StepBytes_Peer(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  size_t bytes = 0;
  for (auto _ : state) {
    course->MoveSelection(10, 0);
    std::string whole;
    CompressString(course->Serialize(false), whole, true, std::string());
    bytes = whole.size();
  }
  state.counters["bytes"] = double(bytes);
}

// One step back and one forward on a course with one move in its history;
// each pass undoes (or redoes) once and puts the course back untimed.
void Undo_Ours(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  course->MoveSelection(10, 0);
  course->PushUndoStep(L"Move");
  for (auto _ : state) {
    course->Undo();
    state.PauseTiming();
    course->Redo();
    state.ResumeTiming();
  }
  if (int32_t(course->shapes.size()) != n) state.SkipWithError("shapes lost");
}

void Redo_Ours(benchmark::State& state, int32_t n) {
  auto course = MakeCourse(n);
  course->MoveSelection(10, 0);
  course->PushUndoStep(L"Move");
  for (auto _ : state) {
    state.PauseTiming();
    course->Undo();
    state.ResumeTiming();
    course->Redo();
  }
  if (int32_t(course->shapes.size()) != n) state.SkipWithError("shapes lost");
}

// The least a step back or forward does: inflate the state it restores.
void Restore_Peer(benchmark::State& state, int32_t n) {
  const std::string bytes = MakeCourse(n)->Serialize(false);
  std::vector<Bytef> packed(compressBound(uLong(bytes.size())));
  uLongf packedLength = uLongf(packed.size());
  compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(bytes.data()),
            uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
  std::vector<Bytef> restored(bytes.size());
  for (auto _ : state) {
    uLongf length = uLongf(restored.size());
    int status = uncompress(restored.data(), &length, packed.data(), packedLength);
    benchmark::DoNotOptimize(status);
  }
}

bool RegisterAll() {
  for (int32_t n : {10, 100, 1000, 5000}) {
    const std::string size = std::to_string(n);
    benchmark::RegisterBenchmark(("undo_edit_" + size + "/ours").c_str(), Edit_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_edit_" + size + "/peer").c_str(), Edit_Peer, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_step_bytes_" + size + "/ours").c_str(), StepBytes_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_step_bytes_" + size + "/peer").c_str(), StepBytes_Peer, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_undo_" + size + "/ours").c_str(), Undo_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_undo_" + size + "/peer").c_str(), Restore_Peer, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_redo_" + size + "/ours").c_str(), Redo_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("undo_redo_" + size + "/peer").c_str(), Restore_Peer, n)
        ->Unit(benchmark::kMicrosecond);
  }
  // Growth as lines of their own: five times the shapes should take about
  // five times as long.
  benchmark::RegisterBenchmark("undo_undo_5000_over_1000/ours", Undo_Ours, 5000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("undo_undo_5000_over_1000/peer", Undo_Ours, 1000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("undo_redo_5000_over_1000/ours", Redo_Ours, 5000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("undo_redo_5000_over_1000/peer", Redo_Ours, 1000)
      ->Unit(benchmark::kMicrosecond);
  return true;
}

const bool registered = RegisterAll();

}  // namespace

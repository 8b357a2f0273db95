// One edit with its undo step against raw zlib on the same serial bytes,
// and the bytes an undo step keeps against a naive undo that stores every
// state whole at level 9. Pairs are named NAME_N/ours and NAME_N/peer (see
// scripts/bench); the size pairs report the counter "bytes".
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/compression.h"
#include "core/graphics.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kBenchTypeId = 401;

// An obstacle-like shape with a few own fields, so states look like a
// course's: mostly placements and small numbers.
class CBenchShape final : public CShape {
 public:
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginPath(true, true);
    graphics.AddRectangle(CRect(-width, -60, width, 60));
    graphics.EndPath();
  }
  void Serialize(CSerial& serial) override {
    serial.SerializeShort(&width);
    serial.SerializeShort(&height);
    serial.SerializeBool(&wings);
  }

  int32_t width = 600;
  int32_t height = 300;
  bool wings = true;
};

class CBenchShapeType final : public CShapeType {
 public:
  CBenchShapeType() : CShapeType(kBenchTypeId, 2506, 2506) {}
  CShape* CreateShape() override { return new CBenchShape; }
};

CShapeType& BenchType() {
  static CBenchShapeType type;
  return type;
}

// n shapes in a grid over the course with varied angles and sizes; the
// first one is selected, the one a move takes.
std::unique_ptr<CCourse> MakeCourse(int32_t n) {
  auto course = std::make_unique<CCourse>(L"Bench", L"");
  course->CourseWidth = 30000;
  course->CourseHeight = 30000;
  course->undoHistory.maxDepth = 5000;
  for (int32_t i = 0; i < n; ++i) {
    auto* shape = static_cast<CBenchShape*>(BenchType().CreateShape());
    CAngle angle;
    angle.Set(i * 37 % 360);
    shape->Setup(course.get(), &BenchType(), CPlacement(300 + i % 71 * 400, 300 + i / 71 * 400, angle),
                 kOrdinary);
    shape->width = 300 + i * 13 % 500;
    shape->selected = i == 0;
    course->InsertShape(shape);
    shape->UpdateBounds();
  }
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
  }
  return true;
}

const bool registered = RegisterAll();

}  // namespace

// The numbering engine on a course of N jumps numbered 1..N in one automatic
// sequence, each number beside its jump: a number added at the front, the
// front number removed, and the course's order reversed. Each changes every
// label, so the peer is the floor of that work: a plain ordered set of the
// label texts, rebuilt with every label formatted anew, without shapes to
// measure, restack or move. Pairs are named numbering_OP_N/ours and
// numbering_OP_N/peer (see scripts/bench); the growth shows across N.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "bench/bench_course.h"
#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"

namespace {

constexpr int32_t kSingleJump = 260;

struct CNumberedCourse {
  std::unique_ptr<CCourse> course = bench::EmptyCourse();
  CObsNumSequence* sequence = nullptr;
};

// Numbers beside the jumps' openings, so that reversing moves them across.
CNumberedCourse MakeNumberedCourse(int32_t n) {
  CNumberedCourse numbered;
  CCourse& course = *numbered.course;
  for (int32_t i = 0; i < n; ++i) {
    const CPoint at = bench::GridCell(i);
    bench::PlaceShape(course, kSingleJump, at.x, at.y, 0);
    numbered.sequence =
        bench::PlaceNumber(course, std::to_wstring(i + 1), at.x + 150, at.y - 150)->sequence;
  }
  return numbered;
}

CObsNum* AddFront(CCourse& course) {
  const CPoint first = bench::GridCell(0);
  return bench::PlaceNumber(course, L"1", first.x - 150, first.y - 150);
}

void RemoveNumber(CCourse& course, CObsNum* number) {
  course.EraseShape(number);
  delete number;
}

void AddFront_Ours(benchmark::State& state, int32_t n) {
  CNumberedCourse numbered = MakeNumberedCourse(n);
  for (auto _ : state) {
    CObsNum* added = AddFront(*numbered.course);
    state.PauseTiming();
    RemoveNumber(*numbered.course, added);
    state.ResumeTiming();
  }
  if (numbered.sequence->numbers.size() != size_t(n)) state.SkipWithError("numbers lost");
}

void RemoveFront_Ours(benchmark::State& state, int32_t n) {
  CNumberedCourse numbered = MakeNumberedCourse(n);
  for (auto _ : state) {
    RemoveNumber(*numbered.course, *numbered.sequence->numbers.begin());
    state.PauseTiming();
    AddFront(*numbered.course);
    state.ResumeTiming();
  }
  if (numbered.sequence->numbers.size() != size_t(n)) state.SkipWithError("numbers lost");
}

// Twice reversed is the course as it was, so every pass does the same work.
void Reverse_Ours(benchmark::State& state, int32_t n) {
  CNumberedCourse numbered = MakeNumberedCourse(n);
  CObsNum* first = *numbered.sequence->numbers.begin();
  for (auto _ : state) numbered.sequence->Reverse();
  const std::wstring expected = state.iterations() % 2 == 0 ? L"1" : std::to_wstring(n);
  if (first->label != expected) state.SkipWithError("not reversed");
}

// The peer's labels: value and text, ordered by value.
using CLabelSet = std::set<std::pair<int32_t, std::wstring>>;

CLabelSet MakeLabels(int32_t n) {
  CLabelSet labels;
  for (int32_t i = 0; i < n; ++i) labels.emplace_hint(labels.end(), i, std::to_wstring(i + 1));
  return labels;
}

// Every label from first on, its value mapped and its text formatted anew.
template <typename Map>
CLabelSet Relabel(CLabelSet::const_iterator first, CLabelSet::const_iterator last, Map map) {
  CLabelSet labels;
  for (; first != last; ++first) {
    const int32_t value = map(first->first);
    labels.emplace_hint(labels.end(), value, std::to_wstring(value + 1));
  }
  return labels;
}

CLabelSet PeerAddFront(const CLabelSet& labels) {
  CLabelSet added = Relabel(labels.begin(), labels.end(), [](int32_t v) { return v + 1; });
  added.emplace_hint(added.begin(), 0, L"1");
  return added;
}

CLabelSet PeerRemoveFront(const CLabelSet& labels) {
  return Relabel(std::next(labels.begin()), labels.end(), [](int32_t v) { return v - 1; });
}

void AddFront_Peer(benchmark::State& state, int32_t n) {
  CLabelSet labels = MakeLabels(n);
  for (auto _ : state) {
    labels = PeerAddFront(labels);
    state.PauseTiming();
    labels = PeerRemoveFront(labels);
    state.ResumeTiming();
  }
}

void RemoveFront_Peer(benchmark::State& state, int32_t n) {
  CLabelSet labels = MakeLabels(n);
  for (auto _ : state) {
    labels = PeerRemoveFront(labels);
    state.PauseTiming();
    labels = PeerAddFront(labels);
    state.ResumeTiming();
  }
}

void Reverse_Peer(benchmark::State& state, int32_t n) {
  CLabelSet labels = MakeLabels(n);
  for (auto _ : state) {
    // Inserted from the old back, so each new label goes at the new end.
    CLabelSet reversed;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
      const int32_t value = n - 1 - it->first;
      reversed.emplace_hint(reversed.end(), value, std::to_wstring(value + 1));
    }
    labels = std::move(reversed);
  }
}

struct COperation {
  const char* name;
  void (*ours)(benchmark::State&, int32_t);
  void (*peer)(benchmark::State&, int32_t);
};

const int kRegistered = [] {
  const COperation operations[] = {{"add_front", AddFront_Ours, AddFront_Peer},
                                   {"remove_front", RemoveFront_Ours, RemoveFront_Peer},
                                   {"reverse", Reverse_Ours, Reverse_Peer}};
  for (int32_t n : {10, 100, 1000, 2000}) {
    for (const COperation& operation : operations) {
      const std::string name =
          std::string("numbering_") + operation.name + "_" + std::to_string(n);
      benchmark::RegisterBenchmark((name + "/ours").c_str(), operation.ours, n)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((name + "/peer").c_str(), operation.peer, n)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return 0;
}();

}  // namespace

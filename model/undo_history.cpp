#include "model/undo_history.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/compression.h"

namespace {

// Step names come from a handful of command texts, so each is kept once for
// the whole run and steps point at it.
const std::wstring* InternName(const std::wstring& name) {
  static std::set<std::wstring> names;
  return &*names.insert(name).first;
}

// zlib refers back at most this far, so a longer dictionary only costs time.
constexpr size_t kWindow = size_t(1) << 15;
// The lengths of the bytes a state shares with its neighbour at its start
// and at its end, 3 bytes each, big-endian.
constexpr size_t kLengths = 6;
// As the container's length field: states of 16 MiB or more are refused.
constexpr size_t kStateLimit = size_t(1) << 24;

void PutLengths(std::string& out, size_t head, size_t tail) {
  for (const size_t n : {head, tail}) {
    out.push_back(char(n >> 16));
    out.push_back(char(n >> 8));
    out.push_back(char(n));
  }
}

size_t GetLength(const std::string& in, size_t at) {
  const auto byte = [&](size_t i) { return size_t(static_cast<unsigned char>(in[at + i])); };
  return byte(0) << 16 | byte(1) << 8 | byte(2);
}

// The neighbour's bytes just before the end of what differs, where the
// changed bytes most likely find their matches.
std::string Dictionary(const std::string& neighbour, size_t changedEnd) {
  const size_t begin = changedEnd > kWindow ? changedEnd - kWindow : 0;
  return neighbour.substr(begin, changedEnd - begin);
}

}  // namespace

CUndoStep::CUndoStep(const std::wstring& name_) : name(InternName(name_)) {}

// Only what lies between the shared start and the shared end is compressed:
// the dictionary reaches 32 KB back, so a whole large state against its
// neighbour would find no match for most of its bytes and cost as much as
// compressing it alone, at every edit. The lengths go into the stream too,
// so that its checksum covers the copy the restore reads first.
bool CUndoStep::Store(const std::string& state, const std::string& dictionary) {
  if (state.size() >= kStateLimit || dictionary.size() >= kStateLimit) return false;
  const size_t shortest = std::min(state.size(), dictionary.size());
  const auto differing =
      std::mismatch(state.begin(), state.begin() + std::ptrdiff_t(shortest), dictionary.begin());
  const size_t head = size_t(differing.first - state.begin());
  const auto differingAtEnd = std::mismatch(
      state.rbegin(), state.rbegin() + std::ptrdiff_t(shortest - head), dictionary.rbegin());
  const size_t tail = size_t(differingAtEnd.first - state.rbegin());

  std::string changed = state.substr(head, state.size() - head - tail);
  PutLengths(changed, head, tail);
  std::string packed;
  if (!CompressString(changed, packed, false, Dictionary(dictionary, dictionary.size() - tail)))
    return false;
  PutLengths(packed, head, tail);
  data.swap(packed);
  return true;
}

bool CUndoStep::Restore(const std::string& dictionary, std::string& state) const {
  if (data.size() < kLengths) return false;
  const std::string lengths = data.substr(data.size() - kLengths);
  const size_t head = GetLength(lengths, 0);
  const size_t tail = GetLength(lengths, 3);
  if (head + tail > dictionary.size()) return false;
  std::string changed;
  if (!UncompressString(data.substr(0, data.size() - kLengths), changed,
                        Dictionary(dictionary, dictionary.size() - tail)) ||
      changed.size() < kLengths || changed.compare(changed.size() - kLengths, kLengths, lengths) != 0)
    return false;
  changed.resize(changed.size() - kLengths);
  std::string restored;
  restored.reserve(head + changed.size() + tail);
  restored.append(dictionary, 0, head).append(changed).append(dictionary,
                                                             dictionary.size() - tail, tail);
  state.swap(restored);
  return true;
}

const std::wstring& CUndoStep::GetName() const { return *name; }

void CUndoHistory::Reset(const std::string& state) {
  steps.clear();
  position = 0;
  current = state;
}

void CUndoHistory::Push(const std::string& newState, const std::wstring& name) {
  while (static_cast<int32_t>(steps.size()) > position) steps.pop_back();
  while (maxDepth < static_cast<int32_t>(steps.size()) + 1 && !steps.empty()) {
    steps.pop_front();
    --position;
  }
  if (maxDepth != 0) {
    CUndoStep step(name);
    if (step.Store(current, newState)) {
      steps.push_back(std::move(step));
      ++position;
    } else {
      // Every older step depends on the state being replaced; without this
      // one they could never be reached, so they go too.
      steps.clear();
      position = 0;
    }
  }
  current = newState;
}

bool CUndoHistory::Undo(std::string& state) {
  if (!CanUndo()) return false;
  CUndoStep& step = steps[position - 1];
  std::string previous;
  if (!step.Restore(current, previous) || !step.Store(current, previous)) return false;
  --position;
  current.swap(previous);
  state = current;
  return true;
}

bool CUndoHistory::Redo(std::string& state) {
  if (!CanRedo()) return false;
  CUndoStep& step = steps[position];
  std::string next;
  if (!step.Restore(current, next) || !step.Store(current, next)) return false;
  ++position;
  current.swap(next);
  state = current;
  return true;
}

bool CUndoHistory::CanUndo() const { return position > 0; }

bool CUndoHistory::CanRedo() const { return position < static_cast<int32_t>(steps.size()); }

std::wstring CUndoHistory::GetUndoName() const {
  return CanUndo() ? steps[position - 1].GetName() : std::wstring();
}

std::wstring CUndoHistory::GetRedoName() const {
  return CanRedo() ? steps[position].GetName() : std::wstring();
}

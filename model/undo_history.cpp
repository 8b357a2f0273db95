#include "model/undo_history.h"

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

}  // namespace

CUndoStep::CUndoStep(const std::wstring& name_) : name(InternName(name_)) {}

bool CUndoStep::Store(const std::string& state, const std::string& dictionary) {
  std::string packed;
  if (!CompressString(state, packed, false, dictionary)) return false;
  data.swap(packed);
  return true;
}

bool CUndoStep::Restore(const std::string& dictionary, std::string& state) const {
  return UncompressString(data, state, dictionary);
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

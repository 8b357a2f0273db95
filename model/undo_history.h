#pragma once
#include <cstdint>
#include <deque>
#include <string>

// One course state kept compressed against a neighbouring state, so a step
// costs about what changed. The data is a compressed container of the bytes
// between the start and the end the two share, followed by the shared
// start's and the shared end's lengths (3 bytes each, big-endian); the
// neighbour's bytes before its changed end are the preset dictionary. The
// lengths stand inside the container as well, where its checksum covers
// them.
class CUndoStep {
 public:
  explicit CUndoStep(const std::wstring& name_);

  // False, with the data left as it was, when the state cannot be compressed.
  bool Store(const std::string& state, const std::string& dictionary);
  // False when the stored data does not decompress against the dictionary.
  bool Restore(const std::string& dictionary, std::string& state) const;
  const std::wstring& GetName() const;

  std::string data;
  // Interned: equal names share one program-wide entry.
  const std::wstring* name;
};

// Whole serial course states, step by step. Steps below the position are
// undo steps (the older state against the newer), the others redo steps.
class CUndoHistory {
 public:
  CUndoHistory() = default;

  void Reset(const std::string& state);
  void Push(const std::string& newState, const std::wstring& name);
  // Callers check CanUndo or CanRedo first. Both leave the history as it was
  // and return false when the state cannot be restored.
  bool Undo(std::string& state);
  bool Redo(std::string& state);
  bool CanUndo() const;
  bool CanRedo() const;
  std::wstring GetUndoName() const;
  std::wstring GetRedoName() const;

  std::string current;
  int32_t position = 0;
  std::deque<CUndoStep> steps;
  int32_t maxDepth = 1;
};

#include "model/course.h"

#include <string>

#include "core/ui_text.h"
#include "model/shape.h"

namespace {

// Once the course has been undone past its saved state, that state can no
// longer come back through redo, so the count is pushed out of reach.
constexpr int32_t kUnreachableSavedState = 1 << 30;

// Replaces the whole course by a state of its history. The shapes leave
// through the deletion sweep so that they can tell each other.
void RestoreState(CCourse& course, const std::string& state) {
  course.SelectAll();
  course.DeleteSelection();
  course.coordPoints.clear();
  for (CShape* shape : course.overlayShapes) delete shape;
  course.overlayShapes.clear();
  course.Deserialize(state, false);
}

}  // namespace

void CCourse::BeginEdit(int32_t editKind) {
  if (editKind == pendingEdit) return;
  if (pendingEdit != kNoPendingEdit) {
    const std::wstring stepName = GetPendingEditDescription();
    pendingEdit = kNoPendingEdit;
    PushUndoStep(stepName);
  }
  pendingEdit = editKind;
}

std::wstring CCourse::GetPendingEditDescription() const {
  switch (pendingEdit) {
    case kPendingMove:
      return GetUiText(2017);
    case kPendingRotate:
      return GetUiText(2018);
    case kPendingHandleDrag:
      return GetUiText(2019);
    default:
      return std::wstring();
  }
}

void CCourse::PushUndoStep(const std::wstring& stepName) {
  undoHistory.Push(Serialize(false), stepName);
  changeCount = changeCount < 0 ? kUnreachableSavedState : changeCount + 1;
}

void CCourse::ResetChangeCount(bool rebase) {
  changeCount = 0;
  if (rebase) undoHistory.Reset(Serialize(false));
}

void CCourse::Undo() {
  if (!CanUndo()) return;
  BeginEdit(kNoPendingEdit);
  // The state is taken from the history before anything of the course goes,
  // so a step that cannot be restored leaves both as they were.
  std::string state;
  if (!undoHistory.Undo(state)) return;
  RestoreState(*this, state);
  --changeCount;
}

void CCourse::Redo() {
  if (!CanRedo()) return;
  std::string state;
  if (!undoHistory.Redo(state)) return;
  RestoreState(*this, state);
  ++changeCount;
}

bool CCourse::CanUndo() const {
  return undoHistory.CanUndo() || (pendingEdit != kNoPendingEdit && undoHistory.maxDepth != 0);
}

bool CCourse::CanRedo() const { return undoHistory.CanRedo() && pendingEdit == kNoPendingEdit; }

std::wstring CCourse::GetUndoDescription() const {
  return pendingEdit != kNoPendingEdit ? GetPendingEditDescription() : undoHistory.GetUndoName();
}

std::wstring CCourse::GetRedoDescription() const { return undoHistory.GetRedoName(); }

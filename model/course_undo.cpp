// Placeholder until this part of the course is built.
#include "model/course.h"

void CCourse::BeginEdit(int32_t) {}
void CCourse::PushUndoStep(const std::wstring&) {}
void CUndoHistory::Reset(const std::string& state) { current = state; }

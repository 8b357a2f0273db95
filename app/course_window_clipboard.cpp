// Placeholder until the clipboard commands are built.
#include "app/course_window.h"

void CCourseWindow::OnCopy(CLS::Id) {}
void CCourseWindow::OnCopyBitmap(CLS::Id) {}
void CCourseWindow::OnCopyList(CLS::Id) {}
void CCourseWindow::OnCut(CLS::Id) {}
void CCourseWindow::OnPaste(CLS::Id) {}
void UpdatePaste(CCommand*) {}
std::string ReadClipboardText(HWND) { return {}; }
void DrawCourseFitted(CGraphics&, CCourse&, bool) {}

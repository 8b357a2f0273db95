// Placeholder until saving and exporting are built.
#include "app/course_window.h"

void CCourseWindow::OnSave(CLS::Id) {}
void CCourseWindow::OnSaveAs(CLS::Id) {}
bool CCourseWindow::SaveCourseFile() { return false; }
int32_t CCourseWindow::SaveCourseAs() { return 2; }

// Placeholder until the comparison command is built.
#include "app/course_window.h"

void CCourseWindow::OnDiff(CLS::Id) {}
void CCourseWindow::UpdateDiff(CCommand*) {}

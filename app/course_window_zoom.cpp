// Placeholder until the zoom commands are built.
#include "app/course_window.h"

int32_t CCourseWindow::GetZoomPercent() const { return 100; }
int32_t ScaleForZoomPercent(int32_t percent) { return percent > 0 ? 153600 / percent : 1536; }
void CCourseWindow::OnZoomIn(CLS::Id) {}
void CCourseWindow::OnZoomOut(CLS::Id) {}
void CCourseWindow::OnZoomFitAll(CLS::Id) {}
void CCourseWindow::OnZoomFitWidth(CLS::Id) {}
void CCourseWindow::OnZoomFitHeight(CLS::Id) {}
void CCourseWindow::OnZoomPercent(CLS::Id) {}
void CCourseWindow::UpdateZoomIn(CCommand*) {}
void CCourseWindow::UpdateZoomOut(CCommand*) {}
void CCourseWindow::UpdateZoomFitAll(CCommand*) {}
void CCourseWindow::UpdateZoomFitWidth(CCommand*) {}
void CCourseWindow::UpdateZoomFitHeight(CCommand*) {}
void CCourseWindow::UpdateZoomPercent(CCommand*) {}

// Placeholder until the editing and display commands are built.
#include "app/course_window.h"

void CCourseWindow::OnUndo(CLS::Id) {}
void CCourseWindow::OnRedo(CLS::Id) {}
void CCourseWindow::OnDelete(CLS::Id) {}
void CCourseWindow::OnSelectAll(CLS::Id) {}
void CCourseWindow::OnSelectByCategory(CLS::Id) {}
void CCourseWindow::OnProperties(CLS::Id) {}
void CCourseWindow::OnSelectionColor(CLS::Id) {}
void CCourseWindow::OnCourseSize(CLS::Id) {}
void CCourseWindow::OnBorderSize(CLS::Id) {}
void CCourseWindow::OnUkcClass(CLS::Id) {}
void CCourseWindow::OnFlip(CLS::Id) {}
void CCourseWindow::OnReverseDirection(CLS::Id) {}
void CCourseWindow::OnShowPaths(CLS::Id) {}
void CCourseWindow::OnShowNumbers(CLS::Id) {}
void CCourseWindow::OnShowHidableTexts(CLS::Id) {}
void CCourseWindow::OnShowBorders(CLS::Id) {}
void CCourseWindow::OnShowUkcFooter(CLS::Id) {}
void CCourseWindow::OnMetric(CLS::Id) {}
void CCourseWindow::OnBackground(CLS::Id) {}
void CCourseWindow::OnObsCoords(CLS::Id) {}
void CCourseWindow::OnSetUp(CLS::Id) {}
void CCourseWindow::OnSaveAsTemplate(CLS::Id) {}
void CCourseWindow::OnPrint(CLS::Id) {}
void CCourseWindow::OnClose(CLS::Id) {}
void CCourseWindow::UpdateUndo(CCommand*) {}
void CCourseWindow::UpdateRedo(CCommand*) {}
void CCourseWindow::UpdateHasSelection(CCommand*) {}
void CCourseWindow::UpdateProperties(CCommand*) {}
void CCourseWindow::UpdateUkcOnly(CCommand*) {}
void CCourseWindow::UpdateShowPaths(CCommand*) {}
void CCourseWindow::UpdateShowNumbers(CCommand*) {}
void CCourseWindow::UpdateShowHidableTexts(CCommand*) {}
void CCourseWindow::UpdateShowBorders(CCommand*) {}
void CCourseWindow::UpdateUkcFooter(CCommand*) {}
void CCourseWindow::UpdateMetric(CCommand*) {}

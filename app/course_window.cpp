// Placeholder until the course window is built: enough to open a window.
#include "app/course_window.h"

#include "app/menu_builder.h"
#include "model/course.h"

CCourseWindow::CCourseWindow(CCourse* course)
    : CDocWindow(course->GetName(), true), CPanel(course->GetCourseExtent(true, true)), m_course(course) {
  CreateWindows();
  BuildMenus(this, GetMenuBar(), GetToolbar(), &m_contextMenu);
  Show(this, false);
}
CCourseWindow::~CCourseWindow() { delete m_course; }
CCourseWindow* CCourseWindow::GetActive() { return dynamic_cast<CCourseWindow*>(CDocWindow::ActiveWindow); }
void CCourseWindow::RecordCommand(const std::wstring&) {}
void CCourseWindow::RecordCommandById(CLS::Id) {}
void CCourseWindow::UpdateTitle() {}
void CCourseWindow::UpdateContentExtent() {}
void CCourseWindow::RotateSelection(int32_t) {}
void CCourseWindow::Nudge(int32_t, int32_t, bool) {}
void CCourseWindow::OnToolChanged(CShapeToolbar*) {}
void CCourseWindow::OnSpecListChanged(CShapeToolbar*) {}
bool CCourseWindow::Close() { return CDocWindow::Close(); }
void CCourseWindow::OnDestroy() {}
void CCourseWindow::OnActivate() {}
void CCourseWindow::OnDeactivate() {}
void CCourseWindow::GetIcons(HICON* smallIcon, HICON* bigIcon) { *smallIcon = *bigIcon = nullptr; }
void CCourseWindow::OnMdiActivate() {}
void CCourseWindow::OnMdiDeactivate() {}
void CCourseWindow::Measure(int32_t width, int32_t height) { CPanel::Measure(width, height); }
const CCursor* CCourseWindow::GetCursor(const CPanelMouseEvent& event) { return CPanel::GetCursor(event); }
void CCourseWindow::Paint(CGraphics&) {}
void CCourseWindow::OnMouseDown(const CPanelMouseEvent&, bool*, bool*) {}
void CCourseWindow::OnMouseMove(const CPanelMouseEvent&) {}
void CCourseWindow::OnMouseUp(const CPanelMouseEvent&) {}
void CCourseWindow::OnRightButtonDown(const CPanelMouseEvent&) {}
void CCourseWindow::OnKeyDown(int32_t, bool, bool) {}
void CCourseWindow::OnKeyUp(int32_t, bool, bool) {}
void CCourseWindow::OnChar(wchar_t) {}
const CCursor* GetRotateCursor() { return nullptr; }
CEventListener<CShapeToolbar*> MakeForwardingListener(void (CCourseWindow::*)(CShapeToolbar*)) { return {}; }

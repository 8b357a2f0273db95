// The comparison with another open course, laid over this one pale.
#include <algorithm>
#include <deque>

#include "app/course_window.h"
#include "dialogs/diff_dlg.h"
#include "model/course.h"
#include "toolkit/command_tree.h"

// Course windows in the order of the window chain, without this one. Walking back meets the
// nearest window first, so that half is collected apart and reversed: in a chain A, B, this, C it
// holds B, A, and the result is A, B, C.
std::vector<CCourseWindow*> CCourseWindow::GetOtherCourseWindows() const {
  std::vector<CCourseWindow*> before;
  for (CDocWindow* window = GetPrevious(); window; window = window->GetPrevious())
    if (auto* courseWindow = dynamic_cast<CCourseWindow*>(window)) before.push_back(courseWindow);
  std::vector<CCourseWindow*> windows(before.rbegin(), before.rend());
  for (CDocWindow* window = GetNext(); window; window = window->GetNext())
    if (auto* courseWindow = dynamic_cast<CCourseWindow*>(window)) windows.push_back(courseWindow);
  return windows;
}

void CCourseWindow::OnDiff(CLS::Id) {
  std::deque<CCourse*> others;
  for (CCourseWindow* window : GetOtherCourseWindows()) others.push_back(&window->GetCourse());
  CDiffDlg dialog(*m_course, others);
  if (dialog.DoModal() != 1) return;
  InvalidateAll();
}

void CCourseWindow::UpdateDiff(CCommand* command) {
  // An overlay keeps the command enabled even when no other window is left.
  const bool overlaid = !m_course->overlayShapes.empty();
  command->SetChecked(overlaid);
  // Without an active window, this one's own neighbours decide.
  const CDocWindow* active = CDocWindow::ActiveWindow ? CDocWindow::ActiveWindow : this;
  command->SetEnabled(overlaid || active->GetNext() != nullptr || active->GetPrevious() != nullptr);
}

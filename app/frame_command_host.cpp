/*
 * Turns requests from the command line and DDE into the program-wide commands; those aimed at the
 * frame go through GetFrameWindow and do nothing while that is null.
 */
#include "app/frame_command_host.h"

#include <windows.h>

#include "app/course_window.h"
#include "app/frame_window.h"
#include "app/menu_builder.h"

void CFrameCommandHost::NewCourse() { ::NewCourse(2049); }

bool CFrameCommandHost::OpenCourseFile(const std::wstring& path) { return ::OpenCourseFile(path); }

CCourse* CFrameCommandHost::ActiveCourse() {
  CCourseWindow* window = CCourseWindow::GetActive();
  return window ? &window->GetCourse() : nullptr;
}

void CFrameCommandHost::CloseFrame() {
  // Posted, so the caller returns before the frame asks its courses about closing.
  if (HWND frame = GetFrameWindow()) PostMessageW(frame, WM_CLOSE, 0, 0);
}

void CFrameCommandHost::BringFrameForward() {
  if (HWND frame = GetFrameWindow()) SetForegroundWindow(frame);
}

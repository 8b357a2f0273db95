// The course window against the 16.7 ms of one frame at 60 Hz: a full
// repaint of a course of N shapes (the view's back buffer redrawn and
// copied to the screen), and one mouse move of a drag of a jump that a dog
// path through 20 jumps follows (the move, the refit and the repaint of what
// changed).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/course_window.h"
#include "bench/bench_course.h"
#include "model/dog_path.h"
#include "model/dog_path_mode.h"
#include "model/editable_jump.h"

namespace {

constexpr double kFrameBudgetMs = 16.7;

double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void Report(const char* name, double ours) {
  std::printf("%s: ours %.3f ms, peer %.3f ms, ratio %.3f\n", name, ours, kFrameBudgetMs, ours / kFrameBudgetMs);
  std::fflush(stdout);
}

CCourseWindow* OpenWindow(CCourse* course) {
  auto* window = new CCourseWindow(course);
  SetWindowPos(window->GetHandle(), nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
  PumpMessages();
  return window;
}

void Close(CCourseWindow* window) {
  window->GetCourse().ResetChangeCount(false);
  window->GetCourse().pendingEdit = kNoPendingEdit;
  DestroyWindow(window->GetHandle());
  PumpMessages();
}

double Repaint(int32_t shapes) {
  CCourseWindow* window = OpenWindow(bench::MixedCourse(shapes).release());
  const HWND view = static_cast<CPanel*>(window)->GetWindow();
  std::vector<double> samples;
  for (int i = 0; i < 15; ++i) {
    window->InvalidateAll();
    const double start = NowMs();
    UpdateWindow(view);
    GdiFlush();
    samples.push_back(NowMs() - start);
  }
  Close(window);
  return Median(samples);
}

double DragFollowedByAPath() {
  auto course = bench::EmptyCourse();
  course->CourseWidth = 14400;
  course->CourseHeight = 12000;
  // Twenty jumps in four rows of five, crossed by one path in a snake.
  std::vector<CEditableJump*> jumps;
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t row = i / 5;
    const int32_t column = row % 2 == 0 ? i % 5 : 4 - i % 5;
    jumps.push_back(static_cast<CEditableJump*>(
        bench::PlaceShape(*course, 260, 1800 + column * 2400, 1800 + row * 2700, 90)));
  }
  auto* path = static_cast<CDogPath*>(FindShapeTypeById(CDogPath::kTypeId)->NewShape(course.get(), CPlacement(), nullptr));
  path->stroke.clear();
  path->connection = &GetConnectionType(1);
  path->InsertNode(path->NodesEnd(), CDogPathNode(CPoint(600, 1800), nullptr));
  for (CEditableJump* jump : jumps)
    path->InsertNode(path->NodesEnd(),
                     CDogPathNode(CPoint(jump->placement.x, jump->placement.y), &jump->frontPortal));
  course->InsertShape(path);
  path->Revalidate();
  CCourseWindow* window = OpenWindow(course.release());
  CCourse& shown = window->GetCourse();
  const HWND view = static_cast<CPanel*>(window)->GetWindow();
  // Press on a jump in the middle of the path, beside where the path crosses it.
  CEditableJump* jump = jumps[7];
  const CPoint start = window->GetTransform().ToDevice(jump->placement.x, jump->placement.y - 150);
  SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(start.x, start.y));
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  std::vector<double> samples;
  for (int i = 1; i <= 40; ++i) {
    const int32_t dx = (i % 20 < 10 ? i % 20 : 20 - i % 20) * 3;
    const double begin = NowMs();
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + dx, start.y + dx / 2));
    GdiFlush();
    samples.push_back(NowMs() - begin);
  }
  SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(start.x, start.y));
  const bool dragged = shown.undoHistory.position > 0 || shown.pendingEdit != kNoPendingEdit;
  if (!dragged) std::printf("the drag did not move the jump\n");
  Close(window);
  return Median(samples);
}

}  // namespace

int wmain() {
  CDocWindow::MdiClient = nullptr;
  for (int32_t shapes : {100, 1000, 5000}) {
    char name[64];
    std::snprintf(name, sizeof name, "course_window_repaint_%d", int(shapes));
    Report(name, Repaint(shapes));
  }
  Report("course_window_drag_refit_20_jumps", DragFollowedByAPath());
  return 0;
}

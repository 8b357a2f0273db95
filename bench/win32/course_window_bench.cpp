// The course window against the 16.7 ms of one frame at 60 Hz: a full
// repaint of a course of N shapes (the view's back buffer redrawn and
// copied to the screen), and one mouse move of a drag of a jump that a dog
// path through 20 jumps follows (the move, the refit and the repaint of what
// changed).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/win32/window_bench.h"

namespace {

using namespace bench;

double Repaint(int32_t shapes) {
  CCourseWindow* window = OpenWindow(MixedCourse(shapes).release());
  const HWND view = static_cast<CPanel*>(window)->GetWindow();
  std::vector<double> samples;
  for (int i = 0; i < 15; ++i) {
    window->InvalidateAll();
    const double start = NowMs();
    UpdateWindow(view);
    GdiFlush();
    samples.push_back(NowMs() - start);
  }
  CloseCourseWindow(window);
  return Median(samples);
}

double DragFollowedByAPath() {
  auto course = EmptyCourse();
  course->CourseWidth = 14400;
  course->CourseHeight = 12000;
  const std::vector<CEditableJump*> jumps = PlaceSnakeOfJumps(*course, 1800, 1800);
  CCourseWindow* window = OpenWindow(course.release());
  // A jump in the middle of the path.
  const double median = Median(TimeDragOfJump(*window, *jumps[7]));
  CloseCourseWindow(window);
  return median;
}

}  // namespace

int wmain() {
  CDocWindow::MdiClient = nullptr;
  for (int32_t shapes : {100, 1000, 5000}) {
    char name[64];
    std::snprintf(name, sizeof name, "course_window_repaint_%d", int(shapes));
    Report(name, Repaint(shapes), kFrameBudgetMs);
  }
  Report("course_window_drag_refit_20_jumps", DragFollowedByAPath(), kFrameBudgetMs);
  return 0;
}

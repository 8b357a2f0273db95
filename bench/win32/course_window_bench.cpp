// The course window against the 16.7 ms of one frame at 60 Hz: a full
// repaint of a course of N shapes (the view's back buffer redrawn and
// copied to the screen), and one mouse move of a drag of a jump that a dog
// path through 20 jumps follows (the move, the refit and the repaint of what
// changed). The view keeps shapes, figures and texts it draws again at one
// zoom, so the full repaint is timed once it has kept what it keeps, and the
// first two paints after a zoom are timed apart: the one that draws
// everything and the one that keeps what it draws a second time.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/win32/window_bench.h"

namespace {

using namespace bench;

double TimeRepaint(CCourseWindow& window) {
  const HWND view = static_cast<CPanel&>(window).GetWindow();
  window.InvalidateAll();
  const double start = NowMs();
  UpdateWindow(view);
  GdiFlush();
  return NowMs() - start;
}

struct CRepaintTimes {
  double repaint, firstAfterZoom, secondAfterZoom;
};

CRepaintTimes Repaint(int32_t shapes) {
  CCourseWindow* window = OpenWindow(MixedCourse(shapes).release());
  std::vector<double> samples, first, second;
  // A few hundred shapes are kept each paint: at 5,000 the view has kept
  // all it keeps after some 20 paints.
  for (int i = 0; i < 20; ++i) TimeRepaint(*window);
  for (int i = 0; i < 15; ++i) samples.push_back(TimeRepaint(*window));
  for (int i = 0; i < 5; ++i) {
    // In and out again: back at the zoom measured, with nothing kept.
    window->OnZoomIn(2162);
    PumpMessages();
    window->OnZoomOut(2164);
    first.push_back(TimeRepaint(*window));
    second.push_back(TimeRepaint(*window));
  }
  CloseCourseWindow(window);
  return {Median(samples), Median(first), Median(second)};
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
    const CRepaintTimes times = Repaint(shapes);
    char name[80];
    std::snprintf(name, sizeof name, "course_window_repaint_%d", int(shapes));
    Report(name, times.repaint, kFrameBudgetMs);
    std::snprintf(name, sizeof name, "course_window_repaint_%d_first_after_zoom", int(shapes));
    Report(name, times.firstAfterZoom, kFrameBudgetMs);
    std::snprintf(name, sizeof name, "course_window_repaint_%d_second_after_zoom", int(shapes));
    Report(name, times.secondAfterZoom, kFrameBudgetMs);
  }
  Report("course_window_drag_refit_20_jumps", DragFollowedByAPath(), kFrameBudgetMs);
  return 0;
}

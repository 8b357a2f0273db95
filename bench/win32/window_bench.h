#pragma once
// What the benchmarks of the course window share: a clock, the message
// pump, medians, the report line and a dog path through a snake of jumps.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/course_window.h"
#include "bench/bench_course.h"
#include "model/dog_path.h"
#include "model/dog_path_mode.h"
#include "model/editable_jump.h"

namespace bench {

// One frame at 60 Hz.
constexpr double kFrameBudgetMs = 16.7;

inline double NowMs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

inline void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

inline double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

inline void Report(const char* name, double ours, double peer) {
  std::printf("%s: ours %.3f ms, peer %.3f ms, ratio %.3f\n", name, ours, peer, ours / peer);
  std::fflush(stdout);
}

// Twenty jumps in four rows of five from (left, top), 2,400 units apart,
// crossed by one dog path in a snake; answers the jumps in path order.
inline std::vector<CEditableJump*> PlaceSnakeOfJumps(CCourse& course, int32_t left, int32_t top) {
  std::vector<CEditableJump*> jumps;
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t row = i / 5;
    const int32_t column = row % 2 == 0 ? i % 5 : 4 - i % 5;
    jumps.push_back(static_cast<CEditableJump*>(
        PlaceShape(course, 260, left + column * 2400, top + row * 2700, 90)));
  }
  auto* path = static_cast<CDogPath*>(FindShapeTypeById(CDogPath::kTypeId)->NewShape(&course, CPlacement(), nullptr));
  path->stroke.clear();
  path->connection = &GetConnectionType(1);
  path->InsertNode(path->NodesEnd(), CDogPathNode(CPoint(left - 1200, top), nullptr));
  for (CEditableJump* jump : jumps)
    path->InsertNode(path->NodesEnd(),
                     CDogPathNode(CPoint(jump->placement.x, jump->placement.y), &jump->frontPortal));
  course.InsertShape(path);
  path->Revalidate();
  return jumps;
}

inline CCourseWindow* OpenWindow(CCourse* course) {
  auto* window = new CCourseWindow(course);
  SetWindowPos(window->GetHandle(), nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
  PumpMessages();
  return window;
}

inline void CloseCourseWindow(CCourseWindow* window) {
  window->GetCourse().ResetChangeCount(false);
  window->GetCourse().pendingEdit = kNoPendingEdit;
  DestroyWindow(window->GetHandle());
  PumpMessages();
}

// The time of each of 40 mouse moves of a drag of the jump, pressed beside
// where the path crosses it, going back and forth by up to 30 pixels.
inline std::vector<double> TimeDragOfJump(CCourseWindow& window, CEditableJump& jump) {
  CCourse& shown = window.GetCourse();
  const CPoint placed(jump.placement.x, jump.placement.y);
  bool jumpMoved = false;
  const HWND view = static_cast<CPanel&>(window).GetWindow();
  const CPoint start = window.GetTransform().ToDevice(jump.placement.x, jump.placement.y - 150);
  SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(start.x, start.y));
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
  std::vector<double> samples;
  for (int i = 1; i <= 40; ++i) {
    const int32_t dx = (i % 20 < 10 ? i % 20 : 20 - i % 20) * 3;
    const double begin = NowMs();
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + dx, start.y + dx / 2));
    GdiFlush();
    samples.push_back(NowMs() - begin);
    jumpMoved = jumpMoved || CPoint(jump.placement.x, jump.placement.y) != placed;
  }
  SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(start.x, start.y));
  const bool dragged = shown.undoHistory.position > 0 || shown.pendingEdit != kNoPendingEdit;
  if (!dragged || !jumpMoved) std::printf("the drag did not move the jump\n");
  return samples;
}

}  // namespace bench

// A course of 5,000 shapes in the course window: opening its file until the
// window is painted, beside a multi-line edit control (the one a text
// editor shows a file in) reading and showing the same file in the same
// run; then, against the 16.7 ms of one frame at 60 Hz, a full repaint
// (every shape drawn again), a repaint with nothing changed (the window
// uncovered) and one mouse move of a drag of a jump a dog path passes, also
// split into the course's part and the view's. Twenty of the shapes are the
// path's jumps, one is the path.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course_export.h"
#include "app/menu_builder.h"
#include "bench/win32/window_bench.h"
#include "core/files.h"

namespace {

using namespace bench;

constexpr int32_t kShapes = 5000;
constexpr int kOpenRuns = 5;
constexpr int32_t kSnakeLeft = 3000;
constexpr int32_t kSnakeTop = 3000;
// The snake's eighth jump: second row, third column.
const CPoint kDraggedJump(kSnakeLeft + 2 * 2400, kSnakeTop + 2700);

std::unique_ptr<CCourse> LargeCourse() {
  // A path and its twenty jumps on top of the mixed course.
  auto course = MixedCourse(kShapes - 21);
  PlaceSnakeOfJumps(*course, kSnakeLeft, kSnakeTop);
  return course;
}

std::wstring WriteLargeCourse() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"large_course_bench.vuv";
  if (!WriteCourseFile(*LargeCourse(), path)) std::printf("the course file could not be written\n");
  return path;
}

CCourseWindow* ActiveCourseWindow() { return dynamic_cast<CCourseWindow*>(CDocWindow::ActiveWindow); }

// From reading the file to the window painted.
double TimeOpen(const std::wstring& path) {
  const double start = NowMs();
  if (!OpenCourseFile(path)) return -1;
  CCourseWindow* window = ActiveCourseWindow();
  if (!window) return -1;
  PumpMessages();
  UpdateWindow(static_cast<CPanel*>(window)->GetWindow());
  GdiFlush();
  const double elapsed = NowMs() - start;
  CloseCourseWindow(window);
  return elapsed;
}

// The same file read and shown as text, line ends made the control's.
double TimeOpenAsText(const std::wstring& path) {
  const double start = NowMs();
  std::vector<char> bytes;
  if (!ReadWholeFile(path, bytes)) return -1;
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 32);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
    text += bytes[i];
  }
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), &wide[0], length);
  const HWND edit = CreateWindowExW(
      0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                           ES_AUTOHSCROLL | ES_NOHIDESEL,
      0, 0, 1024, 768, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(edit, wide.c_str());
  ShowWindow(edit, SW_SHOW);
  PumpMessages();
  UpdateWindow(edit);
  GdiFlush();
  const double elapsed = NowMs() - start;
  DestroyWindow(edit);
  PumpMessages();
  return elapsed;
}

void ReportOpen(const std::wstring& path) {
  // One of each first, to warm the caches; then in turns.
  TimeOpen(path);
  TimeOpenAsText(path);
  std::vector<double> ours, peer;
  for (int i = 0; i < kOpenRuns; ++i) {
    ours.push_back(TimeOpen(path));
    peer.push_back(TimeOpenAsText(path));
  }
  Report("open_5000", Median(ours), Median(peer));
}

double TimeRepaints(HWND view, void (*invalidate)(CCourseWindow&, HWND), CCourseWindow& window) {
  std::vector<double> samples;
  for (int i = 0; i < 15; ++i) {
    invalidate(window, view);
    const double start = NowMs();
    UpdateWindow(view);
    GdiFlush();
    samples.push_back(NowMs() - start);
  }
  return Median(samples);
}

CEditableJump* FindJumpAt(CCourse& course, CPoint at) {
  for (CShape* shape : course.shapes)
    if (shape->type->typeId == 260 && shape->placement.x == at.x && shape->placement.y == at.y)
      return static_cast<CEditableJump*>(shape);
  return nullptr;
}

// Where a mouse move of the drag goes: the course's move of the jump with
// the path's refit, then the view's repaint of what that invalidated.
void ReportDragParts(CCourseWindow& window, CEditableJump& jump) {
  CCourse& course = window.GetCourse();
  const HWND view = static_cast<CPanel&>(window).GetWindow();
  if (!jump.selected) course.SelectInRect(jump.bounds, false);
  std::vector<double> model, paint;
  for (int i = 0; i < 40; ++i) {
    const int32_t step = i % 2 == 0 ? 80 : -80;
    const double begin = NowMs();
    course.MoveSelection(step, step / 2);
    const double moved = NowMs();
    UpdateWindow(view);
    GdiFlush();
    model.push_back(moved - begin);
    paint.push_back(NowMs() - moved);
  }
  Report("drag_refit_5000_model", Median(model), kFrameBudgetMs);
  Report("drag_refit_5000_paint", Median(paint), kFrameBudgetMs);
}

}  // namespace

int wmain() {
  CDocWindow::MdiClient = nullptr;
  const std::wstring path = WriteLargeCourse();
  ReportOpen(path);

  if (!OpenCourseFile(path) || !ActiveCourseWindow()) {
    std::printf("the course did not open\n");
    return 1;
  }
  CCourseWindow& window = *ActiveCourseWindow();
  SetWindowPos(window.GetHandle(), nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
  PumpMessages();
  const HWND view = static_cast<CPanel&>(window).GetWindow();
  Report("repaint_5000",
         TimeRepaints(view, [](CCourseWindow& w, HWND) { w.InvalidateAll(); }, window), kFrameBudgetMs);
  // Windows tells the view to paint what was uncovered; nothing in it changed.
  Report("repaint_5000_uncovered",
         TimeRepaints(view, [](CCourseWindow&, HWND v) { InvalidateRect(v, nullptr, FALSE); }, window),
         kFrameBudgetMs);
  CEditableJump* jump = FindJumpAt(window.GetCourse(), kDraggedJump);
  if (!jump) {
    std::printf("the path's jump is not in the course\n");
    return 1;
  }
  Report("drag_refit_5000", Median(TimeDragOfJump(window, *jump)), kFrameBudgetMs);
  ReportDragParts(window, *jump);
  CloseCourseWindow(&window);
  DeleteFileW(path.c_str());
  return 0;
}

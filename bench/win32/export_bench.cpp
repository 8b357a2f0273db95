// The course window's clipboard and export work on mixed courses of 100,
// 1,000 and 5,000 shapes, each beside the same course drawn once into a
// bitmap at the clipboard's picture size (the peer). The size dialogs are
// left out: what is timed is what runs once the user has chosen.
//   NAME: ours X, peer Y, ratio Z  (milliseconds)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/course_export.h"
#include "app/course_window.h"
#include "bench/bench_course.h"
#include "core/color_palette.h"
#include "core/dib_graphics.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "dialogs/shape_dlg.h"
#include "model/course.h"

namespace {

template <typename F>
double Milliseconds(F work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* name, int32_t shapes, double ours, double peer) {
  std::printf("%s_%d: ours %.2f, peer %.2f, ratio %.2f\n", name, shapes, ours, peer, peer > 0 ? ours / peer : 0.0);
  std::fflush(stdout);
}

std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

}  // namespace

int wmain() {
  InstallShapeDialogs();
  OpenSettingsKey(L"Software\\Tavrin\\ZandrelBench\\Export");
  for (int32_t n : {100, 1000, 5000}) {
    std::unique_ptr<CCourse> built = bench::MixedCourse(n);
    CCourse* course = built.release();
    auto* window = new CCourseWindow(course);
    const CRect extent = course->GetCourseExtent(true, true);
    // 100 percent: 16 course units to the pixel.
    const CPoint pixels(RoundDiv(extent.right - extent.left, 16), RoundDiv(extent.bottom - extent.top, 16));

    // Fonts and the palette are made on first use; neither side pays for it.
    {
      CDIBGraphics warm(pixels.x, pixels.y, GetPalette());
      DrawCourseFitted(warm, *course, false);
    }
    const double peer = Milliseconds([&] {
      CDIBGraphics picture(pixels.x, pixels.y, GetPalette());
      DrawCourseFitted(picture, *course, false);
    });
    Report("clipboard_all_formats", n, Milliseconds([&] {
             window->OnCopy(2105);
             PutCourseBitmapOnClipboard(window->GetHandle(), *course, pixels, false);
             window->OnCopyList(2109);
           }),
           peer);
    Report("export_gif", n, Milliseconds([&] { WriteCoursePicture(*course, TempFile(L"bench.gif"), pixels, true); }),
           peer);
    Report("export_bmp", n, Milliseconds([&] { WriteCoursePicture(*course, TempFile(L"bench.bmp"), pixels, false); }),
           peer);
    Report("export_eps", n, Milliseconds([&] { WriteCoursePostScript(*course, TempFile(L"bench.eps"), 1536); }),
           peer);
    Report("export_txt", n, Milliseconds([&] { WriteEquipmentListFile(*course, TempFile(L"bench.txt")); }), peer);
    Report("save_vuv", n, Milliseconds([&] { WriteCourseFile(*course, TempFile(L"bench.vuv")); }), peer);
    std::printf("(%d shapes on the course, extent %d x %d units)\n", int(course->shapes.size()),
                int(extent.right - extent.left), int(extent.bottom - extent.top));
    course->ResetChangeCount(false);
    window->Destroy();
  }
  for (const wchar_t* name : {L"bench.gif", L"bench.bmp", L"bench.eps", L"bench.txt", L"bench.vuv"})
    DeleteFileW(TempFile(name).c_str());
  CloseSettingsKey();
  return 0;
}

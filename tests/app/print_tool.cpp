// Prints default courses to the test PostScript printer, for the Ghostscript
// check: print_tool OUTPUT COUNT COPIES [EMPTY] writes COPIES pages of COUNT
// cells (the cell numbered EMPTY left blank) to the file OUTPUT and prints
// the device rectangle of every cell, one "left top right bottom" a line.
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "app/page_layout.h"
#include "app/printer_job.h"
#include "model/course.h"
#include "tests/support/test_printer_win32.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  const int count = _wtoi(argv[2]);
  const int copies = _wtoi(argv[3]);
  const int empty = argc > 4 ? _wtoi(argv[4]) : -1;
  std::string why;
  if (!InstallTestPrinter(why) || !RouteTestPrinterTo(argv[1])) {
    std::fprintf(stderr, "no test printer: %s\n", why.c_str());
    return 1;
  }
  std::vector<std::unique_ptr<CCourse>> courses;
  CPageList pages;
  for (int k = 0; k < count; ++k) {
    courses.push_back(std::make_unique<CCourse>(L"Course " + std::to_wstring(k + 1), L""));
    pages.push_back(k == empty ? nullptr : courses.back().get());
  }
  CPrinterJob job;
  job.InitNamed(L"WINSPOOL", kTestPrinterName, kTestPrinterPort);
  for (const CRect& cell : ComputePageCells(pages.size(), job, CRect(0, 0, job.physicalWidth, job.physicalHeight)))
    std::printf("%d %d %d %d\n", cell.left, cell.top, cell.right, cell.bottom);
  const bool printed = PrintCourses(pages, job, copies);
  job.Release();
  return printed ? 0 : 1;
}

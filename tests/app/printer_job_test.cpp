/*
 * Runs CPrinterJob and PrintCourses against an installed test printer, checking the sheet
 * measurements, the fallback for a printer that cannot be opened, and the spooled PostScript. The
 * fixture installs that printer before a test body starts. Printing tests route its output to a
 * file in a temporary folder, run a job, release it and search the text for document marks. Tests
 * of a choice build a job from names or from a DEVNAMES block and count the message boxes raised
 * on the way.
 */
#include "app/printer_job.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "app/page_layout.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/support/message_box_watcher_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_printer_win32.h"

namespace {

class PrinterJob : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A fatal failure in SetUp makes the test body be skipped, so a machine without the printer
    // reports why once instead of failing at every measurement.
    ASSERT_TRUE(InstallTestPrinter(why)) << why;
  }

  // Prints the page list to a PostScript file and returns its text.
  std::string Print(const CPageList& pages, int32_t copies, bool& started) {
    const std::wstring file = folder_.File(L"job.ps");
    // The route is set before the job opens the printer, and the job is released before the text
    // is read. PostScript documents close with %%EOF, so its absence means the text was cut short.
    EXPECT_TRUE(RouteTestPrinterTo(file));
    CPrinterJob job;
    job.InitNamed(L"WINSPOOL", kTestPrinterName, kTestPrinterPort);
    started = PrintCourses(pages, job, copies);
    job.Release();
    const std::string text = ReadSpooledJob(file);
    EXPECT_NE(text.find("%%EOF"), std::string::npos) << "the spooled job never ended";
    return text;
  }

  static size_t Count(const std::string& text, const std::regex& pattern) {
    // A default-built iterator marks the end, so the distance is the number of matches that do not
    // overlap. The iterators point at the pattern rather than copy it; a temporary passed in lives
    // until the call returns.
    return static_cast<size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                             std::sregex_iterator()));
  }

  CTempFolder folder_;
};

TEST_F(PrinterJob, MeasuresTheSheetOfANamedPrinter) {
  CMessageBoxWatcher boxes;
  CPrinterJob job;
  job.InitNamed(L"WINSPOOL", kTestPrinterName, kTestPrinterPort);
  EXPECT_TRUE(boxes.Texts().empty());
  ASSERT_TRUE(job.HasPrinter());
  EXPECT_EQ(job.resolution, 300);
  EXPECT_EQ(job.physicalWidth, 2550);
  EXPECT_EQ(job.physicalHeight, 3300);
  EXPECT_EQ(job.printableWidth, 2400);
  EXPECT_EQ(job.printableHeight, 3000);
  EXPECT_EQ(job.printableOffsetX, 75);
  EXPECT_EQ(job.printableOffsetY, 150);
  EXPECT_FALSE(job.printToFile);
  // Strips of 75 and 150 plus an eighth of an inch; the first is raised to
  // half an inch.
  EXPECT_EQ(ComputePageCells(1, job, CRect(0, 0, 2550, 3300)),
            std::vector<CRect>{CRect(150, 187, 2400, 3113)});
}

TEST_F(PrinterJob, AnUnknownPrinterIsReportedAndTheDefaultUsed) {
  struct Case {
    const wchar_t* device;
    const wchar_t* driver;
  };
  // A driver text from outside is never loaded: only installed printers open.
  const Case cases[] = {{L"No Such Printer", L"WINSPOOL"}, {L"No Such Printer", L"evil.dll"}};
  for (const Case& c : cases) {
    CMessageBoxWatcher boxes;
    CPrinterJob job;
    job.InitNamed(c.driver, c.device, L"FILE:");
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(c.device), std::wstring::npos);
    // The search from position 0 tests for a prefix. Six characters identify the message without
    // depending on how the device name is put into the rest.
    EXPECT_EQ(boxes.Texts()[0].rfind(GetUiText(2579).substr(0, 6), 0), 0u) << "text 2579";
    EXPECT_TRUE(job.HasPrinter());
    EXPECT_EQ(job.printableWidth, 2400);
    // The port belonged to the printer that could not be used.
    EXPECT_FALSE(job.printToFile);
  }
}

// A DEVNAMES block as the print dialog returns it, naming any device.
HGLOBAL MakeDeviceNames(const std::wstring& driver, const std::wstring& device, const std::wstring& port) {
  // The three extra characters are the terminators; the zeroed block supplies them, since copy
  // writes none.
  const size_t chars = driver.size() + device.size() + port.size() + 3;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + chars * sizeof(wchar_t));
  auto* names = static_cast<DEVNAMES*>(GlobalLock(memory));
  auto* text = reinterpret_cast<wchar_t*>(names);
  // DEVNAMES offsets count characters from the start of the block, not bytes. The 8-byte header
  // puts the driver at 4, and the 8 letters of "winspool" with their terminator put the device at
  // 13.
  WORD at = sizeof(DEVNAMES) / sizeof(wchar_t);
  for (auto [offset, value] : {std::pair<WORD*, const std::wstring*>{&names->wDriverOffset, &driver},
                               {&names->wDeviceOffset, &device},
                               {&names->wOutputOffset, &port}}) {
    *offset = at;
    value->copy(text + at, value->size());
    at = static_cast<WORD>(at + value->size() + 1);
  }
  GlobalUnlock(memory);
  return memory;
}

TEST_F(PrinterJob, ThePrinterTheDialogChose) {
  struct Case {
    const wchar_t* device;
    const wchar_t* port;
    size_t messages;
    bool toFile;
  };
  const Case cases[] = {
      {kTestPrinterName, kTestPrinterPort, 0, false},
      {kTestPrinterName, L"FILE:", 0, true},
      // Reported, then the default printer, which does not print to a file.
      {L"Gone Printer", L"FILE:", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.device, c.device + wcslen(c.device)));
    HGLOBAL names = MakeDeviceNames(L"winspool", c.device, c.port);
    CMessageBoxWatcher boxes;
    CPrinterJob job;
    job.InitFromHandles(names, nullptr);
    // The block stays the test's to free, and it goes before the job is examined, so the checks
    // run without it.
    GlobalFree(names);
    EXPECT_EQ(boxes.Texts().size(), c.messages);
    EXPECT_TRUE(job.HasPrinter());
    EXPECT_EQ(job.printableHeight, 3000);
    EXPECT_EQ(job.printToFile, c.toFile);
  }
}

TEST_F(PrinterJob, TheFilePortPrintsToAFile) {
  CPrinterJob job;
  job.InitNamed(L"WINSPOOL", kTestPrinterName, L"FILE:");
  EXPECT_TRUE(job.printToFile);
}

TEST_F(PrinterJob, OneDocumentWithAPagePerCopy) {
  CCourse first(L"Saturday Jumping", L"");
  CCourse second(L"Sunday Agility", L"");
  struct Case {
    CPageList pages;
    int32_t copies;
    const char* title;
  };
  const Case cases[] = {
      {{&first}, 3, "Saturday Jumping"},
      {{&first, nullptr, &second}, 1, nullptr},
      {{&first, &second}, 2, nullptr},
  };
  const std::wstring severalWide = GetUiText(2003);
  const std::string several(severalWide.begin(), severalWide.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    bool started = false;
    const std::string ps = Print(c.pages, c.copies, started);
    EXPECT_TRUE(started);
    EXPECT_EQ(Count(ps, std::regex("%!PS-Adobe")), 1u);
    // The leading newline and the colon keep the "%%Pages:" line out of the count. Courses share a
    // sheet, so two courses in 2 copies make 2 pages, not 4.
    EXPECT_EQ(Count(ps, std::regex("\n%%Page: ")), static_cast<size_t>(c.copies));
    // A single course lends the document its own name; a list of several takes text 2003.
    EXPECT_NE(ps.find(std::string("%%Title: ") + (c.title ? c.title : several.c_str())), std::string::npos);
  }
}

TEST_F(PrinterJob, NoPrinterStartsNoDocument) {
  // A job that was not initialised has no printer. PrintCourses must then refuse, and StartPage
  // must give null rather than a device to draw on.
  CPrinterJob job;
  CCourse course(L"Course", L"");
  EXPECT_FALSE(job.HasPrinter());
  EXPECT_FALSE(PrintCourses({&course}, job, 1));
  EXPECT_EQ(job.StartPage(), nullptr);
}

}  // namespace

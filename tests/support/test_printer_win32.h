#pragma once
#include <string>

// A PostScript printer of Wine's own driver, installed in the test prefix on
// a port that Wine's spooler settings send to a file: a Letter sheet at 300
// dots per inch with unprintable strips of 1/4 inch left and right and 1/2
// inch at the top and bottom.
constexpr wchar_t kTestPrinterName[] = L"Zandrel Test PostScript";
constexpr wchar_t kTestPrinterPort[] = L"LPT3:";

// Installs the printer (again harmless) and makes it the default. False
// with the reason in message when the spooler refused.
bool InstallTestPrinter(std::string& message);
// Where the next job on the printer's port is written; a Windows path.
bool RouteTestPrinterTo(const std::wstring& file);
// The job Wine's spooler writes to the file: it may still be writing when
// the document has ended, and the job is whole once its trailer is there.
// What the file holds after a few seconds at the most.
std::string ReadSpooledJob(const std::wstring& file);

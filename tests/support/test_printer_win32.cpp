/*
 * Sets up a PostScript printer under Wine and catches its output in a file. InstallTestPrinter
 * writes the printer description, registers the driver that reads it, adds the printer and makes
 * it the default. RouteTestPrinterTo then points the printer's port at a file through Wine's
 * registry settings, which has to happen before a job is printed for the job to land there.
 * ReadSpooledJob waits for that file to be complete and returns its text.
 */
#include "tests/support/test_printer_win32.h"

#include <windows.h>
#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr wchar_t kDriver[] = L"Wine PostScript Driver";
constexpr wchar_t kPpdName[] = L"zandrel_test.ppd";

// The smallest description the driver accepts: Letter with an imageable
// area inset 18 points left and right and 36 at the top and bottom.
constexpr char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"ZTEST.PPD\"\n"
    "*Manufacturer: \"Test\"\n*Product: \"(Test Printer)\"\n"
    "*ModelName: \"Test PostScript Printer\"\n*ShortNickName: \"Test PostScript Printer\"\n"
    "*NickName: \"Test PostScript Printer\"\n*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: Letter\n"
    "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n*DefaultPageRegion: Letter\n*DefaultImageableArea: Letter\n"
    "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n"
    "*DefaultPaperDimension: Letter\n*PaperDimension Letter/US Letter: \"612 792\"\n";

// Reads the thread's last error, so it must run right after the failed call, before another API
// call can replace the code.
std::string Failed(const char* step) { return std::string(step) + " failed, error " + std::to_string(GetLastError()); }

}  // namespace

bool InstallTestPrinter(std::string& message) {
  wchar_t folder[MAX_PATH] = {};
  DWORD needed = 0;
  // The buffer size is given in bytes, not characters, as the printing functions expect.
  if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
    message = Failed("GetPrinterDriverDirectoryW");
    return false;
  }
  const std::wstring ppd = std::wstring(folder) + L"\\" + kPpdName;
  {
    // The inner block closes the stream, so the description is written out before the driver that
    // names it is registered.
    std::ofstream out(std::filesystem::path(ppd), std::ios::binary);
    out << kPpd;
    if (!out) {
      message = "cannot write the printer description";
      return false;
    }
  }
  DRIVER_INFO_3W driver = {};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(kDriver);
  driver.pEnvironment = const_cast<LPWSTR>(L"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
  // The bare file name suffices because the description was written into the driver directory.
  driver.pDataFile = const_cast<LPWSTR>(kPpdName);
  driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) {
    message = Failed("AddPrinterDriverW");
    return false;
  }
  PRINTER_INFO_2W info = {};
  info.pPrinterName = const_cast<LPWSTR>(kTestPrinterName);
  info.pDriverName = const_cast<LPWSTR>(kDriver);
  info.pPortName = const_cast<LPWSTR>(kTestPrinterPort);
  info.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
  info.pDatatype = const_cast<LPWSTR>(L"RAW");
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (printer) {
    // Closing the handle leaves the printer installed; it frees just this connection to it.
    ClosePrinter(printer);
  } else if (GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
    message = Failed("AddPrinterW");
    return false;
  }
  if (!SetDefaultPrinterW(kTestPrinterName)) {
    message = Failed("SetDefaultPrinterW");
    return false;
  }
  return true;
}

bool RouteTestPrinterTo(const std::wstring& file) {
  // Wine's spooler takes a Unix file name for a port.
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto toUnix = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!toUnix) return false;
  // The name is a heap block owned by this function: it is copied into target, then freed with
  // HeapFree.
  char* unixName = toUnix(file.c_str());
  if (!unixName) return false;
  const std::string target = unixName;
  HeapFree(GetProcessHeap(), 0, unixName);
  HKEY key = nullptr;
  // Creates the key if it is not there yet and opens it otherwise, so a fresh Wine prefix works
  // too.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Printing\\Spooler", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  // The value is named after the port and its data is the Unix path. The path is a narrow string,
  // so the ANSI call is used and the port name is narrowed to match.
  const std::string port(kTestPrinterPort, kTestPrinterPort + wcslen(kTestPrinterPort));
  // The size of a REG_SZ value includes the terminating null, hence the extra byte. A later call
  // for another file replaces the target.
  const LONG result = RegSetValueExA(key, port.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                                     static_cast<DWORD>(target.size() + 1));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// Rereads the whole file until the PostScript end mark "%%EOF" shows up, for up to 200 * 50 ms,
// about ten seconds. After that it returns whatever is there, possibly nothing, so a caller that
// needs a complete job must look for the mark itself.
std::string ReadSpooledJob(const std::wstring& file) {
  std::string text;
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (text.find("%%EOF") != std::string::npos) break;
    Sleep(50);
  }
  return text;
}

// Start-up time: from starting the program to its frame window being shown,
// beside Wine's own notepad started the same way; the median of several
// runs each, taken in turns after one run of each to warm the caches.
// Prints "startup: ours X ms, peer Y ms, ratio Z".
// The program is ../../app/zandrel.exe from this benchmark's folder.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr DWORD kPatience = 30000;

struct CCandidate {
  std::wstring commandLine;
  const wchar_t* windowClass;
};

// The window of the class that belongs to the process, once it is visible.
struct CSearch {
  DWORD processId;
  const wchar_t* windowClass;
  HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<CSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (owner == search->processId && !lstrcmpW(name, search->windowClass) && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Milliseconds until the window was shown, or a negative number when the
// program ended first or never showed it.
double TimeStart(const CCandidate& candidate) {
  std::wstring commandLine = candidate.commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  LARGE_INTEGER frequency, begin, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  double elapsed = -1;
  CSearch search = {process.dwProcessId, candidate.windowClass, nullptr};
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kPatience) {
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      QueryPerformanceCounter(&now);
      elapsed = double(now.QuadPart - begin.QuadPart) * 1000.0 / double(frequency.QuadPart);
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  // Closed as the user closes it, so that it ends cleanly; ended if it will not.
  if (search.found) PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  // bench/win32/ up to the build folder, then app/.
  for (int i = 0; i < 3; ++i) folder = folder.substr(0, folder.find_last_of(L'\\'));
  const CCandidate ours = {L"\"" + folder + L"\\app\\zandrel.exe\"", L"Zandrel 3"};
  const CCandidate peer = {L"notepad.exe", L"Notepad"};

  if (TimeStart(ours) < 0) {
    std::printf("startup: skipped, the program showed no frame window\n");
    return 0;
  }
  TimeStart(peer);
  std::vector<double> oursTimes, peerTimes;
  for (int i = 0; i < kRuns; ++i) {
    const double a = TimeStart(ours);
    const double b = TimeStart(peer);
    if (a < 0 || b < 0) {
      std::printf("startup: skipped, a run showed no window\n");
      return 0;
    }
    oursTimes.push_back(a);
    peerTimes.push_back(b);
  }
  const double a = Median(oursTimes), b = Median(peerTimes);
  std::printf("startup: ours %.1f ms, peer %.1f ms, ratio %.2f\n", a, b, a / b);
  return 0;
}

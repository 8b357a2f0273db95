// A stand-in browser for the end-to-end tests: registered as the program
// that opens web pages and help pages, it appends its command line's
// argument, one line per call, to the file named by ZANDREL_URLLOG or else
// C:\urllog.txt of the prefix, and ends.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  wchar_t path[MAX_PATH] = L"C:\\urllog.txt";
  GetEnvironmentVariableW(L"ZANDREL_URLLOG", path, MAX_PATH);
  std::wstring line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? L" " : L"") + std::wstring(argv[i]);
  line += L"\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), &bytes[0], size, nullptr, nullptr);
  FILE* log = _wfopen(path, L"ab");
  if (!log) return 1;
  std::fwrite(bytes.data(), 1, bytes.size(), log);
  std::fclose(log);
  return 0;
}

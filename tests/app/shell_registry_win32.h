#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "app/file_association.h"
#include "tests/app/child_process_win32.h"

// The values of one registry key as Wine's own reg.exe lists them, an
// outside judge of what the program wrote: name -> "TYPE data", the
// default value named "(Default)". Empty when the key is missing.
inline std::map<std::wstring, std::wstring> QueryRegistryKey(const std::wstring& key) {
  std::string output;
  std::map<std::wstring, std::wstring> values;
  if (RunChildProcess(L"reg.exe query \"" + key + L"\"", &output) != 0) return values;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 4, "    ") != 0) continue;
    line.erase(0, 4);
    const size_t nameEnd = line.find("    ");
    if (nameEnd == std::string::npos) continue;
    const size_t typeEnd = line.find("    ", nameEnd + 4);
    const std::string name = line.substr(0, nameEnd);
    const std::string type = line.substr(nameEnd + 4, typeEnd == std::string::npos ? std::string::npos : typeEnd - nameEnd - 4);
    const std::string data = typeEnd == std::string::npos ? "" : line.substr(typeEnd + 4);
    // The listing is in the console's code page; the values the tests look
    // for are ASCII.
    const std::string entry = type + " " + data;
    values[std::wstring(name.begin(), name.end())] = std::wstring(entry.begin(), entry.end());
  }
  return values;
}

inline std::wstring QueryRegistryValue(const std::wstring& key, const std::wstring& name) {
  const auto values = QueryRegistryKey(key);
  const auto found = values.find(name);
  return found == values.end() ? L"" : found->second;
}

// Removes the program's classes of the current user before and after a test,
// so that each starts from a system that never saw the program.
class CShellRegistryCleanup {
 public:
  CShellRegistryCleanup() { Remove(); }
  ~CShellRegistryCleanup() { Remove(); }
  CShellRegistryCleanup(const CShellRegistryCleanup&) = delete;
  CShellRegistryCleanup& operator=(const CShellRegistryCleanup&) = delete;

 private:
  static void Remove() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".vuv");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kOwnClassName);
    HKEY classes = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUserClassesKey, 0, KEY_ALL_ACCESS, &classes) != ERROR_SUCCESS) return;
    RegDeleteTreeW(classes, L".vuv");
    RegDeleteTreeW(classes, kOwnClassName);
    RegCloseKey(classes);
  }
};

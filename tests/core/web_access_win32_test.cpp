#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/web_access.h"

namespace {

bool KeyOpens(const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The system probe reads the registry as it is.
TEST(WebAccessWin32, TheSystemProbeSeesTheRegisteredHandlers) {
  CWebAccess::CProbe& probe = SystemWebProbe();
  for (const wchar_t* name : {L".html", L"http", L"mailTo", L".no-such-zandrel-type"}) {
    EXPECT_EQ(probe.HasClassesKey(name), KeyOpens(name)) << testing::PrintToString(std::wstring(name));
  }
  EXPECT_FALSE(probe.HasClassesKey(L".no-such-zandrel-type"));
  const bool online = probe.IsOnline();
  EXPECT_EQ(probe.IsOnline(), online);
}

// A library of the internet library's name beside the program is never
// taken for it: only the system folder's copy is loaded.
TEST(WebAccessWin32, TheInternetLibraryComesFromTheSystemFolder) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring beside = self;
  beside = beside.substr(0, beside.find_last_of(L"\\/") + 1) + L"wininet.dll";
  ASSERT_NE(GetFileAttributesW(beside.c_str()), INVALID_FILE_ATTRIBUTES) << "the stand-in was not built";
  SystemWebProbe().IsOnline();
  const HMODULE loaded = GetModuleHandleW(L"wininet.dll");
  ASSERT_NE(loaded, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(loaded, path, MAX_PATH);
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(_wcsnicmp(path, system, length), 0) << testing::PrintToString(std::wstring(path));
}

}  // namespace

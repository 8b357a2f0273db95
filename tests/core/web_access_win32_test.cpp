#include <windows.h>

#include <gtest/gtest.h>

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

}  // namespace

#include <windows.h>

#include <string>

#include "core/web_access.h"

namespace {

// Only the system's own copy: a bare name would search the program's folder
// first, where anyone could leave a library of that name. Systems that do
// not know the search flag get the full path of the system folder instead.
HMODULE LoadFromSystemFolder(const wchar_t* name) {
  HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str());
}

// The internet library is loaded at run time, once, and released when the
// program ends; without it the machine counts as offline.
class CInternetLibrary {
 public:
  CInternetLibrary() : m_module(LoadFromSystemFolder(L"wininet.dll")) {}
  ~CInternetLibrary() {
    if (m_module) FreeLibrary(m_module);
  }
  CInternetLibrary(const CInternetLibrary&) = delete;
  CInternetLibrary& operator=(const CInternetLibrary&) = delete;

  bool IsConnected() const {
    if (!m_module) return false;
    using ConnectedState = BOOL(WINAPI*)(LPDWORD, DWORD);
    const auto query = reinterpret_cast<ConnectedState>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "InternetGetConnectedState")));
    DWORD flags = 0;
    return query && query(&flags, 0) != 0;
  }

 private:
  HMODULE m_module;
};

class CSystemProbe final : public CWebAccess::CProbe {
 public:
  bool IsOnline() override {
    static const CInternetLibrary library;
    return library.IsConnected();
  }

  bool HasClassesKey(const wchar_t* name) override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

}  // namespace

CWebAccess::CProbe& SystemWebProbe() {
  static CSystemProbe probe;
  return probe;
}

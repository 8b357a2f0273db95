#include <windows.h>

#include "core/web_access.h"

namespace {

// The internet library is loaded at run time, once, and released when the
// program ends; without it the machine counts as offline.
class CInternetLibrary {
 public:
  CInternetLibrary() : m_module(LoadLibraryW(L"wininet.dll")) {}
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

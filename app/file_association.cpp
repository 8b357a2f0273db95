#include "app/file_association.h"

#include <shlobj.h>

#include <vector>

#include "app/program_identity.h"
#include "core/registry_key.h"
#include "core/ui_text.h"

namespace {

constexpr wchar_t kExtension[] = L".vuv";
// The course file of the empty format, for the shell's New menu.
constexpr char kEmptyCourse[] = "Begin Zandrel\r\nVersion Empty\r\nEnd Zandrel\r\n";
constexpr CLS::Id kDocumentTypeText = 2002;

bool s_handedOver = false;

// Where the classes go: HKEY_CLASSES_ROOT itself, which the shell reads
// (Wine's shell sees nothing else), or the current user's classes, which a
// standard account may change and the system merges into it, where writing
// HKEY_CLASSES_ROOT is refused.
HKEY OpenClassesRoot(std::wstring& prefix) {
  HKEY probe = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kExtension, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &probe,
                      nullptr) == ERROR_SUCCESS) {
    RegCloseKey(probe);
    prefix.clear();
    return HKEY_CLASSES_ROOT;
  }
  prefix = std::wstring(kUserClassesKey) + L"\\";
  return HKEY_CURRENT_USER;
}

LONG CreateClassKey(CRegistryKey& key, const std::wstring& subkey) {
  std::wstring prefix;
  const HKEY root = OpenClassesRoot(prefix);
  return key.Create(root, prefix + subkey);
}

// As the shell sees it; reading creates nothing.
std::wstring ReadExtensionOwner() {
  wchar_t owner[260] = {};
  DWORD size = sizeof owner - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CLASSES_ROOT, kExtension, nullptr, RRF_RT_REG_SZ, nullptr, owner, &size) != ERROR_SUCCESS)
    return std::wstring();
  return owner;
}

void WriteExtensionOwner(const wchar_t* className) {
  CRegistryKey key;
  CreateClassKey(key, kExtension);
  key.SetString(L"", className);
}

}  // namespace

void RegisterShellVerb(HKEY shell, const std::wstring& verb, const std::wstring& ddeCommand,
                       const std::wstring& exePath) {
  CRegistryKey command;
  command.Create(shell, verb + L"\\command");
  command.SetString(L"", L"\"" + exePath + L"\" /dde");
  CRegistryKey ddeexec;
  ddeexec.Create(shell, verb + L"\\ddeexec");
  ddeexec.SetString(L"", ddeCommand);
  ddeexec.SetString(L"application", GetProductName());
}

bool RegisterFileAssociation() { return RegisterFileAssociationFor(GetShortExePath()); }

bool RegisterFileAssociationFor(const std::wstring& exePath) {
  // Without a path to start the program by (one too long for the system to
  // shorten), the association stays as it was rather than run nothing.
  if (exePath.empty()) return false;
  const std::wstring before = ReadExtensionOwner();
  WriteExtensionOwner(kOwnClassName);
  {
    CRegistryKey shellNew;
    CreateClassKey(shellNew, std::wstring(kExtension) + L"\\ShellNew");
    shellNew.SetAnsiString(L"Data", kEmptyCourse, true);
  }
  {
    CRegistryKey documentClass;
    CreateClassKey(documentClass, kOwnClassName);
    documentClass.SetString(L"", GetUiText(kDocumentTypeText));
    CRegistryKey icon;
    icon.Create(documentClass.Handle(), L"DefaultIcon");
    icon.SetString(L"", exePath + L",-102");
    CRegistryKey shell;
    shell.Create(documentClass.Handle(), L"shell");
    RegisterShellVerb(shell.Handle(), L"open", L"[open(\"%1\")]", exePath);
    RegisterShellVerb(shell.Handle(), L"print", L"[print(\"%1\")]", exePath);
    RegisterShellVerb(shell.Handle(), L"printto", L"[printto(\"%1\",\"%2\",\"%3\",\"%4\")]", exePath);
  }
  if (ReadExtensionOwner() == before) return false;
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  return true;
}

void ToggleAssociation() {
  WriteExtensionOwner(s_handedOver ? kOwnClassName : kOtherClassName);
  s_handedOver = !s_handedOver;
}

bool IsAssociationHandedOver() { return s_handedOver; }

bool SystemAllowsAssociationToggle(DWORD platformId, DWORD majorVersion) {
  return platformId == VER_PLATFORM_WIN32_WINDOWS || (platformId == VER_PLATFORM_WIN32_NT && majorVersion < 6);
}

bool IsAssociationToggleOffered() {
  // Read only: the other class must not be created by asking for it.
  DWORD size = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, kOtherClassName, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
          ERROR_SUCCESS ||
      size <= sizeof(wchar_t))
    return false;
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
  size = DWORD(text.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CLASSES_ROOT, kOtherClassName, nullptr, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
          ERROR_SUCCESS ||
      text[0] == L'\0')
    return false;
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExW(&version)) return false;
  return SystemAllowsAssociationToggle(version.dwPlatformId, version.dwMajorVersion);
}

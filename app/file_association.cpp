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

LONG CreateClassKey(CRegistryKey& key, const std::wstring& subkey) {
  return key.Create(HKEY_CURRENT_USER, std::wstring(kUserClassesKey) + L"\\" + subkey);
}

std::wstring ReadExtensionOwner() {
  CRegistryKey key;
  CreateClassKey(key, kExtension);
  return key.GetString(L"", L"");
}

void WriteExtensionOwner(const wchar_t* className) {
  CRegistryKey key;
  CreateClassKey(key, kExtension);
  key.SetString(L"", className);
}

}  // namespace

void RegisterShellVerb(HKEY shell, const std::wstring& verb, const std::wstring& ddeCommand) {
  CRegistryKey command;
  command.Create(shell, verb + L"\\command");
  command.SetString(L"", L"\"" + GetShortExePath() + L"\" /dde");
  CRegistryKey ddeexec;
  ddeexec.Create(shell, verb + L"\\ddeexec");
  ddeexec.SetString(L"", ddeCommand);
  ddeexec.SetString(L"application", GetProductName());
}

bool RegisterFileAssociation() {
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
    icon.SetString(L"", GetShortExePath() + L",-102");
    CRegistryKey shell;
    shell.Create(documentClass.Handle(), L"shell");
    RegisterShellVerb(shell.Handle(), L"open", L"[open(\"%1\")]");
    RegisterShellVerb(shell.Handle(), L"print", L"[print(\"%1\")]");
    RegisterShellVerb(shell.Handle(), L"printto", L"[printto(\"%1\",\"%2\",\"%3\",\"%4\")]");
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

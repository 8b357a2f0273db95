/*
 * Forwards each setting call to one registry key object shared by the whole program. It holds no
 * handle until OpenSettingsKey succeeds, and the key's own null checks supply the defaults and
 * ignored writes.
 */
#include "core/settings.h"

#include "core/registry_key.h"

namespace {
CRegistryKey& SettingsKey() {
  static CRegistryKey key;
  return key;
}
}  // namespace

long OpenSettingsKey(const std::wstring& subkey) { return SettingsKey().Create(HKEY_CURRENT_USER, subkey); }

void CloseSettingsKey() { SettingsKey().Close(); }

void SetSettingInt(const std::wstring& name, int value) { SettingsKey().SetInt(name, value); }

int GetSettingInt(const std::wstring& name, int def) { return SettingsKey().GetInt(name, def); }

// The explicit string selects the other overload; passing the pointer on would make this function
// call itself.
int GetSettingInt(const wchar_t* name, int def) { return GetSettingInt(std::wstring(name), def); }

void SetSettingString(const std::wstring& name, const std::wstring& text) { SettingsKey().SetString(name, text); }

std::wstring GetSettingString(const std::wstring& name, const std::wstring& def) {
  return SettingsKey().GetString(name, def);
}

void SetSettingAnsiString(const std::wstring& name, const std::string& text) {
  // Stored as text, not binary, because GetAnsiString accepts only REG_SZ.
  SettingsKey().SetAnsiString(name, text, false);
}

std::string GetSettingAnsiString(const std::wstring& name, const std::string& def) {
  return SettingsKey().GetAnsiString(name, def);
}

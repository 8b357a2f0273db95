#pragma once
// The program's settings: named values under one key of the current user.
// Reads never fail (a missing or unreadable value gives the caller's default)
// and failed writes are ignored. Until OpenSettingsKey succeeds, reads give
// defaults and writes do nothing.
#include <string>

// The program's key below HKEY_CURRENT_USER.
constexpr wchar_t kSettingsKey[] = L"Software\\Tavrin\\Zandrel 3";

// Closes the settings key held before and opens (creating when missing) the
// subkey of HKEY_CURRENT_USER; 0 on success, else the system's error code.
long OpenSettingsKey(const std::wstring& subkey);
void CloseSettingsKey();

void SetSettingInt(const std::wstring& name, int value);
// Reads any value of up to four bytes over the default, whatever its type.
int GetSettingInt(const std::wstring& name, int def);
// The same without a string to build for the name where nothing can be
// found, as every new course reads a dozen of them.
int GetSettingInt(const wchar_t* name, int def);
void SetSettingString(const std::wstring& name, const std::wstring& text);
// Only a string value counts; an empty one is "" and not the default.
std::wstring GetSettingString(const std::wstring& name, const std::wstring& def);
// 8-bit text in the ANSI code page.
void SetSettingAnsiString(const std::wstring& name, const std::string& text);
std::string GetSettingAnsiString(const std::wstring& name, const std::string& def);

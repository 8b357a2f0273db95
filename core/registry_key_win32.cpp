/*
 * Wraps the registry calls around one owned handle, which Create and Close replace and every other
 * method tests first. Integers pass through a fixed four-byte variable. Strings are read in two
 * steps, first asking for type and size and then fetching the data, and both steps must succeed
 * with REG_SZ or the default is returned.
 */
#include "core/registry_key.h"

#include <algorithm>
#include <vector>

#include "core/text_buffers.h"

LONG CRegistryKey::Create(HKEY parent, const std::wstring& subkey) {
  Close();
  HKEY key = nullptr;
  // The new handle goes to a local first, so key_ stays null unless the call succeeds.
  const LONG error = RegCreateKeyW(parent, subkey.c_str(), &key);
  if (error == ERROR_SUCCESS) key_ = key;
  return error;
}

void CRegistryKey::Close() {
  if (key_) RegCloseKey(key_);
  // Clearing the handle makes a second Close, such as the destructor's, harmless.
  key_ = nullptr;
}

void CRegistryKey::SetInt(const std::wstring& name, int value) {
  if (!key_) return;
  const DWORD data = DWORD(value);
  RegSetValueExW(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
}

int CRegistryKey::GetInt(const std::wstring& name, int def) const {
  if (!key_) return def;
  DWORD data = DWORD(def);
  // Passed in as the room available: a value longer than four bytes makes the query fail and the
  // default is returned. A one-byte value 5 over the default 0x100 gives 0x105.
  DWORD size = sizeof data;
  if (RegQueryValueExW(key_, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size) !=
      ERROR_SUCCESS)
    return def;
  return int(data);
}

void CRegistryKey::SetString(const std::wstring& name, const std::wstring& text) {
  if (!key_) return;
  RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 DWORD((text.size() + 1) * sizeof(wchar_t)));
}

// Values are outside input: any program can store one without a terminator
// or with an odd byte count, so each read goes to a zeroed buffer one unit
// longer than the data and stops at the data's length.
std::wstring CRegistryKey::GetString(const std::wstring& name, const std::wstring& def) const {
  DWORD type = 0;
  DWORD size = 0;
  if (!key_ || RegQueryValueExW(key_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return def;
  // An odd byte count rounds down but still fits: 7 bytes give 3 + 1 units, which is 8 bytes of
  // room.
  std::vector<wchar_t> units(size / sizeof(wchar_t) + 1, L'\0');
  size = DWORD(units.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return def;
  // The second query has set size to the bytes really read, which can differ from the first answer
  // if the value changed in between. The bound keeps the search inside the buffer.
  const auto end = units.begin() + std::min<size_t>(size / sizeof(wchar_t), units.size());
  return std::wstring(units.begin(), std::find(units.begin(), end, L'\0'));
}

void CRegistryKey::SetAnsiString(const std::wstring& name, const std::string& text, bool binary) {
  if (!key_) return;
  RegSetValueExA(key_, CAnsiFromWide(name).Data(), 0, binary ? REG_BINARY : REG_SZ,
                 reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
}

std::string CRegistryKey::GetAnsiString(const std::wstring& name, const std::string& def) const {
  if (!key_) return def;
  // The 8-bit query also takes its value name as 8-bit text, so the name is converted once for
  // both calls.
  const CAnsiFromWide ansiName(name);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key_, ansiName.Data(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return def;
  std::vector<char> bytes(size + 1, '\0');
  size = DWORD(bytes.size());
  if (RegQueryValueExA(key_, ansiName.Data(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return def;
  const auto end = bytes.begin() + std::min<size_t>(size, bytes.size());
  return std::string(bytes.begin(), std::find(bytes.begin(), end, '\0'));
}

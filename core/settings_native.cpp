// The native leg's settings live in memory, by the registry's rules: typed
// values of bytes, names and keys compared without ASCII case, and 8-bit
// strings kept as UTF-16 converted through the ANSI code page.
#include <cstdint>
#include <map>
#include <vector>

#include "core/settings.h"
#include "core/text_buffers.h"

namespace {
// String reads insist on the type, while integer reads look only at the byte count.
enum class CValueType { String, Dword };

struct CStoredValue {
  CValueType type;
  std::vector<uint8_t> bytes;
};

typedef std::map<std::wstring, CStoredValue> CValues;

struct CSettingsStore {
  // A map never moves its elements, so the open pointer stays valid while further keys are added.
  std::map<std::wstring, CValues> keys;
  // Null while no key is open; reads then give defaults and writes are dropped.
  CValues* open = nullptr;
};

CSettingsStore& Store() {
  static CSettingsStore store;
  return store;
}

std::wstring Folded(std::wstring name) {
  for (wchar_t& c : name)
    if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  return name;
}

// The pointer leads into the store, so a later write to the same name changes what it shows.
const CStoredValue* Find(const std::wstring& name) {
  CValues* values = Store().open;
  if (!values) return nullptr;
  const auto it = values->find(Folded(name));
  return it != values->end() ? &it->second : nullptr;
}

void Put(const std::wstring& name, CValueType type, std::vector<uint8_t> bytes) {
  // Replaces the type together with the bytes, so a number can take the place of a string under
  // the same name.
  if (CValues* values = Store().open) (*values)[Folded(name)] = {type, std::move(bytes)};
}
}  // namespace

long OpenSettingsKey(const std::wstring& subkey) {
  // Indexing creates a missing key and finds an existing one, so values survive closing and
  // reopening.
  Store().open = &Store().keys[Folded(subkey)];
  return 0;
}

void CloseSettingsKey() { Store().open = nullptr; }

void SetSettingInt(const std::wstring& name, int value) {
  const uint32_t v = uint32_t(value);
  Put(name, CValueType::Dword, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

int GetSettingInt(const std::wstring& name, int def) {
  const CStoredValue* value = Find(name);
  // A short string qualifies too: "A" is stored as the bytes 65 0 0 0 and reads as 65.
  if (!value || value->bytes.size() > 4) return def;
  // The stored bytes overwrite the low end of the default, little-endian.
  uint32_t result = uint32_t(def);
  // Bytes the value lacks keep those of the default: the two zero bytes of an empty string over
  // 0x12345 give 0x10000.
  for (size_t i = 0; i < value->bytes.size(); ++i)
    result = (result & ~(0xFFu << (8 * i))) | (uint32_t(value->bytes[i]) << (8 * i));
  return int(result);
}

int GetSettingInt(const wchar_t* name, int def) {
  // Returns before the string for the name is built; with a key open, the other overload does the
  // work.
  if (Store().open == nullptr) return def;
  return GetSettingInt(std::wstring(name), def);
}

void SetSettingString(const std::wstring& name, const std::wstring& text) {
  std::vector<uint8_t> bytes;
  // Two bytes per unit whatever the width of wchar_t, plus two for the terminating zero.
  bytes.reserve((text.size() + 1) * 2);
  for (wchar_t c : text) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(uint32_t(c) >> 8));
  }
  // The terminator is part of the stored size, so "" takes two bytes and is still found as a
  // value.
  bytes.insert(bytes.end(), {0, 0});
  Put(name, CValueType::String, std::move(bytes));
}

std::wstring GetSettingString(const std::wstring& name, const std::wstring& def) {
  const CStoredValue* value = Find(name);
  if (!value || value->type != CValueType::String) return def;
  std::wstring text;
  // Takes whole pairs only; an odd last byte would be left out.
  for (size_t i = 0; i + 1 < value->bytes.size(); i += 2) {
    const wchar_t unit = wchar_t(value->bytes[i] | (value->bytes[i + 1] << 8));
    if (!unit) break;
    text += unit;
  }
  return text;
}

void SetSettingAnsiString(const std::wstring& name, const std::string& text) {
  CAnsiTextBuffer buffer(text.size());
  // Copies no terminating zero; the buffer is zeroed and one byte longer than the text, so it ends
  // in one already.
  text.copy(buffer.Data(), text.size());
  SetSettingString(name, buffer.ToWide());
}

std::string GetSettingAnsiString(const std::wstring& name, const std::string& def) {
  const CStoredValue* value = Find(name);
  // The check comes first so that the default is returned as given, without a trip through the
  // code page.
  if (!value || value->type != CValueType::String) return def;
  // The string is built from the temporary's bytes before the temporary is destroyed.
  return CAnsiFromWide(GetSettingString(name, std::wstring())).Data();
}

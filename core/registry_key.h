#pragma once
// Windows only: included by *_win32.cpp files and Windows-only tests.
#include <windows.h>

#include <string>

// Owns one open registry key, or none when creating it failed. Nothing is
// reported: without a key, writes do nothing and reads give the default, so
// no caller handles registry errors.
class CRegistryKey {
 public:
  CRegistryKey() = default;
  ~CRegistryKey() { Close(); }
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Opens the subkey of parent, creating it when missing; closes the key held
  // before. The handle stays none when this fails.
  LONG Create(HKEY parent, const std::wstring& subkey);
  void Close();
  HKEY Handle() const { return key_; }

  void SetInt(const std::wstring& name, int value);
  // The first four bytes of the value whatever its type, laid over the
  // default, so a shorter value replaces only its own bytes; the default when
  // the value is missing or longer than four bytes.
  int GetInt(const std::wstring& name, int def) const;

  void SetString(const std::wstring& name, const std::wstring& text);
  // A REG_SZ value up to its first zero, or the default for any other type.
  std::wstring GetString(const std::wstring& name, const std::wstring& def) const;

  // The 8-bit text with its terminating zero, as REG_BINARY when binary,
  // else as REG_SZ through the ANSI code page.
  void SetAnsiString(const std::wstring& name, const std::string& text, bool binary);
  // A REG_SZ value in the ANSI code page up to its first zero, or the
  // default for any other type.
  std::string GetAnsiString(const std::wstring& name, const std::string& def) const;

 private:
  HKEY key_ = nullptr;
};

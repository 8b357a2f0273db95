/*
 * Checks the settings functions and CRegistryKey against the Windows registry itself, where values
 * can have types and sizes the setters would not produce. The fixture deletes the test's subkey
 * but leaves opening to the test, so raw values can be planted with PutRaw first and then read
 * through the getters. In the other direction, stored values are examined with direct API calls
 * and with reg.exe run as a child process.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry_key.h"
#include "core/settings.h"

// These run against the real registry of the test prefix, each test on a
// subkey of its own that it first removes.
namespace {
const wchar_t kTestRoot[] = L"Software\\Tavrin\\ZandrelTest\\";
const int kDefault = 0x11223344;

class SettingsWin32 : public testing::Test {
 protected:
  // The result of the deletion is ignored because on a first run there is no key to delete.
  void SetUp() override {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    subkey_ = kTestRoot + std::wstring(test.begin(), test.end());
    RegDeleteTreeW(HKEY_CURRENT_USER, subkey_.c_str());
  }
  // Runs after tests that never opened the settings key as well, so closing must work without an
  // open one.
  void TearDown() override { CloseSettingsKey(); }

  // Stores a value as another program might, bypassing our writers.
  void PutRaw(const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    // Creates the key or opens an existing one, so it works before OpenSettingsKey. A failed
    // assertion leaves only this helper, not the calling test.
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, subkey_.c_str(), &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, bytes.data(), DWORD(bytes.size())), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  std::wstring subkey_;
};

// Cuts or zero-pads the text to count bytes, which the caller picks to control the terminator:
// L"abc" is 6 bytes, so 6 stores none and 8 adds one. An odd count splits a character.
std::vector<BYTE> WideBytes(const std::wstring& text, size_t count) {
  std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(text.c_str()),
                          reinterpret_cast<const BYTE*>(text.c_str() + text.size()));
  bytes.resize(count);
  return bytes;
}

// Runs a console program and returns what it printed.
std::string RunAndCapture(std::wstring command) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return std::string();
  // Both pipe ends were created inheritable, but the child needs only the writing one.
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may modify the command line in place, which is why command is taken by value
  // and passed as a writable buffer.
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process);
  // Our copy of the writing end must go before the read loop. While it is open, ReadFile would not
  // report the end of the output after the child exits, and the loop would hang.
  CloseHandle(write);
  std::string output;
  char chunk[512];
  DWORD got = 0;
  while (started && ReadFile(read, chunk, sizeof chunk, &got, nullptr) && got) output.append(chunk, got);
  CloseHandle(read);
  if (started) {
    // The wait comes after the pipe is drained: a child blocked on a full pipe would never exit.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  return output;
}
}  // namespace

TEST_F(SettingsWin32, FirstOpenCreatesTheKey) {
  HKEY probe = nullptr;
  // SetUp has deleted the key, so this probe must fail; otherwise the test could not tell creating
  // from opening.
  ASSERT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_READ, &probe), ERROR_SUCCESS);
  ASSERT_EQ(OpenSettingsKey(subkey_), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_READ, &probe), ERROR_SUCCESS);
  RegCloseKey(probe);
  EXPECT_EQ(GetSettingInt(L"Zoom", 100), 100);
  EXPECT_EQ(GetSettingString(L"Folder", L"C:\\"), L"C:\\");
}

TEST_F(SettingsWin32, IntsReadTheFirstFourBytesOfAnyType) {
  // Bytes are taken in little-endian order whatever the type: "AB" is 41 00 42 00, or 0x00420041.
  // With two bytes stored, the default's 44 33 22 11 becomes 12 34 22 11. Five bytes do not fit an
  // int and leave the default whole.
  const struct {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> bytes;
    int value;
  } cases[] = {
      {L"Dword", REG_DWORD, {0x2a, 0, 0, 0}, 42},
      {L"Text AB", REG_SZ, WideBytes(L"AB", 4), 0x00420041},
      {L"Two bytes", REG_BINARY, {0x12, 0x34}, 0x11223412},  // only its own bytes replace the default's
      {L"Five bytes", REG_BINARY, {1, 2, 3, 4, 5}, kDefault},
  };
  for (const auto& c : cases) PutRaw(c.name, c.type, c.bytes);
  ASSERT_EQ(OpenSettingsKey(subkey_), ERROR_SUCCESS);
  for (const auto& c : cases) EXPECT_EQ(GetSettingInt(c.name, kDefault), c.value) << c.name;
}

TEST_F(SettingsWin32, StringsStopAtTheDataTheValueHolds) {
  // Seven bytes hold three whole characters, and the odd byte is dropped. A REG_SZ without data is
  // an empty string, whereas the other two types are not accepted as strings and give the default.
  const struct {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> bytes;
    const wchar_t* wide;
    const char* ansi;
  } cases[] = {
      {L"Seven bytes", REG_SZ, WideBytes(L"abcd", 7), L"abc", "abc"},  // no terminator, odd count
      {L"Six bytes", REG_SZ, WideBytes(L"abc", 6), L"abc", "abc"},
      {L"Inner zero", REG_SZ, WideBytes(std::wstring(L"ab\0cd", 5), 10), L"ab", "ab"},
      {L"No bytes", REG_SZ, {}, L"", ""},
      {L"Expandable", REG_EXPAND_SZ, WideBytes(L"abc", 8), L"default", "default"},
      {L"Binary", REG_BINARY, {'a', 'b', 0}, L"default", "default"},
  };
  for (const auto& c : cases) PutRaw(c.name, c.type, c.bytes);
  ASSERT_EQ(OpenSettingsKey(subkey_), ERROR_SUCCESS);
  for (const auto& c : cases) {
    EXPECT_EQ(GetSettingString(c.name, L"default"), c.wide) << c.name;
    EXPECT_EQ(GetSettingAnsiString(c.name, "default"), c.ansi) << c.name;
  }
}

TEST_F(SettingsWin32, AnsiStringsStoreTheirTerminatingZero) {
  CRegistryKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, subkey_), ERROR_SUCCESS);
  // The last argument selects the stored type: false gives REG_SZ, true gives REG_BINARY.
  key.SetAnsiString(L"Text", "abc", false);
  key.SetAnsiString(L"Data", "abc", true);
  const struct {
    const char* name;
    DWORD type;
  } cases[] = {{"Text", REG_SZ}, {"Data", REG_BINARY}};
  for (const auto& c : cases) {
    DWORD type = 0, size = 0;
    // With no data buffer the query reports only type and size. The ANSI form counts string sizes
    // in ANSI bytes, so both values measure 4: three letters and the zero.
    ASSERT_EQ(RegQueryValueExA(key.Handle(), c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(size, 4u) << c.name;
  }
}

TEST_F(SettingsWin32, KeyThatCouldNotBeCreatedIgnoresEverything) {
  CRegistryKey key;
  // A null parent makes the creation fail. The object stays usable with a null handle, and the
  // calls below must neither store anything nor crash.
  EXPECT_NE(key.Create(nullptr, L"Nowhere"), ERROR_SUCCESS);
  EXPECT_EQ(key.Handle(), nullptr);
  key.SetInt(L"Int", 1);
  key.SetString(L"Text", L"x");
  key.SetAnsiString(L"Ansi", "x", true);
  EXPECT_EQ(key.GetInt(L"Int", kDefault), kDefault);
  EXPECT_EQ(key.GetString(L"Text", L"default"), L"default");
  EXPECT_EQ(key.GetAnsiString(L"Ansi", "default"), "default");
}

// The registry's own tool, as an outside judge of what we stored.
TEST_F(SettingsWin32, RegQueryFindsTheValues) {
  ASSERT_EQ(OpenSettingsKey(subkey_), ERROR_SUCCESS);
  SetSettingString(L"Name", L"Final round");
  SetSettingInt(L"Zoom", 42);
  const std::wstring key = L"\"HKCU\\" + subkey_ + L"\"";
  // The settings key is still open here: another process must see the values without a close
  // first.
  const std::string name = RunAndCapture(L"reg.exe query " + key + L" /v Name");
  EXPECT_NE(name.find("Name    REG_SZ    Final round"), std::string::npos) << name;
  const std::string zoom = RunAndCapture(L"reg.exe query " + key + L" /v Zoom");
  EXPECT_NE(zoom.find("Zoom    REG_DWORD    0x2a"), std::string::npos) << zoom;
}

/*
 * Checks the settings functions, which share one current key: OpenSettingsKey selects it and
 * returns 0 on success, the getters and setters work on it, and CloseSettingsKey leaves none
 * selected. A getter returns the caller's default when the value is missing or unsuitable or no
 * key is open, so the expected stored values differ from the defaults passed. The fixture opens a
 * key before each test body and closes it afterwards, and a test may switch or close it midway.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
// Each test keeps its values under a subkey of its own.
class Settings : public testing::Test {
 protected:
  // Widens character by character, which is enough for the plain ASCII names that tests have.
  static std::wstring SubkeyOf(const std::string& test) {
    return L"Software\\Tavrin\\ZandrelTest\\" + std::wstring(test.begin(), test.end());
  }
  // Opens the key without deleting anything, so a name expected to be missing must be one that no
  // test stores under this subkey. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_EQ(OpenSettingsKey(SubkeyOf(testing::UnitTest::GetInstance()->current_test_info()->name())), 0);
  }
  void TearDown() override { CloseSettingsKey(); }
};

// Four different bytes show which of them a short value has replaced.
const int kDefault = 0x11223344;
}  // namespace

TEST_F(Settings, MissingValuesGiveTheDefault) {
  EXPECT_EQ(GetSettingInt(L"Never written", kDefault), kDefault);
  EXPECT_EQ(GetSettingString(L"Never written", L"default"), L"default");
  EXPECT_EQ(GetSettingAnsiString(L"Never written", "default"), "default");
}

TEST_F(Settings, ValuesReadBackAsWritten) {
  for (int value : {0, 1, -1, INT_MIN, INT_MAX, 0x7F80}) {
    SetSettingInt(L"Int", value);
    EXPECT_EQ(GetSettingInt(L"Int", kDefault), value);
  }
  // An empty string is a stored value and must not turn into the default.
  const std::wstring texts[] = {L"", L"C:\\Courses\\Final.vuv", L"caf\u00e9 \u4e2d", std::wstring(300, L'w')};
  for (const std::wstring& text : texts) {
    SetSettingString(L"Text", text);
    EXPECT_EQ(GetSettingString(L"Text", L"default"), text);
  }
  const std::string ansiTexts[] = {"", "abc", "caf\xe9", std::string(300, 'a')};
  for (const std::string& text : ansiTexts) {
    SetSettingAnsiString(L"Ansi", text);
    EXPECT_EQ(GetSettingAnsiString(L"Ansi", "default"), text);
  }
}

// What a value written as one kind reads as through another.
TEST_F(Settings, ValuesReadThroughAnotherKind) {
  SetSettingInt(L"Int 42", 42);
  SetSettingString(L"Empty", L"");
  SetSettingString(L"a", L"a");
  SetSettingString(L"ab", L"ab");
  SetSettingString(L"Wide", L"caf\u00e9 \u4e2d");
  SetSettingAnsiString(L"Ansi", "caf\xe9");

  // An int reads the first four bytes of whatever is stored over the
  // default, and gives the default when more are stored.
  const struct {
    const wchar_t* name;
    // The default lies in memory as 44 33 22 11. L"" stores only its two-byte terminator, leaving
    // 00 00 22 11, or 0x11220000; L"a" fills all four bytes with 61 00 00 00.
    int value;
  } ints[] = {{L"Empty", 0x11220000}, {L"a", 0x61}, {L"ab", kDefault}, {L"Ansi", kDefault}};
  for (const auto& c : ints) EXPECT_EQ(GetSettingInt(c.name, kDefault), c.value) << c.name;

  EXPECT_EQ(GetSettingString(L"Int 42", L"default"), L"default");
  EXPECT_EQ(GetSettingAnsiString(L"Int 42", "default"), "default");
  EXPECT_EQ(GetSettingString(L"Ansi", L"default"), L"caf\u00e9");
  // The ANSI reading replaces U+4E2D with '?', as code page 1252 lacks it.
  EXPECT_EQ(GetSettingAnsiString(L"Wide", "default"), "caf\xe9 ?");
}

TEST_F(Settings, NamesIgnoreCase) {
  SetSettingInt(L"Zoom", 5);
  EXPECT_EQ(GetSettingInt(L"ZOOM", kDefault), 5);
  // Writing under another spelling replaces the int, its type included, instead of adding a second
  // value.
  SetSettingString(L"zoom", L"replaced");
  EXPECT_EQ(GetSettingString(L"Zoom", L"default"), L"replaced");
}

TEST_F(Settings, EachKeyKeepsItsOwnValues) {
  SetSettingInt(L"Here", 1);
  // Opening another key switches to it without a close in between.
  ASSERT_EQ(OpenSettingsKey(SubkeyOf("EachKeyKeepsItsOwnValues elsewhere")), 0);
  EXPECT_EQ(GetSettingInt(L"Here", kDefault), kDefault);
  ASSERT_EQ(OpenSettingsKey(SubkeyOf("EachKeyKeepsItsOwnValues")), 0);
  EXPECT_EQ(GetSettingInt(L"Here", kDefault), 1);
}

TEST_F(Settings, WithoutAKeyReadsGiveDefaultsAndWritesDoNothing) {
  SetSettingInt(L"Stored", 1);
  CloseSettingsKey();
  EXPECT_EQ(GetSettingInt(L"Stored", kDefault), kDefault);
  SetSettingInt(L"While closed", 1);
  SetSettingString(L"While closed text", L"x");
  SetSettingAnsiString(L"While closed ansi", "x");
  // The name must match what SetUp used, or the stored 1 would not be found. Reopening also shows
  // that the writes made while closed were dropped, not held back for the next open.
  ASSERT_EQ(OpenSettingsKey(SubkeyOf("WithoutAKeyReadsGiveDefaultsAndWritesDoNothing")), 0);
  EXPECT_EQ(GetSettingInt(L"Stored", kDefault), 1);
  EXPECT_EQ(GetSettingInt(L"While closed", kDefault), kDefault);
  EXPECT_EQ(GetSettingString(L"While closed text", L"default"), L"default");
  EXPECT_EQ(GetSettingAnsiString(L"While closed ansi", "default"), "default");
}

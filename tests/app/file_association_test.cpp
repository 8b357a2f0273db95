/*
 * Exercises the registry entries that tie .vuv files to the program: writing them, reporting a new
 * owner, handing the extension to another class and back, and deciding whether that switch is
 * offered. Most checks read the registry back as text that starts with the value's type, such as
 * "REG_SZ Zandrel 3"; one asks the shell instead. The default value of .vuv names the owner, and
 * both the registration result and the toggle turn on it.
 */
#include "app/file_association.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include "app/program_identity.h"
#include "core/registry_key.h"
#include "core/ui_text.h"
#include "tests/app/shell_registry_win32.h"

namespace {

const std::wstring kClasses = L"HKCR\\";

TEST(FileAssociation, RegistersTheClassItsVerbsAndTheEmptyCourse) {
  CShellRegistryCleanup cleanup;
  RegisterFileAssociation();
  const std::wstring exe = GetShortExePath();
  // All three verbs share this command line, and only their ddeexec texts tell them apart. For
  // C:\P\Z.EXE the expected value is REG_SZ "C:\P\Z.EXE" /dde, with the quotes as part of the
  // stored data.
  const std::wstring command = L"REG_SZ \"" + exe + L"\" /dde";
  struct {
    std::wstring key, name, value;
  } cases[] = {
      {L".vuv", L"(Default)", L"REG_SZ Zandrel.Course.3"},
      // "Begin Zandrel\r\nVersion Empty\r\nEnd Zandrel\r\n" and one zero byte.
      {L".vuv\\ShellNew", L"Data",
       L"REG_BINARY 426567696E205A616E6472656C0D0A56657273696F6E20456D7074790D0A456E64205A616E6472656C0D0A00"},
      {L"Zandrel.Course.3", L"(Default)", L"REG_SZ " + GetUiText(2002)},
      {L"Zandrel.Course.3\\DefaultIcon", L"(Default)", L"REG_SZ " + exe + L",-102"},
      {L"Zandrel.Course.3\\shell\\open\\command", L"(Default)", command},
      {L"Zandrel.Course.3\\shell\\open\\ddeexec", L"(Default)", L"REG_SZ [open(\"%1\")]"},
      {L"Zandrel.Course.3\\shell\\open\\ddeexec", L"application", L"REG_SZ Zandrel 3"},
      {L"Zandrel.Course.3\\shell\\print\\command", L"(Default)", command},
      {L"Zandrel.Course.3\\shell\\print\\ddeexec", L"(Default)", L"REG_SZ [print(\"%1\")]"},
      {L"Zandrel.Course.3\\shell\\print\\ddeexec", L"application", L"REG_SZ Zandrel 3"},
      {L"Zandrel.Course.3\\shell\\printto\\command", L"(Default)", command},
      {L"Zandrel.Course.3\\shell\\printto\\ddeexec", L"(Default)",
       L"REG_SZ [printto(\"%1\",\"%2\",\"%3\",\"%4\")]"},
      {L"Zandrel.Course.3\\shell\\printto\\ddeexec", L"application", L"REG_SZ Zandrel 3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QueryRegistryValue(kClasses + c.key, c.name), c.value) << testing::Message() << c.key << " " << c.name;
  // No topic: the shell then asks for "System".
  EXPECT_EQ(QueryRegistryKey(kClasses + L"Zandrel.Course.3\\shell\\open\\ddeexec").size(), 2u);
}

// The shell is told of a change of owner, and only then.
TEST(FileAssociation, ReportsOnlyAChangeOfOwner) {
  CShellRegistryCleanup cleanup;
  EXPECT_TRUE(RegisterFileAssociation());
  EXPECT_FALSE(RegisterFileAssociation());
  {
    // The inner block ends the key object's life before the next registration. The empty value
    // name addresses the key's default value, which is where the owner is kept.
    CRegistryKey extension;
    extension.Create(HKEY_CLASSES_ROOT, L".vuv");
    extension.SetString(L"", L"Some.Other.Class");
  }
  // The owner goes from Some.Other.Class back to this program, so the call reports a change again
  // and overwrites the foreign name.
  EXPECT_TRUE(RegisterFileAssociation());
  EXPECT_EQ(QueryRegistryValue(kClasses + L".vuv", L"(Default)"), L"REG_SZ Zandrel.Course.3");
}

// What the shell itself makes of the association, not only the values.
TEST(FileAssociation, TheShellFindsTheCommandAndTheDocumentName) {
  CShellRegistryCleanup cleanup;
  RegisterFileAssociation();
  // The length goes in as the buffer's size in characters. Any result other than S_OK becomes "?",
  // so a failed query shows up as a mismatch and not as an empty text. The document name does not
  // depend on a verb, hence the null below.
  const auto query = [](ASSOCSTR what, const wchar_t* verb) {
    wchar_t text[1024] = {};
    DWORD length = 1024;
    return AssocQueryStringW(0, what, L".vuv", verb, text, &length) == S_OK ? std::wstring(text) : L"?";
  };
  EXPECT_EQ(query(ASSOCSTR_COMMAND, L"open"), L"\"" + GetShortExePath() + L"\" /dde");
  EXPECT_EQ(query(ASSOCSTR_COMMAND, L"printto"), L"\"" + GetShortExePath() + L"\" /dde");
  EXPECT_EQ(query(ASSOCSTR_FRIENDLYDOCNAME, nullptr), GetUiText(2002));
}

// Where HKEY_CLASSES_ROOT may not be written, the current user's classes
// take the association; and a program without a usable path writes nothing.
TEST(FileAssociation, FallsBackToTheUsersClassesAndNeverWritesAnEmptyCommand) {
  CShellRegistryCleanup cleanup;
  // Wine grants every access, so the refusal is a key that no longer exists.
  HKEY gone = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Zandrel test gone", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &gone, nullptr),
            ERROR_SUCCESS);
  // The handle stays open while its key is deleted, and from then on creating subkeys through it
  // fails. Redirecting HKEY_CLASSES_ROOT to it makes each write there fail, for this process only.
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Zandrel test gone");
  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, gone), ERROR_SUCCESS);
  RegisterFileAssociation();
  // Null restores the normal mapping. It has to come before the handle is closed and before
  // HKEY_CLASSES_ROOT is read again, or later lookups would still go to the deleted key.
  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  RegCloseKey(gone);
  EXPECT_EQ(QueryRegistryValue(L"HKCU\\Software\\Classes\\.vuv", L"(Default)"), L"REG_SZ Zandrel.Course.3");
  EXPECT_EQ(QueryRegistryValue(L"HKCU\\Software\\Classes\\Zandrel.Course.3\\shell\\open\\ddeexec", L"(Default)"),
            L"REG_SZ [open(\"%1\")]");

  // HKEY_CLASSES_ROOT also shows the classes under HKCU\Software\Classes, so what the fallback
  // just stored must be gone before the empty results below can prove that nothing was written.
  CShellRegistryCleanup again;
  EXPECT_FALSE(RegisterFileAssociationFor(L""));
  EXPECT_TRUE(QueryRegistryKey(L"HKCR\\Zandrel.Course.3\\shell\\open\\command").empty());
  EXPECT_TRUE(QueryRegistryKey(L"HKCR\\.vuv").empty());
}

TEST(FileAssociation, ToggleHandsTheExtensionOverAndBack) {
  CShellRegistryCleanup cleanup;
  RegisterFileAssociation();
  // Toggling goes by the current owner, so the starting state is asserted first; otherwise the two
  // steps below would run in the opposite direction.
  ASSERT_FALSE(IsAssociationHandedOver());
  ToggleAssociation();
  EXPECT_TRUE(IsAssociationHandedOver());
  EXPECT_EQ(QueryRegistryValue(kClasses + L".vuv", L"(Default)"), L"REG_SZ Vororid.Document");
  ToggleAssociation();
  EXPECT_FALSE(IsAssociationHandedOver());
  EXPECT_EQ(QueryRegistryValue(kClasses + L".vuv", L"(Default)"), L"REG_SZ Zandrel.Course.3");
}

// The platform decides together with the major version: NT 4 and 5 qualify and NT 6 does not,
// while version 4 of the other Windows line does.
TEST(FileAssociation, ToggleIsOfferedOnlyWhereTheSystemHonoursIt) {
  struct {
    DWORD platform, major;
    bool offered;
  } cases[] = {
      {VER_PLATFORM_WIN32_WINDOWS, 4, true}, {VER_PLATFORM_WIN32_NT, 4, true},  {VER_PLATFORM_WIN32_NT, 5, true},
      {VER_PLATFORM_WIN32_NT, 6, false},     {VER_PLATFORM_WIN32_NT, 10, false}, {VER_PLATFORM_WIN32s, 3, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemAllowsAssociationToggle(c.platform, c.major), c.offered) << c.platform << "." << c.major;
}

// Wine poses as the given Windows version for one program named in its
// per-program settings.
class CWineVersionFor {
 public:
  CWineVersionFor(const std::wstring& program, const std::wstring& version)
      : m_key(L"Software\\Wine\\AppDefaults\\" + program) {
    CRegistryKey key;
    key.Create(HKEY_CURRENT_USER, m_key);
    key.SetString(L"Version", version);
  }
  // Removes the whole per-program key, so the posed version lasts exactly as long as the object.
  ~CWineVersionFor() { RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str()); }
  // A copy would delete the same key a second time, and possibly while the other object still
  // needs it.
  CWineVersionFor(const CWineVersionFor&) = delete;
  CWineVersionFor& operator=(const CWineVersionFor&) = delete;

 private:
  std::wstring m_key;
};

TEST(FileAssociation, ToggleIsOfferedForARegisteredOtherClassOnOlderSystems) {
  struct {
    const wchar_t* version;
    const wchar_t* otherClass;  // its default value; null: not registered
    int offered;
  } cases[] = {
      {L"winxp", L"Other program's document", 1}, {L"win98", L"Other program's document", 1},
      {L"win7", L"Other program's document", 0},  {L"winxp", L"", 0},
      {L"winxp", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << (c.otherClass ? c.otherClass : L"(none)"));
    // Each case starts without the class. Otherwise the last row, which registers nothing, would
    // find the class left by the row before it.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kOtherClassName);
    if (c.otherClass) {
      CRegistryKey other;
      other.Create(HKEY_CLASSES_ROOT, kOtherClassName);
      other.SetString(L"", c.otherClass);
    }
    // The setting applies to a program by its file name, so the question is put to a separate tool
    // and not to this process. The object must outlive the child's run, whose result is 1 for
    // offered and 0 for not.
    CWineVersionFor version(L"toggle_offer_tool.exe", c.version);
    EXPECT_EQ(RunChildProcess(QuoteArgument(SiblingProgram(L"toggle_offer_tool.exe"))), c.offered);
  }
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kOtherClassName);
}

TEST(FileAssociation, ToggleIsNotOfferedWithoutTheOtherClass) {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kOtherClassName);
  EXPECT_FALSE(IsAssociationToggleOffered());
  // Asking must not create the class.
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, kOtherClassName, 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace

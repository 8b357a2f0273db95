/*
 * Checks how a help topic becomes a local file path or a web address, and which of the two is
 * opened. OpenHelpPage acts through a shell interface, and the recording version here notes each
 * document, address and error, so no browser starts. Temporary folders stand in for the program's
 * directory, which lets each test decide whether a page exists.
 */
#include "app/help_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell_open.h"
#include "tests/support/temp_folder.h"

namespace {

// Opens local pages through the real shell only when asked to; records the rest.
class CRecordingHelpShell final : public CHelpShell {
 public:
  explicit CRecordingHelpShell(bool realShell) : m_realShell(realShell) {}
  // An empty text means success and any other text is the error. Without the real shell the answer
  // depends only on whether the file exists.
  std::wstring OpenDocument(const std::wstring& path) override {
    documents.push_back(path);
    if (m_realShell) return OpenDocumentInFolder(path);
    return std::filesystem::exists(path) ? std::wstring() : L"missing";
  }
  void OpenUrl(const std::string& address) override { urls.push_back(address); }
  void ShowError(const std::wstring& text) override { errors.push_back(text); }

  std::vector<std::wstring> documents;
  std::vector<std::string> urls;
  std::vector<std::wstring> errors;

 private:
  bool m_realShell;
};

// The closing backslash is needed because folder and page name are joined by plain concatenation.
std::wstring Folder(const CTempFolder& folder) { return folder.Path().wstring() + L"\\"; }

TEST(HelpPages, PercentEncodingKeepsOnlyLettersDigitsAndThreeMarks) {
  const struct {
    std::string bytes;
    const char* encoded;
  } cases[] = {
      {"AZaz09_-*", "AZaz09_-*"},
      {"a.b c/d", "a%2Eb%20c%2Fd"},
      {"%+~", "%25%2B%7E"},
      {std::string("\x80\xFF\x00", 3), "%80%FF%00"},
  };
  for (const auto& c : cases) {
    // The starting text must survive, which shows that the function appends and does not replace.
    // In the last case the explicit length of 3 keeps the zero byte in the input.
    std::string url = "x=";
    AppendPercentEncoded(url, c.bytes);
    EXPECT_EQ(url, std::string("x=") + c.encoded);
  }
  // Wide text goes through the stream's byte form first.
  std::string url;
  AppendUrlEncoded(url, L"\u00e9");
  std::string plain;
  AppendToUrl(plain, L"\u00e9");
  std::string expected;
  AppendPercentEncoded(expected, plain);
  EXPECT_EQ(url, expected);
  // Guards the comparison above: had the character needed no encoding, both forms would be equal
  // and the test would prove nothing.
  EXPECT_NE(plain, expected);
}

TEST(HelpPages, AddressesCarryVersionAndLanguage) {
  EXPECT_EQ(GetVersionText(), L"3.33");
  const std::string page = ProductPageAddress("https://site.example/updates");
  EXPECT_EQ(page, "https://site.example/updates/en?Version=3.33");
  const std::string online = OnlineHelpAddress(L"Print setup.v2");
  // The dot inside the topic is encoded, while the one before "html" is added afterwards and stays
  // plain.
  EXPECT_NE(online.find("3/help_en/Print%20setup%2Ev2.html"), std::string::npos) << online;
}

TEST(HelpPages, TheProgramDirectoryHoldsThisProgram) {
  const std::wstring folder = GetProgramDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.back() == L'\\' || folder.back() == L'/');
  EXPECT_TRUE(std::filesystem::exists(folder + L"app_help_pages_test.exe"));
  EXPECT_EQ(GetHelpFilePath(L"Print"), folder + L"help_en\\Print.html");
}

TEST(HelpPages, ALocalPageOpensWithoutWebAccess) {
  CTempFolder folder;
  std::filesystem::create_directories(folder.Path() / L"help_en");
  std::ofstream(folder.Path() / L"help_en" / L"Print.html") << "<html></html>";
  CRecordingHelpShell shell(false);
  // The third argument says that a browser is available, and still no address is opened: an
  // existing local page comes first.
  OpenHelpPage(Folder(folder), L"Print", true, shell);
  EXPECT_EQ(shell.documents, (std::vector<std::wstring>{Folder(folder) + L"help_en\\Print.html"}));
  EXPECT_TRUE(shell.urls.empty());
  EXPECT_TRUE(shell.errors.empty());
}

TEST(HelpPages, AMissingPageFallsBackToTheWebOnlyWithABrowser) {
  CTempFolder folder;
  CRecordingHelpShell withBrowser(false);
  // The page does not exist, and the space and dot in the topic show that the address is encoded
  // on this route too.
  OpenHelpPage(Folder(folder), L"Line style.old", true, withBrowser);
  ASSERT_EQ(withBrowser.urls.size(), 1u);
  EXPECT_EQ(withBrowser.urls[0], OnlineHelpAddress(L"Line style.old"));
  EXPECT_TRUE(withBrowser.errors.empty());

  // Without one the shell's own error names the local path and its number.
  CRecordingHelpShell withoutBrowser(true);
  OpenHelpPage(Folder(folder), L"Print", false, withoutBrowser);
  EXPECT_TRUE(withoutBrowser.urls.empty());
  const std::wstring path = Folder(folder) + L"help_en\\Print.html";
  EXPECT_EQ(withoutBrowser.errors, (std::vector<std::wstring>{FormatUiText2(2564, path, L"2")}));
}

TEST(HelpPages, ATopicNeverReachesOutsideTheHelpFolder) {
  CTempFolder folder;
  // A page the topics below would reach if they were taken as paths.
  std::ofstream(folder.Path() / L"secret.html") << "<html></html>";
  for (const wchar_t* topic : {L"..\\secret", L"../secret", L"C:secret", L"", L"*", L"a\tb"}) {
    // An empty path is the refusal. It covers steps to the parent folder with either slash, a
    // drive prefix, an empty name, a wildcard and a control character.
    EXPECT_EQ(HelpFilePathIn(Folder(folder), topic), L"") << testing::Message() << topic;
    CRecordingHelpShell shell(false);
    OpenHelpPage(Folder(folder), topic, false, shell);
    EXPECT_TRUE(shell.documents.empty());
    EXPECT_EQ(shell.errors.size(), 1u);
    // Online the topic is encoded whole, so it stays one page name.
    CRecordingHelpShell online(false);
    OpenHelpPage(Folder(folder), topic, true, online);
    ASSERT_EQ(online.urls.size(), 1u);
    // For "../secret" the page name becomes %2E%2E%2Fsecret, so no real slash stands before the
    // word.
    EXPECT_EQ(online.urls[0].find("/secret"), std::string::npos) << online.urls[0];
  }
}

}  // namespace

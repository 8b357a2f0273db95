/*
 * Builds the paths and web addresses of the help pages and the Web menu, and opens them.
 * OpenHelpPage tries the local page first and turns to the online page, or to an error message,
 * when that fails; it opens and reports through CHelpShell, which CSystemHelpShell fills with the
 * real calls. Addresses grow piece by piece in an 8-bit string: AppendToUrl adds text as it
 * stands, AppendUrlEncoded escapes it first.
 */
#include "app/help_pages.h"

#include <windows.h>

#include "app/shell_open.h"
#include "core/message_box.h"
#include "core/text_encoding.h"
#include "core/web_access.h"

namespace {

constexpr CLS::Id kLanguageText = 2006;
constexpr CLS::Id kShellFailedText = 2564;
constexpr CLS::Id kIndexCommand = 2205;
constexpr wchar_t kMajorVersion[] = L"3";
constexpr wchar_t kBuildNumber[] = L"33";
// ShellExecute's "file not found", for a topic that names no page.
constexpr wchar_t kFileNotFound[] = L"2";

constexpr char kMakerSite[] = "https://www.zandrel.example";
constexpr char kOnlineHelp[] = "https://www.zandrel.example/help/";
constexpr char kPublisherSite[] = "https://www.tavrin.example";

std::wstring Language() { return GetUiText(kLanguageText); }

// A file name of its own: no folder, drive or wildcard can come in with it.
bool IsPlainTopic(const std::wstring& topic) {
  if (topic.empty()) return false;
  for (wchar_t c : topic) {
    // The test below 0x20 also refuses an embedded null, which would cut the path short when it is
    // passed on as a C string.
    if (c < 0x20 || std::wstring(L"/\\:*?\"<>|").find(c) != std::wstring::npos) return false;
  }
  return true;
}

// Written out as ASCII ranges, so the answer does not change with the locale as isalnum's can.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '_';
}

class CSystemHelpShell final : public CHelpShell {
 public:
  std::wstring OpenDocument(const std::wstring& path) override { return OpenDocumentInFolder(path); }
  void OpenUrl(const std::string& address) override { ::OpenUrl(address); }
  void ShowError(const std::wstring& text) override { ShowMessage(text, MessageKind::Error); }
};

}  // namespace

std::wstring GetVersionText() { return std::wstring(kMajorVersion) + L"." + kBuildNumber; }

std::wstring GetProgramDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  // The length is 0 on failure, which leads to an empty folder, and MAX_PATH when the path was
  // cut.
  const std::wstring path(buffer, length < MAX_PATH ? length : MAX_PATH);
  const size_t separator = path.find_last_of(L"/\\");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// With the folder C:\App\, the topic Index and a language text of "en" this gives
// C:\App\help_en\Index.html.
std::wstring HelpFilePathIn(const std::wstring& programDirectory, const std::wstring& topic) {
  if (!IsPlainTopic(topic)) return std::wstring();
  return programDirectory + L"help_" + Language() + L"\\" + topic + L".html";
}

std::wstring GetHelpFilePath(const std::wstring& topic) { return HelpFilePathIn(GetProgramDirectory(), topic); }

void AppendToUrl(std::string& url, const std::wstring& text) { url += EncodeWideText(text); }

void AppendUrlEncoded(std::string& url, const std::wstring& text) { AppendPercentEncoded(url, EncodeWideText(text)); }

void AppendPercentEncoded(std::string& url, const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char byte : bytes) {
    // Without the cast a byte from 0x80 up could be negative, and the shift below would index
    // outside kHex. As unsigned, 0xE9 gives the digits 14 and 9, so "%E9".
    const unsigned char c = static_cast<unsigned char>(byte);
    if (IsUnreserved(c)) {
      url += byte;
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0x0F];
    }
  }
}

// Only the topic is escaped; the slashes of the fixed part must stay as they are to divide the
// address.
std::string OnlineHelpAddress(const std::wstring& topic) {
  std::string url = kOnlineHelp;
  AppendToUrl(url, std::wstring(kMajorVersion) + L"/help_" + Language() + L"/");
  AppendUrlEncoded(url, topic);
  url += ".html";
  return url;
}

// With a language text of "en" the address gains "/en?Version=3.33".
std::string ProductPageAddress(const std::string& address) {
  std::string url = address;
  AppendToUrl(url, L"/" + Language() + L"?Version=" + GetVersionText());
  return url;
}

void OpenHelpPage(const std::wstring& programDirectory, const std::wstring& topic, bool hasHttpHandler,
                  CHelpShell& shell) {
  const std::wstring path = HelpFilePathIn(programDirectory, topic);
  // A refused topic never reaches OpenDocument: the error text is made here, and the online page
  // is still tried with that topic, now escaped.
  const std::wstring error = path.empty()
                                 ? FormatUiText2(kShellFailedText, programDirectory + L"help_" + Language(),
                                                 kFileNotFound)
                                 : shell.OpenDocument(path);
  if (error.empty()) return;
  if (hasHttpHandler) {
    shell.OpenUrl(OnlineHelpAddress(topic));
  } else {
    shell.ShowError(error);
  }
}

void OpenHelpTopic(const std::wstring& topic) {
  CSystemHelpShell shell;
  OpenHelpPage(GetProgramDirectory(), topic, CWebAccess::Get().HasHttpHandler(), shell);
}

// Serves both menu entries: 2205 opens the index, any other id the contents.
void OpenHelpContents(CLS::Id id) { OpenHelpTopic(id == kIndexCommand ? L"Index" : L"Contents"); }

void OpenUpdatesPage(CLS::Id) { OpenUrl(ProductPageAddress(std::string(kMakerSite) + "/updates")); }
void OpenHomePage(CLS::Id) { OpenUrl(ProductPageAddress(kMakerSite)); }
void OpenContactPage(CLS::Id) { OpenUrl(ProductPageAddress(std::string(kMakerSite) + "/contact")); }

void OpenPublisherHome(CLS::Id) {
  CWebAccess::Get();
  OpenUrl(kPublisherSite);
}

void OpenPublisherStore(CLS::Id) {
  CWebAccess::Get();
  OpenUrl(std::string(kPublisherSite) + "/storehome.cfm");
}

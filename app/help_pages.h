#pragma once
#include <string>

#include "core/ui_text.h"

// "3.33": the major version, a point and the build number.
std::wstring GetVersionText();
// The executable's folder, ending in its separator.
std::wstring GetProgramDirectory();
// The topic's page in the language folder beside the program; empty when the
// topic is not a plain file name, so that no topic reaches outside that folder.
std::wstring HelpFilePathIn(const std::wstring& programDirectory, const std::wstring& topic);
std::wstring GetHelpFilePath(const std::wstring& topic);

// URL building on 8-bit addresses holding the serial stream's form of UTF-16.
void AppendToUrl(std::string& url, const std::wstring& text);
void AppendUrlEncoded(std::string& url, const std::wstring& text);
// Letters, digits, "*", "-" and "_" stay; every other byte becomes "%XX".
void AppendPercentEncoded(std::string& url, const std::string& bytes);

// The topic's page on the maker's web site.
std::string OnlineHelpAddress(const std::wstring& topic);
// The address with the interface language and the version as the site wants them.
std::string ProductPageAddress(const std::string& address);

// What opening a help page needs from the system.
class CHelpShell {
 public:
  // The error text, else empty.
  virtual std::wstring OpenDocument(const std::wstring& path) = 0;
  virtual void OpenUrl(const std::string& address) = 0;
  virtual void ShowError(const std::wstring& text) = 0;

 protected:
  ~CHelpShell() = default;
};

// The local page of the topic, else its online page when a browser is
// registered, else the shell's error.
void OpenHelpPage(const std::wstring& programDirectory, const std::wstring& topic, bool hasHttpHandler,
                  CHelpShell& shell);
// The program's help listener.
void OpenHelpTopic(const std::wstring& topic);
// Help > Contents and Help > Index.
void OpenHelpContents(CLS::Id id);

// The Web menu.
void OpenUpdatesPage(CLS::Id id);
void OpenHomePage(CLS::Id id);
void OpenContactPage(CLS::Id id);
void OpenPublisherHome(CLS::Id id);
void OpenPublisherStore(CLS::Id id);

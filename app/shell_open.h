#pragma once
#include <string>

// Asks the shell to open a document with its own program, in the
// document's folder. The error text when the shell could not, else empty;
// the caller decides whether to show it.
std::wstring OpenDocumentInFolder(const std::wstring& path);
// The path up to its last folder separator; the whole path without one.
std::wstring DocumentFolder(const std::wstring& path);

// Asks the shell to open a web address given in the serial stream's byte
// form of UTF-16; tells the user when it could not.
void OpenUrl(const std::string& address);
std::wstring UrlToWide(const std::string& address);

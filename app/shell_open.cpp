/*
 * Passes documents and web addresses to ShellExecuteW without naming a verb, so the target's
 * default action runs. On failure both build the same message from the target and the error
 * number, but OpenDocumentInFolder returns it while OpenUrl shows it.
 */
#include "app/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "core/message_box.h"
#include "core/text_encoding.h"
#include "core/ui_text.h"

namespace {

constexpr CLS::Id kShellFailedText = 2564;

// ShellExecuteW's result: above 32 on success, else an error number.
INT_PTR ShellOpen(const std::wstring& target, const std::wstring& folder) {
  return reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, target.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL));
}

}  // namespace

std::wstring DocumentFolder(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"/\\");
  return separator == std::wstring::npos ? path : path.substr(0, separator);
}

std::wstring OpenDocumentInFolder(const std::wstring& path) {
  const INT_PTR result = ShellOpen(path, DocumentFolder(path));
  if (result > 32) return std::wstring();
  return FormatUiText2(kShellFailedText, path, std::to_wstring(result));
}

std::wstring UrlToWide(const std::string& address) { return DecodeWideText(address); }

void OpenUrl(const std::string& address) {
  const std::wstring wide = UrlToWide(address);
  // An address has no folder of its own, so the current one is given as the working folder.
  const INT_PTR result = ShellOpen(wide, L".");
  if (result <= 32) ShowMessage(FormatUiText2(kShellFailedText, wide, std::to_wstring(result)), MessageKind::Error);
}

/*
 * Cuts paths at the extension's dot and builds the filter text for the dialog; the two path
 * functions share ExtensionDot, so they agree on where an extension starts.
 */
#include "app/save_file_names.h"

#include <algorithm>

#include "core/ui_text.h"

namespace {
// The position of the dot that starts the last part's extension, or npos.
size_t ExtensionDot(const std::wstring& path) {
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos) return dot;
  const size_t separator = path.find_last_of(L"\\/");
  if (separator != std::wstring::npos && separator > dot) return std::wstring::npos;
  return dot;
}
}  // namespace

std::wstring ProposeSaveName(const std::wstring& path, const std::wstring& name) {
  if (path.empty()) return name;
  // Without an extension the dot is npos, and substr then keeps the whole path.
  return path.substr(0, ExtensionDot(path));
}

std::wstring FileExtension(const std::wstring& path) {
  const size_t dot = ExtensionDot(path);
  return dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
}

std::wstring SaveFilter() {
  std::wstring filter = GetUiText(2007) + L"%*.vuv%" + GetUiText(2010) + L"%*.gif%" + GetUiText(2008) +
                        L"%*.bmp%" + GetUiText(2009) + L"%*.eps%" + GetUiText(2011) + L"%*.txt%";
  // A zero inside a literal would end it early, so "%" holds its place until here; the
  // descriptions themselves must therefore contain no "%".
  std::replace(filter.begin(), filter.end(), L'%', L'\0');
  return filter;
}

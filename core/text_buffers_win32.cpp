#include <windows.h>

#include <algorithm>

#include "core/text_buffers.h"

std::wstring CAnsiTextBuffer::ToWide() {
  wchar_t* wide = wide_.Data();
  const int units = MultiByteToWideChar(CP_ACP, 0, bytes_.Data(), int(length_ + 1), wide, int(length_ + 1));
  if (units <= 0) return std::wstring();
  return std::wstring(wide, std::find(wide, wide + units, L'\0'));
}

namespace {
int ConvertToAnsi(const std::wstring& text, char* out, int room) {
  return WideCharToMultiByte(CP_ACP, 0, text.c_str(), int(text.size() + 1), out, room, nullptr, nullptr);
}
}  // namespace

// Sized by asking the conversion first, so that code pages with multi-byte
// characters (UTF-8 as the ANSI code page) fit as well as 1252 does.
CAnsiFromWide::CAnsiFromWide(const std::wstring& text)
    : size_(size_t(std::max(ConvertToAnsi(text, nullptr, 0), 0))), bytes_(std::max<size_t>(size_, 1)) {
  if (size_ && ConvertToAnsi(text, bytes_.Data(), int(size_)) != int(size_)) {
    size_ = 0;
    bytes_.Data()[0] = 0;
  }
}

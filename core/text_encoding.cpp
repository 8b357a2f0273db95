#include "core/text_encoding.h"

#include <cstdint>

std::string EncodeWideText(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (wchar_t c : text) {
    const uint32_t unit = uint32_t(c) & 0xFFFF;  // a UTF-16 unit, also where wchar_t is wider
    if (unit < 0x80) {
      bytes += char(unit);
    } else if (unit < 0x800) {
      bytes += char(0xC0 | (unit >> 6));
      bytes += char(0x80 | (unit & 0x3F));
    } else {
      bytes += char(0xF0 | (unit >> 12));
      bytes += char(0x80 | ((unit >> 6) & 0x3F));
      bytes += char(0x80 | (unit & 0x3F));
    }
  }
  return bytes;
}

std::wstring DecodeWideText(const std::string& bytes) {
  std::wstring text;
  const size_t n = bytes.size();
  size_t i = 0;
  const auto next = [&]() -> uint32_t { return i < n ? uint8_t(bytes[i++]) : 0; };
  while (i < n) {
    const uint32_t a = next();
    if (a < 0x80) {
      text += wchar_t(a);
      continue;
    }
    const uint32_t c = next();
    if (a & 0x20) {
      const uint32_t d = next();
      text += wchar_t(((a & 0x0F) << 12) | ((c & 0x3F) << 6) | (d & 0x3F));
    } else {
      text += wchar_t(((a & 0x1F) << 6) | (c & 0x3F));
    }
  }
  return text;
}

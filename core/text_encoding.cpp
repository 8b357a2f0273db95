/*
 * Codes each 16-bit unit by itself as one, two or three bytes and reads it back, so the halves of
 * a surrogate pair are never joined: 0x20AC becomes 0xF2 0x82 0xAC.
 */
#include "core/text_encoding.h"

int EncodeWideUnit(uint16_t unit, uint8_t out[3]) {
  if (unit < 0x80) {
    out[0] = uint8_t(unit);
    return 1;
  }
  if (unit < 0x800) {
    out[0] = uint8_t(0xC0 | (unit >> 6));
    out[1] = uint8_t(0x80 | (unit & 0x3F));
    return 2;
  }
  // 0xF0, not UTF-8's 0xE0: stored files carry this form.
  out[0] = uint8_t(0xF0 | (unit >> 12));
  out[1] = uint8_t(0x80 | ((unit >> 6) & 0x3F));
  out[2] = uint8_t(0x80 | (unit & 0x3F));
  return 3;
}

std::string EncodeWideText(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (wchar_t c : text) {
    uint8_t unitBytes[3];
    // A UTF-16 unit, also where wchar_t is wider.
    const int count = EncodeWideUnit(uint16_t(uint32_t(c) & 0xFFFF), unitBytes);
    bytes.append(reinterpret_cast<const char*>(unitBytes), size_t(count));
  }
  return bytes;
}

std::wstring DecodeWideText(const std::string& bytes) {
  std::wstring text;
  const size_t n = bytes.size();
  size_t i = 0;
  // The decoder gets a copy of this lambda, but i is captured by reference, so the bytes it pulls
  // move this loop on as well.
  const auto next = [&]() -> uint32_t { return i < n ? uint8_t(bytes[i++]) : 0; };
  while (i < n) text += wchar_t(DecodeWideUnit(next(), next));
  return text;
}

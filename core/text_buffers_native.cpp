#include <algorithm>
#include <cstdint>

#include "core/text_buffers.h"

// The native leg stands in for Windows code page 1252, the ANSI code page
// of Wine under the UTF-8 locales the tests pin.
namespace {
// The characters of the bytes 0x80 to 0x9F; the five bytes 1252 leaves
// undefined map to the control characters of the same value, as on Windows.
const uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

wchar_t WideOfByte(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? wchar_t(kHighControls[b - 0x80]) : wchar_t(b);
}

char ByteOfWide(wchar_t c) {
  const uint32_t unit = uint32_t(c);
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return char(unit);
  const uint16_t* end = kHighControls + 32;
  const uint16_t* hit = std::find(kHighControls, end, unit);
  return hit != end ? char(0x80 + (hit - kHighControls)) : '?';
}
}  // namespace

std::wstring CAnsiTextBuffer::ToWide() {
  const char* bytes = bytes_.Data();
  wchar_t* wide = wide_.Data();
  std::transform(bytes, bytes + length_ + 1, wide, [](char b) { return WideOfByte((unsigned char)b); });
  return std::wstring(wide, std::find(wide, wide + length_ + 1, L'\0'));
}

CAnsiFromWide::CAnsiFromWide(const std::wstring& text) : size_(text.size() + 1), bytes_(size_) {
  std::transform(text.begin(), text.end(), bytes_.Data(), ByteOfWide);
}

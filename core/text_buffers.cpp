/*
 * Sizes the text buffers one element above the requested length, for the terminating zero, and
 * compares wide strings with only A to Z folded.
 */
#include "core/text_buffers.h"

#include <algorithm>

CWideTextBuffer::CWideTextBuffer(size_t capacity) : capacity_(capacity), units_(capacity + 1) {}

std::wstring CWideTextBuffer::ToString() const {
  // Bounded by the buffer: the filler may have overwritten the last zero.
  const wchar_t* begin = units_.Data();
  return std::wstring(begin, std::find(begin, begin + capacity_ + 1, L'\0'));
}

CAnsiTextBuffer::CAnsiTextBuffer(size_t length)
    : length_(length), bytes_(length + 1), wide_(length + 1) {}

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
  const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
  // Sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](wchar_t x, wchar_t y) { return fold(x) == fold(y); });
}

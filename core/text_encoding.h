#pragma once
#include <string>

// The byte form of UTF-16 text shared with the serial stream and web
// addresses: one to three bytes per unit, the three-byte form leading with
// 0xF0 | (unit >> 12) rather than UTF-8's 0xE0.
std::string EncodeWideText(const std::wstring& text);

// The inverse; a unit cut short by the end of the bytes takes zeros for the
// missing bytes.
std::wstring DecodeWideText(const std::string& bytes);

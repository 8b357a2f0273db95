#pragma once
#include <cstdint>
#include <string>

// The byte form of UTF-16 text shared with the serial stream and web
// addresses: one to three bytes per unit, the three-byte form leading with
// 0xF0 | (unit >> 12) rather than UTF-8's 0xE0.
std::string EncodeWideText(const std::wstring& text);

// The inverse; a unit cut short by the end of the bytes takes zeros for the
// missing bytes.
std::wstring DecodeWideText(const std::string& bytes);

// One unit in that byte form: the bytes go to out, their count (1 to 3) is returned.
int EncodeWideUnit(uint16_t unit, uint8_t out[3]);

// The unit that starts with the lead byte; next() yields each further byte
// the form needs (0 where the data ends).
template <class NextByte>
uint16_t DecodeWideUnit(uint32_t lead, NextByte next) {
  if (lead < 0x80) return uint16_t(lead);
  const uint32_t second = next();
  if (lead & 0x20) {
    const uint32_t third = next();
    return uint16_t(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F));
  }
  return uint16_t(((lead & 0x1F) << 6) | (second & 0x3F));
}

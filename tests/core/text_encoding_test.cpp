/*
 * Checks that EncodeWideText and DecodeWideText map each 16-bit unit to one to three bytes and
 * back, without combining surrogates. Decoding also accepts truncated input and UTF-8's own
 * three-byte lead.
 */
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextEncoding, UnitsTakeOneToThreeBytes) {
  const struct {
    std::wstring text;
    std::string bytes;
  } cases[] = {
      {L"", ""},
      {L"A\x7f", "A\x7f"},
      {L"\u0080", "\xc2\x80"},
      {L"\u00e9", "\xc3\xa9"},
      {L"\u07ff", "\xdf\xbf"},
      {L"\u0800", "\xf0\xa0\x80"},  // three-byte units lead with 0xF0, not UTF-8's 0xE0
      {L"\u20ac", "\xf2\x82\xac"},
      {L"\u4e2d", "\xf4\xb8\xad"},
      {L"\uffff", "\xff\xbf\xbf"},
      {std::wstring(1, L'\0') + L"a", std::string(1, '\0') + "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(EncodeWideText(c.text), c.bytes);
    EXPECT_EQ(DecodeWideText(c.bytes), c.text);
  }
}

TEST(TextEncoding, UnitsCutShortTakeZerosForTheMissingBytes) {
  // A lead 0xF4 supplies 4 << 12 = 0x4000, and 0xB8 adds 0x38 << 6 = 0xE00, giving 0x4E00 with the
  // last byte missing.
  const struct {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"\xf4", L"\u4000"},
      {"\xf4\xb8", L"\u4e00"},
      {"a\xc3", L"a\u00c0"},
      {"\xe4\xb8\xad", L"\u4e2d"},  // UTF-8's lead reads the same: only bit 0x20 counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(DecodeWideText(c.bytes), c.text);
  }
}

TEST(TextEncoding, EveryBmpUnitRoundTrips) {
  // Units, not characters: lone surrogates and U+0000 survive as well.
  std::wstring all;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) all += wchar_t(unit);
  const std::string bytes = EncodeWideText(all);
  // 128 + 3840 + 190464 = 194432 bytes. 0xDBFF and 0xDC00 are neighbours here and form a valid
  // pair, yet must still take three bytes each.
  EXPECT_EQ(bytes.size(), 0x80u + 2 * (0x800u - 0x80u) + 3 * (0x10000u - 0x800u));
  EXPECT_EQ(DecodeWideText(bytes), all);
}

#include "core/text_font.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

TEST(TextFont, MetricsRoundHalfUpFromTheEmConstants) {
  struct Case {
    int32_t size;
    int32_t height, ascent, lineSpacing, internalLeading, descent, emAscent;
  };
  const Case cases[] = {
      {240, 268, 217, 276, 28, 51, 189},
      // At one em in font units the constants come back unchanged.
      {2048, 2288, 1854, 2355, 240, 434, 1614},
      {0, 0, 0, 0, 0, 0, 0},
      // 1854/2048 = 0.905..., 2288/2048 = 1.117..., 2355/2048 = 1.149...
      {1, 1, 1, 1, 0, 0, 1},
      // Beyond 32 bits in the intermediate products.
      {2000000, 2234375, 1810547, 2299805, 234375, 423828, 1576172},
  };
  for (const Case& c : cases) {
    for (bool bold : {false, true}) {
      SCOPED_TRACE(testing::Message() << "size " << c.size << (bold ? " bold" : " regular"));
      const CTextFont font(c.size, bold);
      EXPECT_EQ(font.GetHeight(), c.height);
      EXPECT_EQ(font.GetAscent(), c.ascent);
      EXPECT_EQ(font.GetLineSpacing(), c.lineSpacing);
      EXPECT_EQ(font.GetInternalLeading(), c.internalLeading);
      EXPECT_EQ(font.GetDescent(), c.descent);
      EXPECT_EQ(font.GetEmAscent(), c.emAscent);
    }
  }
}

TEST(TextFont, CharWidthsAreArialAdvancesScaledAndRoundedHalfUp) {
  struct Case {
    wchar_t unit;
    int32_t size;
    int32_t regular, bold;
  };
  const Case cases[] = {
      {L' ', 2048, 569, 569},
      {L'A', 2048, 1366, 1479},
      {L'a', 2048, 1139, 1139},
      {L'i', 2048, 455, 569},
      {L'm', 2048, 1706, 1821},
      {L'W', 2048, 1933, 1933},
      {L'0', 2048, 1139, 1139},
      {L'9', 2048, 1139, 1139},
      {L'@', 2048, 2079, 1997},
      {L'\u00E9', 2048, 1139, 1139},  // é
      {L'\u20AC', 2048, 1139, 1139},  // €: the font's own width, not one em
      {L'\u03A9', 2048, 1531, 1642},  // Greek capital omega
      {L'\u0416', 2048, 1891, 1851},  // Cyrillic capital zhe
      // Ideographs have no widths of their own: one em, bold one unit more.
      {L'\u4E2D', 2048, 2048, 2049},
      {L'\u4E2D', 240, 240, 240},
      {L'\u4E2D', 2000000, 2000000, 2000977},
      // 455 x 100 / 2048 = 22.2 and 569 x 100 / 2048 = 27.8.
      {L'i', 100, 22, 28},
      // 1139 x 9 / 2048 = 5.005; 569 x 18 / 2048 = 5.0009; 1366 x 3 / 2048 = 2.0009.
      {L'a', 9, 5, 5},
      {L' ', 18, 5, 5},
      {L'A', 3, 2, 2},
      // 1024 / 2048 exactly half: 569 x 1024 / 2048 = 284.5 rounds up.
      {L' ', 1024, 285, 285},
      {L'A', 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c.unit) << std::dec
                                    << " size " << c.size);
    EXPECT_EQ(CTextFont(c.size, false).GetCharWidth(static_cast<uint16_t>(c.unit)), c.regular);
    EXPECT_EQ(CTextFont(c.size, true).GetCharWidth(static_cast<uint16_t>(c.unit)), c.bold);
  }
}

TEST(TextFont, TextWidthSumsTheSeparatelyRoundedWidths) {
  struct Case {
    std::wstring text;
    int32_t size;
    bool bold;
    int32_t width;
  };
  const Case cases[] = {
      {L"", 240, false, 0},
      {L"i", 100, false, 22},
      // 3 x 22.2 = 66.6 would round to 67; each unit rounds on its own.
      {L"iii", 100, false, 66},
      {L"iii", 100, true, 84},
      {L"Am i", 2048, false, 1366 + 1706 + 569 + 455},
      // A surrogate pair is two units, each measured (one em each here).
      {L"\xD83D\xDC15", 2048, false, 4096},
      {L"\xD83D\xDC15", 2048, true, 4098},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case width " << c.width);
    EXPECT_EQ(CTextFont(c.size, c.bold).GetTextWidth(c.text), c.width);
  }
}

TEST(TextFont, EveryUnitMeasuresWithinTwoEms) {
  // Walks the whole table in both faces, so a page index out of range in
  // the generated maps is caught (by the sanitizers on the native leg).
  for (bool bold : {false, true}) {
    const CTextFont font(2048, bold);
    for (uint32_t unit = 0; unit <= 0xFFFF; unit++) {
      int32_t width = font.GetCharWidth(static_cast<uint16_t>(unit));
      ASSERT_GE(width, 0) << unit;
      ASSERT_LE(width, 4096) << unit;
    }
  }
}

TEST(TextFont, FaceAndSizeCanChange) {
  CTextFont font;
  EXPECT_EQ(font.GetSize(), 0);
  EXPECT_FALSE(font.IsBold());
  font.SetSize(2048);
  font.SetBold(true);
  EXPECT_TRUE(font.IsBold());
  EXPECT_EQ(font.GetCharWidth(L'A'), 1479);
  font.SetBold(false);
  EXPECT_FALSE(font.IsBold());
  EXPECT_EQ(font.GetCharWidth(L'A'), 1366);
}

TEST(TextFont, EqualityAndOrder) {
  EXPECT_EQ(CTextFont(240, false), CTextFont(240, false));
  EXPECT_EQ(CTextFont(), CTextFont(0, false));
  EXPECT_NE(CTextFont(240, false), CTextFont(240, true));
  EXPECT_NE(CTextFont(240, true), CTextFont(241, true));

  // A set ordered by operator< holds each size and face once, smaller
  // sizes first and at equal size regular before bold.
  const std::set<CTextFont> fonts = {CTextFont(240, true), CTextFont(100, true), CTextFont(240, false),
                                     CTextFont(100, false), CTextFont(240, true), CTextFont(-5, true)};
  const CTextFont expected[] = {CTextFont(-5, true), CTextFont(100, false), CTextFont(100, true),
                                CTextFont(240, false), CTextFont(240, true)};
  ASSERT_EQ(fonts.size(), std::size(expected));
  size_t i = 0;
  for (const CTextFont& font : fonts) EXPECT_EQ(font, expected[i++]) << i;
  EXPECT_FALSE(CTextFont(240, true) < CTextFont(240, false));
  EXPECT_FALSE(CTextFont(240, true) < CTextFont(240, true));
}

}  // namespace

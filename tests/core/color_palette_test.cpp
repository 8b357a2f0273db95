#include "core/color_palette.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ColorPalette, StandardEntries) {
  struct Case {
    int32_t index;
    CColor color;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},           // black
      {131, {192, 192, 192}},   // its pale partner
      {100, {255, 0, 0}},       // red (4, 0, 0)
      {231, {255, 192, 192}},
      {124, {63, 63, 63}},      // (4, 4, 4) would be white: a filler
      {255, {255, 255, 255}},
      {120, {255, 255, 0}},     // yellow (4, 4, 0)
      {121, {63, 63, 63}},      // (4, 4, 1): a filler
      {24, {0, 255, 255}},      // cyan (0, 4, 4)
      {37, {64, 128, 128}},     // (1, 2, 2): index = 25i + 5j + k
      {168, {208, 224, 224}},   // 131 + 37
      {104, {255, 0, 255}},     // (4, 0, 4): i + j + k = 8 is still a colour
      {108, {255, 64, 192}},    // (4, 1, 3)
      {109, {63, 63, 63}},      // (4, 1, 4): the sum 9 makes it a filler
      {125, {32, 32, 32}},      // the greys
      {126, {96, 96, 96}},
      {127, {1, 1, 1}},
      {128, {1, 1, 1}},
      {129, {160, 160, 160}},
      {130, {224, 224, 224}},
  };
  const CColorPalette& palette = GetPalette();
  ASSERT_EQ(palette.GetSize(), 256);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.index);
    EXPECT_EQ(palette.GetColor(c.index), c.color);
  }
  EXPECT_EQ(&GetPalette(), &palette);
}

TEST(ColorPalette, TwentyFillersAmongTheMainColours) {
  const CColorPalette& palette = GetPalette();
  const CColor filler(63, 63, 63);
  int fillers = 0;
  for (int32_t i = 0; i < 125; i++) fillers += palette.GetColor(i) == filler;
  EXPECT_EQ(fillers, 20);
}

TEST(ColorPalette, PaleIndexExistsOnlyForTheMainColours) {
  struct Case {
    int32_t index, pale;
  };
  const Case cases[] = {
      {0, 131}, {100, 231}, {120, 251}, {124, 255},
      // The greys and the pale colours have no partners; neither has an
      // index outside the palette, so + 131 never runs off its end.
      {125, 125}, {130, 130}, {131, 131}, {200, 200}, {255, 255},
      {256, 256}, {-1, -1}, {1000, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPaleIndex(c.index), c.pale) << c.index;

  // Every main colour's partner takes the same level indices from the pale
  // levels: a level of 255 stays 255 and a dark level becomes at least 192.
  const CColorPalette& palette = GetPalette();
  for (int32_t i = 0; i < 125; i++) {
    const int32_t level[3] = {i / 25, i / 5 % 5, i % 5};
    const uint8_t pale[5] = {192, 208, 224, 240, 255};
    CColor got = palette.GetColor(GetPaleIndex(i));
    EXPECT_EQ(got, CColor(pale[level[0]], pale[level[1]], pale[level[2]])) << i;
  }
}

TEST(ColorPalette, IndexOutsideThePaletteGivesBlack) {
  for (int32_t index : {-1, 256, 1 << 30, INT32_MIN}) EXPECT_EQ(GetPalette().GetColor(index), CColor()) << index;
  const CColorPalette empty(0);
  EXPECT_EQ(empty.GetSize(), 0);
  EXPECT_EQ(empty.GetColor(0), CColor());
}

TEST(ColorPalette, SmallPaletteKeepsItsOrder) {
  CColorPalette palette(2);
  palette.Add(CColor(0, 0, 0));
  palette.Add(CColor(255, 255, 255));
  palette.Add(CColor(1, 2, 3));
  ASSERT_EQ(palette.GetSize(), 3);
  EXPECT_EQ(palette.GetColor(1), CColor(255, 255, 255));
  EXPECT_EQ(palette.GetColor(2), CColor(1, 2, 3));
}

TEST(Color, ComparesAndConvertsToAWin32ColourValue) {
  EXPECT_EQ(CColor(0x12, 0x34, 0x56).ToColorRef(), 0x563412u);
  EXPECT_EQ(CColor(255, 255, 255).ToColorRef(), 0xFFFFFFu);
  EXPECT_EQ(CColor(255, 0, 0).ToColorRef(), 0x0000FFu);
  for (CColor other : {CColor(1, 0, 0), CColor(0, 1, 0), CColor(0, 0, 1)}) {
    EXPECT_TRUE(CColor() != other);
    EXPECT_FALSE(CColor() == other);
  }
  EXPECT_FALSE(CColor(7, 8, 9) != CColor(7, 8, 9));
}

}  // namespace

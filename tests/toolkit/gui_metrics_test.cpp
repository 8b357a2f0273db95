/*
 * Checks the conversions between pixels, dialog units and character sizes, first with made-up
 * fonts whose results can be worked out by hand and then with the system's message font, where
 * only rough bounds hold.
 */
#include "toolkit/gui_metrics.h"

#include <gtest/gtest.h>

namespace {
// Measures are in 32nds of a pixel, so 512 stands for 16 pixels; the cell is made 3 pixels lower
// than the character height.
CGuiMetrics::CMeasures Font(int32_t heightX32, int32_t widthX32) {
  CGuiMetrics::CMeasures measures;
  measures.charHeightX32 = heightX32;
  measures.aveWidthX32 = widthX32;
  measures.cellHeightX32 = heightX32 - 3 * 32;
  return measures;
}
}  // namespace

TEST(GuiMetrics, ConversionsRoundHalfUp) {
  // A font 16 pixels high with characters 7 pixels wide on average; the
  // second has fractional measures.
  const CGuiMetrics even(Font(512, 224));
  const CGuiMetrics odd(Font(421, 203));
  // A horizontal dialog unit is a quarter of the average width and a vertical one an eighth of the
  // height: with the even font 4 across give 4 * 7 / 4 = 7 and 14 down give 14 * 16 / 8 = 28.
  const struct {
    const CGuiMetrics& metrics;
    int32_t (CGuiMetrics::*convert)(int32_t) const;
    int32_t in;
    int32_t out;
  } cases[] = {
      {even, &CGuiMetrics::DluXToPixels, 4, 7},
      {even, &CGuiMetrics::DluYToPixels, 14, 28},
      {even, &CGuiMetrics::CharWidthsToPixels, 3, 21},
      {even, &CGuiMetrics::CharHeightsToPixels, 1, 16},
      {even, &CGuiMetrics::PixelsToDluX, 7, 4},
      {even, &CGuiMetrics::DluXToPixels, -4, -7},
      // 421 / 32 = 13.16; 203 / 32 = 6.34
      {odd, &CGuiMetrics::CharHeightsToPixels, 1, 13},
      {odd, &CGuiMetrics::CharWidthsToPixels, 1, 6},
      {odd, &CGuiMetrics::CharWidthsToPixels, 5, 32},  // 31.72
      {odd, &CGuiMetrics::DluXToPixels, 2, 3},         // 3.17
      {odd, &CGuiMetrics::DluXToPixels, 7, 11},        // 11.1
      {odd, &CGuiMetrics::DluYToPixels, 14, 23},       // 23.02
      {odd, &CGuiMetrics::DluYToPixels, 4, 7},         // 6.58
      {odd, &CGuiMetrics::PixelsToDluX, 10, 6},        // 6.3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ((c.metrics.*c.convert)(c.in), c.out);
  }
}

TEST(GuiMetrics, PointSizeFollowsTheCellHeightAndScreenResolution) {
  CGuiMetrics::CMeasures measures = Font(16 * 32, 7 * 32);
  // Points are cell height * 72 / pixels per inch: 13 * 72 / 96 = 9.75 with the default
  // resolution, and 13 * 72 / 120 = 7.8 after the change below.
  measures.cellHeightX32 = 13 * 32;
  EXPECT_EQ(CGuiMetrics(measures).GetPointSize(), 10);  // 9.75
  measures.pixelsPerInchY = 120;
  EXPECT_EQ(CGuiMetrics(measures).GetPointSize(), 8);  // 7.8
}

TEST(GuiMetrics, AZeroWidthFontConvertsToZeroInsteadOfFailing) {
  // This conversion divides by the average width, so a width of 0 needs its own answer.
  EXPECT_EQ(CGuiMetrics(Font(0, 0)).PixelsToDluX(10), 0);
}

TEST(GuiMetrics, TheSystemMessageFontIsMeasured) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  EXPECT_NE(metrics.GetDialogFont(), nullptr);
  EXPECT_FALSE(metrics.GetGuiFontFace().empty());
  // The font differs between machines, hence lower bounds instead of exact sizes.
  EXPECT_GT(metrics.CharHeightsToPixels(1), 8);
  EXPECT_GT(metrics.CharWidthsToPixels(1), 3);
  EXPECT_GT(metrics.GetPointSize(), 5);
  EXPECT_GE(metrics.GetWeight(), 100);
  EXPECT_GT(GetScreenDpi(), 0);
}

TEST(GuiMetrics, TextWidthIgnoresAmpersands) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  // A doubled ampersand vanishes completely, leaving the two spaces that stood around it.
  EXPECT_EQ(StripAmpersands(L"&Open && close"), L"Open  close");
  EXPECT_EQ(metrics.GetTextWidth(L"&Options"), metrics.GetTextWidth(L"Options"));
  EXPECT_GT(metrics.GetTextWidth(L"Options"), metrics.GetTextWidth(L"Open"));
  EXPECT_EQ(metrics.GetTextWidth(L""), 0);
}

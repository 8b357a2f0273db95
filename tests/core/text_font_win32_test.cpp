// windows.h renames GetCharWidth to GetCharWidthW; a file that sees both
// must still measure through CTextFont (and link).
#include <windows.h>

#include "core/text_font.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFontWin32, MeasuresBesideWindowsHeader) {
  EXPECT_EQ(CTextFont(2048, true).GetCharWidth(L'A'), 1479);
  EXPECT_EQ(CTextFont(100, false).GetTextWidth(L"iii"), 66);
}

}  // namespace

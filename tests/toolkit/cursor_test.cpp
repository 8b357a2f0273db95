/*
 * Checks how a picture written as characters becomes the AND and XOR bit planes of a cursor, which
 * picture lengths are accepted, and which handles and hot spot the ready-made cursors have.
 */
#include "toolkit/cursor.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cursor, PictureCharactersSetBothPlanes) {
  // One row of a 16 x 16 picture: each kind, then a repeat of the last kind;
  // an unknown character at the very start repeats black.
  std::string picture = "?# ~I*~x  ##~~II";
  // Fills the other 15 rows with spaces, bringing the picture to 256 characters.
  picture += std::string(240, ' ');
  const CCursorPlanes planes = BuildCursorPlanes(picture);
  ASSERT_EQ(planes.size, 16);
  // 16 rows of 16 bits are 32 bytes. An ASSERT, because the lines below index into the planes.
  ASSERT_EQ(planes.andPlane.size(), 32u);
  // AND bits per pixel: ? # sp ~ I * ~ x | sp sp # # ~ ~ I I
  //                     0 0 1  0 1 1 0 0 |  1  1 0 0 0 0 1 1
  EXPECT_EQ(planes.andPlane[0], 0x2C);
  EXPECT_EQ(planes.andPlane[1], 0xC3);
  // XOR bits:           0 0 0  1 1 1 1 1 |  0  0 0 0 1 1 1 1
  EXPECT_EQ(planes.xorPlane[0], 0x1F);
  EXPECT_EQ(planes.xorPlane[1], 0x0F);
  // The second row is all spaces: AND 1 with XOR 0 leaves the screen as it is.
  EXPECT_EQ(planes.andPlane[2], 0xFF);
  EXPECT_EQ(planes.xorPlane[31], 0x00);
}

TEST(Cursor, OnlyTheTwoPictureSizesMakeACursor) {
  const struct {
    size_t length;
    // A size of 0 means the length was refused, and then no cursor may be created either.
    int32_t size;
  } cases[] = {{256, 16}, {1024, 32}, {0, 0}, {255, 0}, {257, 0}, {512, 0}, {1025, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string picture(c.length, '~');
    EXPECT_EQ(BuildCursorPlanes(picture).size, c.size);
    EXPECT_EQ(CCursor::CreateFromPicture(0, 0, picture.c_str()) != nullptr, c.size != 0);
  }
}

TEST(Cursor, TheDrawnHandsExistAndStockCursorsComeFromTheSystem) {
  EXPECT_NE(GetPointingHandCursor().GetHandle(), nullptr);
  EXPECT_NE(GetGrabHandCursor().GetHandle(), nullptr);
  EXPECT_NE(GetPointingHandCursor().GetHandle(), GetGrabHandCursor().GetHandle());
  // The system hands out stock cursors as shared handles, so loading one again gives an equal
  // handle.
  EXPECT_EQ(GetArrowCursor().GetHandle(), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(GetIBeamCursor().GetHandle(), LoadCursorW(nullptr, IDC_IBEAM));
  EXPECT_EQ(GetCrossCursor().GetHandle(), LoadCursorW(nullptr, IDC_CROSS));
  EXPECT_EQ(GetSizeAllCursor().GetHandle(), LoadCursorW(nullptr, IDC_SIZEALL));
}

TEST(Cursor, TheGrabHandHasItsHotSpot) {
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(GetGrabHandCursor().GetHandle(), &info));
  EXPECT_EQ(info.xHotspot, 16u);
  EXPECT_EQ(info.yHotspot, 14u);
  // GetIconInfo creates bitmaps that the caller must delete. The colour bitmap is null for a black
  // and white cursor.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

/*
 * Draws a small scene or raw noise into an off-screen palette bitmap and checks that bitmap size,
 * packed DIB, BMP, GIF and clipboard data agree with the pixels. The tests read the bitmap back
 * through GDI as palette indices and hold those against what the surface hands out, so the surface
 * is not its own witness. The packed DIB is checked first, by letting GDI render it, and then
 * serves as the reference for the BMP. Other tests cover size limits, sizes that leave no bitmap,
 * and saves that must fail without touching an existing file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "core/dib_graphics.h"
#include "core/files.h"
#include "core/packed_dib.h"
#include "tests/support/dib_picture_win32.h"
#include "tests/support/image_decoders.h"
#include "tests/support/temp_folder.h"

namespace {

CColorPalette PaletteOf(int32_t size) {
  // The 256-colour case takes the shared palette; smaller ones are built here. With 16 entries the
  // factors stay within a byte: entry 2 is (32, 223, 0) and entry 15 is (240, 15, 255). With 2
  // entries the loop adds nothing to black and white.
  if (size == 256) return GetPalette();
  CColorPalette palette(size);
  // Black, white, then colours far enough apart for GDI to pick each.
  palette.Add(CColor(0, 0, 0));
  palette.Add(CColor(255, 255, 255));
  for (int32_t i = 2; i < size; ++i)
    palette.Add(CColor(uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i % 2 * 255)));
  return palette;
}

// The bitmap the surface draws into, read through GDI rather than the
// surface, so that the test does not depend on what it checks.
DIBSECTION SelectedDib(CDIBGraphics& g) {
  DIBSECTION dib = {};
  // GDI may batch drawing calls, so the batch is flushed before anyone reads or writes the bits
  // directly.
  GdiFlush();
  // The returned bits pointer belongs to the surface's bitmap. Fetch it again after a change of
  // size, since the surface may then have replaced the bitmap.
  GetObjectW(GetCurrentObject(g.GetDeviceContext(), OBJ_BITMAP), sizeof dib, &dib);
  return dib;
}

// Indices of every pixel, top row first.
std::vector<uint8_t> Indices(CDIBGraphics& g) {
  const DIBSECTION dib = SelectedDib(g);
  const int32_t bits = dib.dsBm.bmBitsPixel, stride = dib.dsBm.bmWidthBytes;
  // Rows are stepped by the stride and not the width, because DIB rows are padded to four bytes:
  // 301 pixels of 8 bits take 304 bytes.
  const CDibPixels pixels{static_cast<const uint8_t*>(dib.dsBm.bmBits), dib.dsBm.bmWidth, dib.dsBm.bmHeight, bits,
                          stride};
  std::vector<uint8_t> out;
  for (int32_t y = 0; y < pixels.height; ++y)
    for (int32_t x = 0; x < pixels.width; ++x) out.push_back(uint8_t(pixels.GetIndex(x, y)));
  return out;
}

// Colour and mode stay set on the surface afterwards. The default mode of 0 therefore matters: it
// turns off the hatching that an earlier call may have left on.
void FillRectangle(CGraphics& g, const CRect& rect, const CColor& color, int32_t mode = 0) {
  g.fillColor = color;
  g.fillMode = mode;
  g.BeginPath(false, true);
  g.AddRectangle(rect);
  g.EndPath();
}

// Something of everything a course draws: background, filled and hatched
// areas, an outlined circle and text.
void DrawScene(CDIBGraphics& g, const CColorPalette& palette) {
  const int32_t w = g.GetWidth(), h = g.GetHeight();
  // Entries are chosen relative to the palette size, so one scene suits them all. Background,
  // fill, hatch and ink use entries 1, 15, 8 and 0 of 16, but 1, 1, 1 and 0 of 2. The remainder
  // keeps the index valid even for a single-entry palette.
  FillRectangle(g, CRect(0, 0, w, h), palette.GetColor(1 % palette.GetSize()));
  FillRectangle(g, CRect(10, 10, w / 2, h / 3), palette.GetColor(palette.GetSize() - 1));
  FillRectangle(g, CRect(w / 3, h / 2, w - 5, h - 5), palette.GetColor(palette.GetSize() / 2), 1);
  g.penColor = palette.GetColor(0);
  g.SetPenWidth(3);
  g.BeginPath(true, false);
  g.AddCircle(w / 2, h / 2, h / 3);
  g.EndPath();
  g.font = CTextFont(24, false);
  g.textColor = palette.GetColor(0);
  g.DrawText(L"Start 12", 20, h - 40);
}

// Noise written straight into the bitmap: larger as runs than as rows.
void FillNoise(CDIBGraphics& g) {
  const DIBSECTION dib = SelectedDib(g);
  // A fixed seed gives the same noise on each run, so a failure can be repeated. The loop below
  // covers whole strides, row padding included.
  std::mt19937 random(1110);
  auto* bits = static_cast<uint8_t*>(dib.dsBm.bmBits);
  for (int32_t i = 0; i < dib.dsBm.bmWidthBytes * dib.dsBm.bmHeight; ++i) bits[i] = uint8_t(random());
}

// The caller owns the global block, so it is copied out and freed here. The check is EXPECT with
// an early return because ASSERT works only in functions returning void; a failure yields an empty
// vector, which the callers' size checks catch.
std::vector<uint8_t> PackedDib(CDIBGraphics& g) {
  const HGLOBAL block = g.GetPackedDib();
  EXPECT_TRUE(block);
  if (!block) return {};
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  std::vector<uint8_t> out(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return out;
}

std::vector<uint8_t> ReadFile(const std::wstring& path) {
  std::vector<char> file;
  if (!ReadWholeFile(path, file)) return {};
  return std::vector<uint8_t>(file.begin(), file.end() - 3);
}

// Wine's own renderer draws the packed DIB into a 32-bit bitmap; every pixel
// must show the palette colour of the index the surface holds.
void ExpectWineRendersPackedDib(const std::vector<uint8_t>& packed, const std::vector<uint8_t>& indices,
                                const CColorPalette& palette, int32_t width, int32_t height) {
  CDibPicture target(width, height);
  ASSERT_TRUE(target.IsValid());
  const auto* header = reinterpret_cast<const BITMAPINFO*>(packed.data());
  // In a packed DIB the pixels follow the header and colour table directly, so their start depends
  // on the palette.
  const uint8_t* data = packed.data() + GetBitmapInfoSize(palette);
  EXPECT_EQ(StretchDIBits(target.Dc(), 0, 0, width, height, 0, 0, width, height, data, header, DIB_RGB_COLORS, SRCCOPY),
            height);
  const std::vector<uint32_t> pixels = target.Pixels();
  int32_t wrong = 0;
  for (size_t i = 0; i < indices.size(); ++i) {
    const CColor c = palette.GetColor(indices[i]);
    // A 32-bit pixel reads 0x00RRGGBB; its top byte is masked off as unused. The colour (32, 223,
    // 0) must appear as 0x20DF00. Mismatches are counted so that a bad picture gives one failure
    // and not thousands.
    wrong += (pixels[i] & 0xFFFFFF) != (uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(DIBGraphics, SizeIsLimitedTo4000) {
  struct Case {
    int32_t width, height, expectedWidth, expectedHeight;
  };
  // The longer side is cut to 4000 and the other shrinks in proportion: 3000 x 6000 is scaled by
  // two thirds to 2000 x 4000. Sizes within the limit are left alone.
  const Case cases[] = {{8000, 2000, 4000, 1000},
                        {3000, 6000, 2000, 4000},
                        {4000, 4000, 4000, 4000},
                        {4001, 4001, 4000, 4000},
                        {123, 77, 123, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    CDIBGraphics g(c.width, c.height, GetPalette());
    ASSERT_TRUE(g.HasBitmap());
    EXPECT_EQ(g.GetDeviceBounds(), CRect(0, 0, c.expectedWidth, c.expectedHeight));
    const DIBSECTION dib = SelectedDib(g);
    EXPECT_EQ(dib.dsBm.bmWidth, c.expectedWidth);
    EXPECT_EQ(dib.dsBm.bmHeight, c.expectedHeight);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 8);
  }
}

TEST(DIBGraphics, NewBoundsReplaceTheBitmapOnlyWhenTheSizeChanges) {
  CDIBGraphics g(100, 50, GetPalette());
  const HGDIOBJ first = GetCurrentObject(g.GetDeviceContext(), OBJ_BITMAP);
  // Only the position differs here, the size still being 100 x 50, so the same bitmap handle must
  // remain selected.
  g.SetDeviceBounds(CRect(20, 30, 120, 80));
  EXPECT_EQ(GetCurrentObject(g.GetDeviceContext(), OBJ_BITMAP), first);
  EXPECT_EQ(g.GetDeviceBounds(), CRect(20, 30, 120, 80));
  // The width of 10000 is scaled by 0.4 to 4000, and the height of 500 to 200. The left edge stays
  // at -10, which puts the right one at 3990.
  g.SetDeviceBounds(CRect(-10, 0, 9990, 500));
  EXPECT_EQ(g.GetDeviceBounds(), CRect(-10, 0, 3990, 200));
  EXPECT_EQ(SelectedDib(g).dsBm.bmWidth, 4000);
  EXPECT_EQ(SelectedDib(g).dsBm.bmHeight, 200);
}

TEST(DIBGraphics, SizesWithoutPixelsHaveNoBitmapAndEveryOutputFails) {
  CTempFolder folder;
  // The last size has pixels as asked for, but limiting the width to 4000 scales its height to
  // 0.3, which leaves no whole row.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 20}, {40000, 3}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    CDIBGraphics g(w, h, GetPalette());
    EXPECT_FALSE(g.HasBitmap());
    // Drawing without a bitmap must do no harm; the surface has to stay usable for the resize
    // below.
    FillRectangle(g, CRect(0, 0, 10, 10), CColor(255, 0, 0));
    EXPECT_EQ(g.GetPackedDib(), nullptr);
    EXPECT_FALSE(g.SaveBmp(folder.File(L"a.bmp")));
    EXPECT_FALSE(g.SaveGif(folder.File(L"a.gif")));
    // A size with pixels brings the bitmap back.
    g.SetDeviceBounds(CRect(0, 0, 8, 8));
    EXPECT_TRUE(g.HasBitmap());
  }
  EXPECT_TRUE(folder.Names().empty());
}

// A drawn picture, and noise that falls back to rows, for every palette
// size: the packed DIB, the BMP and the GIF all hold the drawn indices.
TEST(DIBGraphics, OutputsHoldThePixelsDrawn) {
  struct Case {
    int32_t colors;
    bool noise;
    uint32_t compression;
  };
  // Run-length coding exists for 8-bit and 4-bit DIBs only, so two colours give plain rows
  // whatever is drawn.
  const Case cases[] = {{256, false, BI_RLE8}, {16, false, BI_RLE4}, {2, false, BI_RGB},
                        {256, true, BI_RGB},   {16, true, BI_RGB},   {2, true, BI_RGB}};
  CTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << " colours" << (c.noise ? ", noise" : ""));
    const CColorPalette palette = PaletteOf(c.colors);
    // An odd width: rows carry padding.
    CDIBGraphics g(301, 203, palette);
    ASSERT_TRUE(g.HasBitmap());
    DrawScene(g, palette);
    if (c.noise) FillNoise(g);
    // Taken after the noise and before any output, these indices are the reference for both the
    // packed DIB and the GIF.
    const std::vector<uint8_t> indices = Indices(g);
    if (!c.noise) {
      // The scene shows at least its background, fill, hatch and ink.
      std::vector<bool> used(256);
      for (uint8_t i : indices) used[i] = true;
      // Two colours can show only two indices; the larger palettes must show four.
      EXPECT_GE(std::count(used.begin(), used.end(), true), 2 + (c.colors > 2) * 2);
    }

    const std::vector<uint8_t> packed = PackedDib(g);
    ASSERT_GE(packed.size(), GetBitmapInfoSize(palette));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(packed.data());
    EXPECT_EQ(header->biCompression, c.compression);
    // The resolution grows with the width: 301 pixels at 2107 per metre make a seventh of a metre,
    // as do 500 at 3500.
    EXPECT_EQ(header->biXPelsPerMeter, 7 * 301);
    ExpectWineRendersPackedDib(packed, indices, palette, 301, 203);

    const std::wstring bmp = folder.File(L"picture.bmp");
    ASSERT_TRUE(g.SaveBmp(bmp));
    const std::vector<uint8_t> file = ReadFile(bmp);
    // A BMP is the 14-byte file header followed by the packed DIB, byte for byte.
    ASSERT_EQ(file.size(), 14 + packed.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 14, file.end()), packed);
    uint32_t offset;
    // The offset of the pixels sits at byte 10 of the file header, which is not a multiple of
    // four, so it is copied out instead of read through a pointer.
    std::memcpy(&offset, &file[10], 4);
    EXPECT_EQ(offset, 14 + GetBitmapInfoSize(palette));

    const std::wstring gif = folder.File(L"picture.gif");
    ASSERT_TRUE(g.SaveGif(gif));
    CDecodedGif decoded;
    std::string error;
    ASSERT_TRUE(DecodeGif(ReadFile(gif), decoded, error)) << error;
    EXPECT_EQ(decoded.width, 301);
    EXPECT_EQ(decoded.height, 203);
    EXPECT_EQ(decoded.indices, indices);
  }
}

TEST(DIBGraphics, EightBitBmpPixelsStartAt1078) {
  CTempFolder folder;
  CDIBGraphics g(500, 20, GetPalette());
  DrawScene(g, GetPalette());
  ASSERT_TRUE(g.SaveBmp(folder.File(L"a.bmp")));
  const std::vector<uint8_t> file = ReadFile(folder.File(L"a.bmp"));
  ASSERT_GE(file.size(), 1078u);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(file.data() + 14);
  EXPECT_EQ(header->biXPelsPerMeter, 3500);
  uint32_t offset;
  std::memcpy(&offset, &file[10], 4);
  // The sum is 14 bytes of file header, 40 of info header and 256 colour entries of 4 bytes each.
  EXPECT_EQ(offset, 1078u);
  EXPECT_EQ(header->biSizeImage, file.size() - 1078);
}

TEST(DIBGraphics, ClipboardRoundTripOfThePackedDib) {
  CDIBGraphics g(120, 90, GetPalette());
  DrawScene(g, GetPalette());
  const std::vector<uint8_t> expected = PackedDib(g);
  // Only a clipboard opened by a window keeps what is put on it.
  const HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  ASSERT_TRUE(OpenClipboard(window));
  // Emptying makes the window opened above the clipboard's owner, which must be done before data
  // is put there.
  EmptyClipboard();
  EXPECT_TRUE(g.CopyToClipboard());
  CloseClipboard();

  ASSERT_TRUE(OpenClipboard(window));
  const HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_TRUE(data);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(data));
  ASSERT_TRUE(bytes);
  // A global block may be larger than the size asked for, so only the expected length is compared.
  // The handle belongs to the clipboard: it is unlocked below but not freed.
  ASSERT_GE(GlobalSize(data), expected.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + expected.size()), expected);
  GlobalUnlock(data);
  EmptyClipboard();
  CloseClipboard();
  DestroyWindow(window);
}

// A picture that cannot be saved leaves the old file as it was and no
// partial or temporary file beside it.
TEST(DIBGraphics, FailedSavesKeepTheOldFile) {
  CTempFolder folder;
  CDIBGraphics g(64, 48, GetPalette());
  DrawScene(g, GetPalette());
  // The folder in this path does not exist, so the file cannot be created at all.
  EXPECT_FALSE(g.SaveBmp(folder.File(L"missing\\a.bmp")));
  EXPECT_FALSE(g.SaveGif(folder.File(L"missing\\a.gif")));
  EXPECT_TRUE(folder.Names().empty());

  const std::wstring path = folder.File(L"held.pic");
  const char old[] = "old picture";
  ASSERT_TRUE(WriteWholeFile(path, old, sizeof old));
  // A share mode of 0 bars others from opening, replacing or deleting the file while this handle
  // is open, so both saves must fail at their target.
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(g.SaveBmp(path));
  EXPECT_FALSE(g.SaveGif(path));
  // The handle has to go first, or reading the file back would be refused as well.
  CloseHandle(held);
  EXPECT_EQ(ReadFile(path), std::vector<uint8_t>(old, old + sizeof old));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"held.pic"});
}

}  // namespace

/*
 * Checks the packed DIB, which is a 40-byte header, a color table and then the pixel data, and the
 * BMP file made from it. CPicture builds rows from a pixel function, and Packed turns them into
 * bytes whose header fields are read with Get32. Compressed data is decoded and compared pixel by
 * pixel, while uncompressed data must equal the rows themselves.
 */
#include "core/packed_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/files.h"
#include "tests/support/image_decoders.h"
#include "tests/support/temp_folder.h"

namespace {

// Puts the value together byte by byte, lowest first, so neither the alignment of the offset nor
// the byte order of the machine matters.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

CColorPalette SmallPalette(int32_t size) {
  CColorPalette palette(size);
  // The three components follow different formulas, so swapped channels would show up in the color
  // table.
  for (int32_t i = 0; i < size; ++i) palette.Add(CColor(uint8_t(10 * i), uint8_t(i), uint8_t(255 - i)));
  return palette;
}

// A picture as the DIB section holds it, at the palette's depth.
struct CPicture {
  CPicture(int32_t width, int32_t height, int32_t colors, uint8_t (*pixel)(int32_t, int32_t)) {
    const int32_t bits = GetDibBitsPerPixel(colors);
    const int32_t stride = CDibPixels::GetStride(width, bits);
    // Pixels are ORed in below, so the rows must start at zero, which also clears the padding.
    rows.assign(size_t(stride) * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const int32_t perByte = 8 / bits;
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and x = 1 by
        // 0. The value is not masked, so the pixel function must stay within the depth.
        rows[size_t(y * stride + x / perByte)] |= uint8_t(pixel(x, y) << ((perByte - 1 - x % perByte) * bits));
      }
    // The view points into rows, so it is valid only while this object lives and rows is not
    // resized. A copy of the struct would still point at the original's rows.
    pixels = CDibPixels{rows.data(), width, height, bits, stride};
  }
  std::vector<uint8_t> Packed(const CColorPalette& palette) const {
    const CPackedDib dib(pixels, palette);
    // GetSize comes first because Write fills a buffer that the caller provides.
    std::vector<uint8_t> out(dib.GetSize());
    dib.Write(out.data());
    return out;
  }
  std::vector<uint8_t> rows;
  CDibPixels pixels;
};

uint8_t Bands(int32_t, int32_t y) { return uint8_t(y / 4 % 3 + 1); }
// The unsigned product wraps modulo 2^32 and its top byte is kept, which gives the same irregular
// picture on each run.
uint8_t Noise(int32_t x, int32_t y) { return uint8_t((x * 7919 + y * 104729) * 2654435761u >> 24); }
uint8_t Checks(int32_t x, int32_t y) { return uint8_t((x + y) % 2); }

TEST(PackedDib, HeaderFields) {
  struct Case {
    const char* name;
    int32_t colors;
    uint8_t (*pixel)(int32_t, int32_t);
    uint32_t bitCount, compression;
    bool bottomUp;
  };
  // Noise is larger as runs and falls back to rows; two colours never run.
  const Case cases[] = {
      {"256 bands", 256, Bands, 8, 1, true},
      {"16 bands", 16, Bands, 4, 2, true},
      {"256 noise", 256, Noise, 8, 0, false},
      {"16 checks", 16, [](int32_t x, int32_t y) { return uint8_t((x * 3 + y * 5) % 16); }, 4, 0, false},
      {"2 checks", 2, Checks, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CColorPalette palette = SmallPalette(c.colors);
    const CPicture picture(500, 30, c.colors, c.pixel);
    const std::vector<uint8_t> dib = picture.Packed(palette);
    // Four bytes for each possible index: 1024 at 8 bits, 64 at 4 bits and 8 at 1 bit.
    const size_t table = size_t(4) << c.bitCount;
    ASSERT_GE(dib.size(), 40 + table);
    EXPECT_EQ(Get32(dib, 0), 40u);
    EXPECT_EQ(Get32(dib, 4), 500u);
    // A negative height marks rows stored from the top down. Run-length data is stored from the
    // bottom up and has a positive height.
    EXPECT_EQ(int32_t(Get32(dib, 8)), c.bottomUp ? 30 : -30);
    // Two 16-bit fields read as one: a plane count of 1 in the low half and the bit count in the
    // high half.
    EXPECT_EQ(Get32(dib, 12), 1u | c.bitCount << 16);
    EXPECT_EQ(Get32(dib, 16), c.compression);
    const size_t data = dib.size() - 40 - table;
    EXPECT_EQ(Get32(dib, 20), c.compression ? data : 0u);
    EXPECT_EQ(data, c.compression ? data : size_t(picture.pixels.stride) * 30);
    EXPECT_EQ(Get32(dib, 24), 3500u);
    EXPECT_EQ(Get32(dib, 28), 3500u);
    EXPECT_EQ(Get32(dib, 32), uint32_t(c.colors));
    EXPECT_EQ(Get32(dib, 36), uint32_t(c.colors));
    for (int32_t i = 0; i < c.colors; ++i) {
      const CColor color = palette.GetColor(i);
      EXPECT_EQ(Get32(dib, size_t(40 + 4 * i)), uint32_t(color.blue) | color.green << 8 | color.red << 16) << i;
    }
    if (c.compression) {
      std::vector<uint8_t> decoded;
      std::string error;
      ASSERT_TRUE(DecodeRle(dib.data() + 40 + table, data, int32_t(c.bitCount), 500, 30, decoded, error)) << error;
      for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 500; ++x) ASSERT_EQ(decoded[size_t(y * 500 + x)], c.pixel(x, y)) << x << "," << y;
    } else {
      EXPECT_EQ(std::vector<uint8_t>(dib.begin() + long(40 + table), dib.end()), picture.rows);
    }
  }
}

TEST(PackedDib, BmpFileHasTheFileHeaderBeforeThePackedDib) {
  CTempFolder folder;
  const CPicture picture(123, 77, 256, Bands);
  const std::wstring path = folder.File(L"bands.bmp");
  ASSERT_TRUE(SaveBmpFile(path, picture.pixels, GetPalette()));
  std::vector<char> file;
  ASSERT_TRUE(ReadWholeFile(path, file));
  // The last three elements that ReadWholeFile delivers are left out of the comparison. What
  // remains must be exactly the 14-byte file header and the DIB.
  const std::vector<uint8_t> bytes(file.begin(), file.end() - 3);
  const std::vector<uint8_t> dib = picture.Packed(GetPalette());
  ASSERT_EQ(bytes.size(), 14 + dib.size());
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(Get32(bytes, 2), bytes.size());
  EXPECT_EQ(Get32(bytes, 6), 0u);
  // Offset of the pixel data: 14 + 40 + 4 * 256.
  EXPECT_EQ(Get32(bytes, 10), 1078u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 14, bytes.end()), dib);
}

TEST(PackedDib, FailedBmpWriteLeavesNoFile) {
  CTempFolder folder;
  const CPicture picture(20, 20, 256, Bands);
  // The folder "missing" is not created first, so the write must fail and leave neither a file nor
  // that folder behind.
  EXPECT_FALSE(SaveBmpFile(folder.File(L"missing") + L"/x.bmp", picture.pixels, GetPalette()));
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace

#include "core/gif_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/image_decoders.h"

namespace {

// Pixels from a function; the bytes collect in memory, and writing fails
// once failAfter bytes are held.
class CTestGif : public CGIFWriter {
 public:
  CTestGif(const CColorPalette& palette, std::function<int32_t(int32_t, int32_t)> pixel)
      : CGIFWriter(palette), m_pixel(std::move(pixel)) {}

  std::vector<uint8_t> bytes;
  size_t failAfter = SIZE_MAX;

 protected:
  int32_t GetPixelIndex(int32_t x, int32_t y) override { return m_pixel(x, y); }
  bool WriteBytes(const uint8_t* data, size_t count) override {
    if (bytes.size() + count > failAfter) return false;
    bytes.insert(bytes.end(), data, data + count);
    return true;
  }

 private:
  std::function<int32_t(int32_t, int32_t)> m_pixel;
};

CColorPalette GreyPalette(int32_t size) {
  CColorPalette palette(size);
  for (int32_t i = 0; i < size; ++i) palette.Add(CColor(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)));
  return palette;
}

// A fixed noise field, the same on every run and in every copy.
std::function<int32_t(int32_t, int32_t)> Noise(int32_t width, int32_t height, int32_t colors, uint32_t seed) {
  auto values = std::make_shared<std::vector<uint8_t>>(size_t(width) * size_t(height));
  std::mt19937 random(seed);
  for (uint8_t& v : *values) v = uint8_t(random() % uint32_t(colors));
  return [=](int32_t x, int32_t y) { return int32_t((*values)[size_t(y) * size_t(width) + size_t(x)]); };
}

TEST(GifWriter, OnePixelImageIsExactlyTheMinimalFile) {
  CTestGif gif(GetPalette(), [](int32_t, int32_t) { return 100; });
  ASSERT_TRUE(gif.Write(1, 1));
  ASSERT_EQ(gif.bytes.size(), 799u);
  const std::vector<uint8_t> head{'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0xF7, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(gif.bytes.begin(), gif.bytes.begin() + 13), head);
  for (int32_t i = 0; i < 256; ++i) {
    const CColor c = GetPalette().GetColor(i);
    ASSERT_EQ(gif.bytes[size_t(13 + 3 * i)], c.red) << i;
    ASSERT_EQ(gif.bytes[size_t(14 + 3 * i)], c.green) << i;
    ASSERT_EQ(gif.bytes[size_t(15 + 3 * i)], c.blue) << i;
  }
  const std::vector<uint8_t> descriptor{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(gif.bytes.begin() + 781, gif.bytes.begin() + 791), descriptor);
  // Minimum code size 8; clear, 100 and end at 9 bits in one 4-byte block.
  const std::vector<uint8_t> tail{0x08, 0x04, 0x00, 0xC9, 0x04, 0x04, 0x00, 0x3B};
  EXPECT_EQ(std::vector<uint8_t>(gif.bytes.end() - 8, gif.bytes.end()), tail);
}

TEST(GifWriter, HeaderFollowsThePaletteSize) {
  struct Case {
    int32_t paletteSize;
    uint8_t flags;
    int32_t tableColors;
    int32_t minCodeSize;
  };
  // Three colours need two bits: the fourth table entry is black.
  const Case cases[] = {
      {2, 0xF0, 2, 2}, {3, 0xF1, 4, 2}, {16, 0xF3, 16, 4}, {17, 0xF4, 32, 5}, {256, 0xF7, 256, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paletteSize);
    const CColorPalette palette = GreyPalette(c.paletteSize);
    CTestGif gif(palette, [&](int32_t x, int32_t y) { return (x + y) % c.paletteSize; });
    ASSERT_TRUE(gif.Write(7, 5));
    EXPECT_EQ(gif.bytes[10], c.flags);
    CDecodedGif decoded;
    std::string error;
    ASSERT_TRUE(DecodeGif(gif.bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.minCodeSize, c.minCodeSize);
    ASSERT_EQ(int32_t(decoded.colors.size()), c.tableColors);
    for (int32_t i = 0; i < c.tableColors; ++i)
      EXPECT_EQ(decoded.colors[size_t(i)], i < c.paletteSize ? palette.GetColor(i) : CColor()) << i;
  }
}

// Every image decodes back to its pixels; noise forces the code width up to
// 12 and the table to be cleared again and again.
TEST(GifWriter, DecodesBackToThePixels) {
  struct Case {
    const char* name;
    int32_t width, height, colors;
    std::function<int32_t(int32_t, int32_t)> pixel;
    int32_t minClears;  // the leading clear code included
  };
  const Case cases[] = {
      {"noise 300x200", 300, 200, 256, Noise(300, 200, 256, 1), 10},
      {"16-colour noise", 123, 77, 16, Noise(123, 77, 16, 2), 2},
      {"2-colour noise", 1001, 50, 2, Noise(1001, 50, 2, 3), 2},
      {"flat", 333, 222, 256, [](int32_t, int32_t) { return 255; }, 1},
      {"bands", 257, 130, 256, [](int32_t, int32_t y) { return y / 10 * 13 % 256; }, 1},
      {"stripes", 5, 3000, 256, [](int32_t x, int32_t) { return x * 50; }, 1},
      {"one row", 4099, 1, 256, [](int32_t x, int32_t) { return x % 3; }, 1},
      {"one column", 1, 999, 16, [](int32_t, int32_t y) { return y % 16; }, 1},
      // The last string code makes the decoder widen before the end code.
      {"ends at a width step", 7, 5, 2, [](int32_t x, int32_t y) { return (x + y) % 2; }, 1},
      {"1x1", 1, 1, 256, [](int32_t, int32_t) { return 7; }, 1},
      {"empty", 0, 0, 256, [](int32_t, int32_t) { return 0; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestGif gif(GreyPalette(c.colors), c.pixel);
    ASSERT_TRUE(gif.Write(c.width, c.height));
    CDecodedGif decoded;
    std::string error;
    ASSERT_TRUE(DecodeGif(gif.bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    std::vector<uint8_t> expected;
    for (int32_t y = 0; y < c.height; ++y)
      for (int32_t x = 0; x < c.width; ++x) expected.push_back(uint8_t(c.pixel(x, y)));
    EXPECT_EQ(decoded.indices, expected);
    EXPECT_GE(decoded.clearCodes, c.minClears);
    if (c.minClears > 2) {
      EXPECT_EQ(decoded.widestCode, 12);
    }
  }
}

// The end code can complete the 256th byte of the last sub-block, which one
// length byte cannot state; rows of noise of every length up to 1500 reach
// that case (width 1207).
TEST(GifWriter, LastSubBlockNeverExceeds255Bytes) {
  const auto noise = Noise(1500, 1, 256, 4);
  for (int32_t width = 1; width <= 1500; ++width) {
    CTestGif gif(GetPalette(), noise);
    ASSERT_TRUE(gif.Write(width, 1));
    CDecodedGif decoded;
    std::string error;
    ASSERT_TRUE(DecodeGif(gif.bytes, decoded, error)) << width << ": " << error;
    std::vector<uint8_t> expected;
    for (int32_t x = 0; x < width; ++x) expected.push_back(uint8_t(noise(x, 0)));
    ASSERT_EQ(decoded.indices, expected) << width;
  }
}

TEST(GifWriter, IndicesBeyondThePaletteAreMasked) {
  CTestGif gif(GreyPalette(16), [](int32_t x, int32_t) { return x == 0 ? -1 : 0x1234; });
  ASSERT_TRUE(gif.Write(2, 1));
  CDecodedGif decoded;
  std::string error;
  ASSERT_TRUE(DecodeGif(gif.bytes, decoded, error)) << error;
  EXPECT_EQ(decoded.indices, (std::vector<uint8_t>{15, 4}));
}

TEST(GifWriter, FailedWriteStopsWithFalse) {
  CTestGif whole(GetPalette(), Noise(300, 100, 256, 5));
  ASSERT_TRUE(whole.Write(300, 100));
  // In the header, the minimum code size, the first and a later sub-block,
  // and the trailer.
  for (size_t limit : {size_t(0), size_t(790), size_t(791), size_t(792), size_t(1500), whole.bytes.size() - 1}) {
    SCOPED_TRACE(limit);
    CTestGif gif(GetPalette(), Noise(300, 100, 256, 5));
    gif.failAfter = limit;
    EXPECT_FALSE(gif.Write(300, 100));
    EXPECT_LE(gif.bytes.size(), limit);
  }
}

TEST(GifWriter, SizesAGifCannotHoldAreRefused) {
  for (auto [w, h] : {std::pair{65536, 1}, {1, 65536}, {-1, 5}, {5, -1}}) {
    CTestGif gif(GetPalette(), [](int32_t, int32_t) { return 0; });
    EXPECT_FALSE(gif.Write(w, h)) << w << "x" << h;
    EXPECT_TRUE(gif.bytes.empty());
  }
}

}  // namespace

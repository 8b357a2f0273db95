/*
 * Checks the run-length encoder for 8-bit and 4-bit pixels. CPackedPixels packs a pixel function
 * into DIB rows and keeps the plain indices beside them, and Encode measures the output before
 * writing it. Short rows are compared with exact bytes, and larger pictures go through DecodeRle
 * and must give the same indices back. The remaining tests fix the size of long runs and the
 * answer for a depth that has no such form.
 */
#include "core/rle_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/image_decoders.h"

namespace {

// Indices packed into DIB rows (top-down, padded to 32 bits).
struct CPackedPixels {
  CPackedPixels(int32_t width, int32_t height, int32_t bits,
                const std::function<int32_t(int32_t, int32_t)>& pixel) {
    const int32_t stride = CDibPixels::GetStride(width, bits);
    // The extra byte keeps the vector from being empty when there are no rows or no columns, so
    // rows.data() still points at storage.
    rows.assign(size_t(stride) * size_t(height) + 1, 0);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        // Cuts the value down to the depth, so one pattern serves both: 255 stays 255 at 8 bits
        // and becomes 15 at 4 bits.
        const int32_t v = pixel(x, y) & ((1 << bits) - 1);
        // One byte per pixel, row by row from the top, which is the layout the decoded output is
        // compared in.
        indices.push_back(uint8_t(v));
        const int32_t perByte = 8 / bits;
        rows[size_t(y * stride + x / perByte)] |= uint8_t(v << ((perByte - 1 - x % perByte) * bits));
      }
    view = CDibPixels{rows.data(), width, height, bits, stride};
  }
  std::vector<uint8_t> rows;
  std::vector<uint8_t> indices;
  // Points into rows, so it must not outlive this object.
  CDibPixels view;
};

std::vector<uint8_t> Encode(const CDibPixels& pixels) {
  // Exactly the measured size: writing one byte more is caught by the
  // library's bounds checks and the address sanitizer.
  std::vector<uint8_t> out(EncodeRle(pixels, nullptr));
  // The writing pass must report the same size as the measuring pass, which got a null buffer.
  EXPECT_EQ(EncodeRle(pixels, out.data()), out.size());
  return out;
}

TEST(RleEncoder, SmallRowsEncodeAsExpected) {
  struct Case {
    int32_t bits;
    std::vector<int32_t> row;
    std::vector<uint8_t> data;
  };
  // A count followed by a value is a run, so 4, 5 means four pixels of index 5. A zero followed by
  // 3 or more starts that many literal pixels, and 0, 1 ends the picture. At 4 bits one byte holds
  // two pixels: 7, 0x12 gives 1, 2, 1, 2, 1, 2, 1.
  const Case cases[] = {
      {8, {5, 5, 5, 5}, {4, 5, 0, 1}},
      // Fewer than three pixels cannot be absolute (0, 1 and 2 are escapes).
      {8, {1, 2}, {1, 1, 1, 2, 0, 1}},
      {8, {7, 7}, {2, 7, 0, 1}},
      // Odd absolute stretches are padded to a word.
      {8, {1, 2, 3}, {0, 3, 1, 2, 3, 0, 0, 1}},
      {8, {1, 2, 3, 4, 9, 9, 9, 9, 9}, {0, 4, 1, 2, 3, 4, 5, 9, 0, 1}},
      // Short runs stay inside the absolute stretch.
      {8, {1, 2, 2, 3}, {0, 4, 1, 2, 2, 3, 0, 1}},
      // RLE4 runs alternate two pixels.
      {4, {1, 2, 1, 2, 1, 2, 1}, {7, 0x12, 0, 1}},
      {4, {6}, {1, 0x66, 0, 1}},
      {4, {1, 2, 3}, {0, 3, 0x12, 0x30, 0, 1}},
      {4, {1, 2, 3, 4, 5, 6, 7}, {0, 7, 0x12, 0x34, 0x56, 0x70, 0, 1}},
      {4, {1, 2, 3, 9, 9, 9, 9, 9, 9}, {0, 3, 0x12, 0x30, 6, 0x99, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.row.size() << " pixels");
    CPackedPixels pixels(int32_t(c.row.size()), 1, c.bits, [&](int32_t x, int32_t) { return c.row[size_t(x)]; });
    EXPECT_EQ(Encode(pixels.view), c.data);
  }
}

TEST(RleEncoder, RowsGoBottomUpWithEndOfLineEscapes) {
  CPackedPixels pixels(3, 3, 8, [](int32_t, int32_t y) { return y + 1; });
  // The bottom row, with value 3, comes first. Rows are separated by 0, 0, and the last one ends
  // with 0, 1 instead.
  EXPECT_EQ(Encode(pixels.view), (std::vector<uint8_t>{3, 3, 0, 0, 3, 2, 0, 0, 3, 1, 0, 1}));
}

// Whatever runs the encoder chooses, the strict decoder gets the pixels back.
TEST(RleEncoder, DecodesBackToThePixels) {
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(1110);
  std::vector<uint8_t> noise(200000);
  for (uint8_t& v : noise) v = uint8_t(random());
  struct Case {
    const char* name;
    int32_t width, height;
    std::function<int32_t(int32_t, int32_t)> pixel;
  };
  // "runs around 255" has runs of 253 to 256 pixels, one length per row, on both sides of the
  // largest count a byte can hold. The last two cases have no pixels at all but must still give
  // data the decoder accepts.
  const Case cases[] = {
      {"noise", 301, 97, [&](int32_t x, int32_t y) { return noise[size_t(y * 301 + x)]; }},
      {"sparse noise", 257, 50, [&](int32_t x, int32_t y) { return noise[size_t(y * 257 + x)] < 40 ? x : 0; }},
      {"flat", 1000, 20, [](int32_t, int32_t) { return 255; }},
      {"runs around 255", 1021, 4, [](int32_t x, int32_t y) { return x / (253 + y) % 2; }},
      {"pairs", 99, 9, [](int32_t x, int32_t y) { return (x / 2 + y) % 5; }},
      {"two-colour hatch", 130, 40, [](int32_t x, int32_t y) { return (x + y) % 8 < 2 ? 1 : 15; }},
      {"bands", 4001, 3, [](int32_t x, int32_t) { return x / 100; }},
      {"one pixel", 1, 1, [](int32_t, int32_t) { return 9; }},
      {"one column", 1, 33, [](int32_t, int32_t y) { return y; }},
      {"two columns", 2, 5, [](int32_t x, int32_t y) { return x * y; }},
      {"no rows", 5, 0, [](int32_t, int32_t) { return 0; }},
      {"empty rows", 0, 4, [](int32_t, int32_t) { return 0; }},
  };
  for (int32_t bits : {8, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << bits << " bits");
      CPackedPixels pixels(c.width, c.height, bits, c.pixel);
      const std::vector<uint8_t> data = Encode(pixels.view);
      std::vector<uint8_t> decoded;
      std::string error;
      ASSERT_TRUE(DecodeRle(data.data(), data.size(), bits, c.width, c.height, decoded, error)) << error;
      EXPECT_EQ(decoded, pixels.indices);
    }
  }
}

TEST(RleEncoder, LongRunsCostTwoBytesPer255Pixels) {
  CPackedPixels pixels(2550, 2, 8, [](int32_t, int32_t) { return 3; });
  // Each row of 2550 pixels takes ten runs of 255 at two bytes each and a two-byte escape, so 22
  // bytes per row.
  EXPECT_EQ(Encode(pixels.view).size(), 2u * (10 * 2 + 2));
  // Two alternating values still make one run at 4 bits. As 255 is odd, the next run begins with
  // the other value and its byte changes from 0xC3 to 0x3C.
  CPackedPixels hatch(2550, 2, 4, [](int32_t x, int32_t) { return x % 2 ? 3 : 12; });
  EXPECT_EQ(Encode(hatch.view).size(), 2u * (10 * 2 + 2));
}

TEST(RleEncoder, OtherDepthsHaveNoRunLengthForm) {
  CPackedPixels pixels(16, 2, 1, [](int32_t x, int32_t) { return x % 2; });
  // A size of 0 means there is no encoded form. Even an empty picture has a nonzero size at the
  // supported depths, because its end is marked.
  EXPECT_EQ(EncodeRle(pixels.view, nullptr), 0u);
}

}  // namespace

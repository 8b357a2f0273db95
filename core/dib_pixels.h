#pragma once
#include <cstdint>

// Palette-index pixels laid out as a top-down DIB section holds them: rows of
// stride bytes from the top row down, 1, 4 or 8 bits per pixel, the leftmost
// pixel of a byte in its high bits. The pixels belong to the caller.
struct CDibPixels {
  const uint8_t* bits = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 8;
  int32_t stride = 0;

  // Rows padded to whole 32-bit words, as every DIB stores them.
  static int32_t GetStride(int32_t width, int32_t bitsPerPixel) {
    return int32_t((int64_t{width} * bitsPerPixel + 31) / 32 * 4);
  }
  // The palette index of pixel (x, y), which must lie inside the pixels.
  // Shifts rather than divisions: the GIF writer asks once per pixel.
  int32_t GetIndex(int32_t x, int32_t y) const {
    const uint8_t* row = bits + size_t(y) * size_t(stride);
    if (bitsPerPixel == 8) return row[x];
    if (bitsPerPixel == 4) return row[x >> 1] >> (x & 1 ? 0 : 4) & 15;
    return row[x >> 3] >> (7 - (x & 7)) & 1;
  }
};

// The DIB depth that holds a palette of colorCount entries: 1, 4 or 8.
inline int32_t GetDibBitsPerPixel(int32_t colorCount) { return colorCount <= 2 ? 1 : colorCount <= 16 ? 4 : 8; }

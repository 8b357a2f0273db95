#pragma once
#include <cstddef>
#include <cstdint>

#include "core/color_palette.h"

// A GIF87a encoder: one image with the palette as its global colour table
// and LZW-compressed pixel indices. The pixels come from and the bytes go to
// a derived class.
class CGIFWriter {
 public:
  // Bits per pixel: the smallest n >= 1 with 2^n >= the palette's size (at
  // most 8; a larger palette keeps its first 256 colours).
  explicit CGIFWriter(const CColorPalette& palette);
  virtual ~CGIFWriter() = default;
  CGIFWriter(const CGIFWriter&) = delete;
  CGIFWriter& operator=(const CGIFWriter&) = delete;

  // The whole file for an image of width x height pixels, read row by row
  // from the top through GetPixelIndex. False as soon as a write fails, and
  // for sizes a GIF cannot hold (more than 65535 or negative).
  bool Write(int32_t width, int32_t height);

 protected:
  // Slot 0: the palette index of pixel (x, y), inside the size given to
  // Write; only the low bits-per-pixel bits are used.
  virtual int32_t GetPixelIndex(int32_t x, int32_t y) = 0;
  // Slot 1: false when the bytes could not be written.
  virtual bool WriteBytes(const uint8_t* data, size_t count) = 0;

  const CColorPalette& GetGifPalette() const { return m_palette; }

 private:
  bool WriteHeader();
  bool WriteImageData();
  // Appends a code at the current width, first writing out a full sub-block.
  bool PutCode(int32_t code);
  bool WriteSubBlock(int32_t count);

  // The dictionary of (prefix code, pixel) strings.
  void ClearDictionary();
  // The slot that holds the string (prefix, pixel), or the empty slot where
  // it belongs.
  int32_t FindSlot(int32_t prefix, int32_t pixel) const;

  CColorPalette m_palette;
  int32_t m_bitsPerPixel;
  int32_t m_width = 0;
  int32_t m_height = 0;

  // Complete bytes waiting for their sub-block, then the bits of the
  // partial byte.
  uint8_t m_buffer[258];
  int32_t m_bufferCount = 0;
  uint32_t m_bits = 0;
  int32_t m_bitCount = 0;
  int32_t m_codeWidth = 0;

  // Twice the codes a table can hold, so probes stay short. Each used slot
  // holds (prefix << 20) | (pixel << 12) | code; codes are never 0, so 0
  // marks an empty slot.
  static constexpr int32_t kHashSize = 8192;
  uint32_t m_hash[kHashSize];
};

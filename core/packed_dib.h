#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/color_palette.h"
#include "core/dib_pixels.h"

// Bytes of a BITMAPINFOHEADER and its colour table of 2^bits RGBQUADs, bits
// being the DIB depth of the palette (GetDibBitsPerPixel).
size_t GetBitmapInfoSize(const CColorPalette& palette);

// Writes the BITMAPINFOHEADER and the colour table (GetBitmapInfoSize bytes,
// little-endian) for a width x height picture of the palette. compressedSize
// 0 describes uncompressed top-down rows; otherwise that many bytes of
// bottom-up RLE8 or RLE4 data, which biSizeImage states so that readers that
// follow the rules accept it. Colours the palette lacks are black.
void FillBitmapInfo(int32_t width, int32_t height, const CColorPalette& palette, uint32_t compressedSize,
                    uint8_t* out);

// A packed device-independent bitmap of pixels at the palette's DIB depth:
// the header, the colour table and the pixel data. A 16- or 256-colour
// palette gets run-length data unless that would be larger than the rows
// themselves; two colours always get the rows.
class CPackedDib {
 public:
  // Measures; nothing is written yet.
  CPackedDib(const CDibPixels& pixels, const CColorPalette& palette);

  size_t GetSize() const;
  size_t GetHeaderSize() const { return GetBitmapInfoSize(m_palette); }
  // Writes exactly GetSize() bytes.
  void Write(uint8_t* out) const;

 private:
  size_t GetRowsSize() const { return size_t(m_pixels.stride) * size_t(m_pixels.height); }

  CDibPixels m_pixels;
  const CColorPalette& m_palette;
  // Size of the run-length data, or 0 for the rows.
  size_t m_rleSize = 0;
};

// Writes a BMP file: the 14-byte file header, then the packed DIB. False when
// the file could not be written in full; an existing file is then unchanged.
bool SaveBmpFile(const std::wstring& path, const CDibPixels& pixels, const CColorPalette& palette);

/*
 * Lays out a bitmap as info header, colour table and pixels in one block, and puts a file header
 * in front to save it. The CPackedDib constructor settles whether run-length data are used; a zero
 * m_rleSize means plain rows, and header, size and pixel output all follow it.
 */
#include "core/packed_dib.h"

#include <cstring>
#include <vector>

#include "core/files.h"
#include "core/rle_encoder.h"

namespace {

constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kFileHeaderSize = 14;

// Stores the low byte first whatever the host's byte order, and moves the caller's pointer on.
void Put16(uint8_t*& out, uint32_t value) {
  out[0] = uint8_t(value);
  out[1] = uint8_t(value >> 8);
  out += 2;
}

void Put32(uint8_t*& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

size_t GetBitmapInfoSize(const CColorPalette& palette) {
  // Four bytes for each of 2^bits colours: 8 bits give 40 + 1024 = 1064.
  return kInfoHeaderSize + (size_t(4) << GetDibBitsPerPixel(palette.GetSize()));
}

void FillBitmapInfo(int32_t width, int32_t height, const CColorPalette& palette, uint32_t compressedSize,
                    uint8_t* out) {
  const int32_t bits = GetDibBitsPerPixel(palette.GetSize());
  const uint32_t colors = uint32_t(1) << bits;
  // BI_RGB 0, BI_RLE8 1, BI_RLE4 2.
  const uint32_t compression = compressedSize == 0 ? 0 : bits == 8 ? 1 : 2;
  Put32(out, kInfoHeaderSize);
  Put32(out, uint32_t(width));
  // Run-length data go bottom-up, rows top-down.
  Put32(out, uint32_t(compressedSize ? height : -height));
  Put16(out, 1);
  Put16(out, uint32_t(bits));
  Put32(out, compression);
  Put32(out, compressedSize);
  // Both resolutions follow the width rather than name a fixed one.
  const uint32_t perMetre = uint32_t(int64_t{width} * 7);
  // 100 pixels give 700 per metre, so an image of any width measures a seventh of a metre across.
  Put32(out, perMetre);
  Put32(out, perMetre);
  Put32(out, colors);
  Put32(out, colors);
  // Fills the whole table, not just the palette's own size, because GetBitmapInfoSize counts
  // 2^bits entries.
  for (uint32_t i = 0; i < colors; ++i) {
    const CColor c = palette.GetColor(int32_t(i));
    *out++ = c.blue;
    *out++ = c.green;
    *out++ = c.red;
    *out++ = 0;
  }
}

CPackedDib::CPackedDib(const CDibPixels& pixels, const CColorPalette& palette)
    : m_pixels(pixels), m_palette(palette) {
  // The format has run-length codes only for 4 and 8 bits.
  if (pixels.bitsPerPixel == 1) return;
  // With a null output this pass only measures.
  const size_t rle = EncodeRle(pixels, nullptr);
  if (rle <= GetRowsSize()) m_rleSize = rle;
}

size_t CPackedDib::GetSize() const { return GetHeaderSize() + (m_rleSize ? m_rleSize : GetRowsSize()); }

// Needs room for GetSize() bytes, and pixels unchanged since construction, or the second encoding
// may differ from the measured size.
void CPackedDib::Write(uint8_t* out) const {
  FillBitmapInfo(m_pixels.width, m_pixels.height, m_palette, uint32_t(m_rleSize), out);
  out += GetHeaderSize();
  if (m_rleSize)
    EncodeRle(m_pixels, out);
  else if (GetRowsSize())
    std::memcpy(out, m_pixels.bits, GetRowsSize());
}

bool SaveBmpFile(const std::wstring& path, const CDibPixels& pixels, const CColorPalette& palette) {
  const CPackedDib dib(pixels, palette);
  std::vector<uint8_t> file(kFileHeaderSize + dib.GetSize());
  uint8_t* out = file.data();
  *out++ = 'B';
  *out++ = 'M';
  Put32(out, uint32_t(file.size()));
  Put32(out, 0);
  // Offset of the pixels from the file's start: 14 + 1064 = 1078 at 8 bits.
  Put32(out, uint32_t(kFileHeaderSize + dib.GetHeaderSize()));
  dib.Write(out);
  return WriteWholeFile(path, file.data(), file.size());
}

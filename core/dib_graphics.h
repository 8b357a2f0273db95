#pragma once
// Windows only: included by *_win32.cpp files and Windows-only tests.
#include <cstdint>
#include <string>
#include <vector>

#include "core/dc_graphics.h"
#include "core/dib_pixels.h"
#include "core/gif_writer.h"

// Draws a course into a palettised bitmap in memory through the same GDI
// code as the screen, for the clipboard (a packed DIB, CF_DIB) and for BMP
// and GIF files. The bitmap is a top-down DIB section selected into a memory
// device context; its longer side is at most 4000 pixels.
class CDIBGraphics : public CDCGraphics, private CGIFWriter {
 public:
  // A bitmap of width x height pixels (limited as SetDeviceBounds limits)
  // for a palette of 2, 16 or 256 colours.
  CDIBGraphics(int32_t width, int32_t height, const CColorPalette& palette);
  ~CDIBGraphics() override;

  // Limits the size so that the longer side is at most 4000, re-creates the
  // bitmap when the size changed, then bounds the device to the limited size
  // from the same top-left corner.
  void SetDeviceBounds(const CRect& bounds) override;

  // False when the bitmap could not be created (no memory, or a size with
  // no pixels); drawing then goes nowhere and every output fails.
  bool HasBitmap() const { return m_bits != nullptr; }
  int32_t GetWidth() const { return m_width; }
  int32_t GetHeight() const { return m_height; }

  // The packed DIB in a fixed global memory block that the caller owns, or
  // null when there is no bitmap or no memory.
  HGLOBAL GetPackedDib();
  // Puts the packed DIB on the clipboard as CF_DIB; the caller has opened
  // and emptied the clipboard. False when nothing was put there.
  bool CopyToClipboard();
  // The whole file is built in memory first and then replaces the old one,
  // which stays unchanged when anything fails.
  bool SaveBmp(const std::wstring& path);
  bool SaveGif(const std::wstring& path);

 private:
  int32_t GetPixelIndex(int32_t x, int32_t y) override;
  bool WriteBytes(const uint8_t* data, size_t count) override;

  // The pixels after the drawing reached them.
  CDibPixels GetPixels() const;
  // Selects the initial bitmap back and deletes the DIB section.
  void DeleteBitmap();

  // What the memory device context held when it was created.
  HGDIOBJ m_initialBitmap = nullptr;
  CGdiObject<HBITMAP> m_bitmap;
  uint8_t* m_bits = nullptr;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_bitsPerPixel;
  int32_t m_stride = 0;
  // The GIF file while it is being built.
  std::vector<uint8_t> m_output;
};

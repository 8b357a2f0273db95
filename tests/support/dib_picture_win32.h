#pragma once
// Windows only: a drawing target for tests of the GDI surfaces.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/dc_graphics.h"

// A top-down 32-bit DIB section in a memory device context: Wine draws into
// it with its own rasteriser, so the pixels are the same on every run.
class CDibPicture {
 public:
  CDibPicture(int32_t width, int32_t height) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap.Reset(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_bits = static_cast<uint32_t*>(bits);
    m_previous = SelectObject(m_dc, m_bitmap.Get());
    if (m_bits) Clear(0xFFFFFF);
  }
  ~CDibPicture() {
    SelectObject(m_dc, m_previous);
    m_bitmap.Reset();
    DeleteDC(m_dc);
  }

  HDC Dc() const { return m_dc; }
  bool IsValid() const { return m_bits != nullptr; }
  void Clear(uint32_t rgb) {
    GdiFlush();
    for (int32_t i = 0; i < m_width * m_height; ++i) m_bits[i] = rgb;
  }
  uint32_t At(int32_t x, int32_t y) const {
    GdiFlush();
    return m_bits[y * m_width + x] & 0xFFFFFF;
  }
  std::vector<uint32_t> Pixels() const {
    GdiFlush();
    return std::vector<uint32_t>(m_bits, m_bits + m_width * m_height);
  }
  // The x range [first, last + 1) of pixels of colour rgb in row y, or
  // (-1, -1).
  std::pair<int32_t, int32_t> RowSpan(int32_t y, uint32_t rgb) const {
    int32_t first = -1, last = -2;
    for (int32_t x = 0; x < m_width; ++x)
      if (At(x, y) == rgb) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last + 1};
  }
  int32_t CountInColumn(int32_t x, uint32_t rgb) const {
    int32_t n = 0;
    for (int32_t y = 0; y < m_height; ++y) n += At(x, y) == rgb;
    return n;
  }

 private:
  int32_t m_width, m_height;
  HDC m_dc;
  CGdiObject<HBITMAP> m_bitmap;
  HGDIOBJ m_previous = nullptr;
  uint32_t* m_bits = nullptr;
};

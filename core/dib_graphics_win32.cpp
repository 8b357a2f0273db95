/*
 * Gives the inherited GDI drawing a memory bitmap to land in, then turns its pixels into a packed
 * DIB, a BMP or a GIF. SetDeviceBounds creates the bitmap and the outputs read its bits directly,
 * so GDI's batched drawing is flushed before the pixels are read.
 */
#include "core/dib_graphics.h"

#include "core/files.h"
#include "core/packed_dib.h"

namespace {

// Pictures larger than this would need more memory than an export is worth.
constexpr int64_t kMaxSide = 4000;

}  // namespace

CDIBGraphics::CDIBGraphics(int32_t width, int32_t height, const CColorPalette& palette)
    : CDCGraphics(CreateCompatibleDC(nullptr), true),
      CGIFWriter(palette),
      m_bitsPerPixel(GetDibBitsPerPixel(palette.GetSize())) {
  SetDeviceBounds(CRect(0, 0, width, height));
}

// The bitmap goes first, while the device context is still alive; the base destructor deletes that
// afterwards.
CDIBGraphics::~CDIBGraphics() { DeleteBitmap(); }

void CDIBGraphics::DeleteBitmap() {
  // GDI does not delete a bitmap that is still selected into a device context.
  if (m_initialBitmap) SelectObject(GetDeviceContext(), m_initialBitmap);
  m_bitmap.Reset();
  m_bits = nullptr;
}

void CDIBGraphics::SetDeviceBounds(const CRect& bounds) {
  // 64 bits: a rectangle from bad input can span more than 32 bits allow.
  int64_t w = int64_t{bounds.right} - bounds.left, h = int64_t{bounds.bottom} - bounds.top;
  // 8000 x 2000 becomes 4000 x 1000. A very thin shape can round down to nothing: 10000 x 1 gives
  // height 0, and so no bitmap.
  if (w > kMaxSide || h > kMaxSide) {
    if (w >= h) {
      h = h * kMaxSide / w;
      w = kMaxSide;
    } else {
      w = w * kMaxSide / h;
      h = kMaxSide;
    }
  }
  // An unchanged size keeps the bitmap and what is drawn on it; a missing bitmap is tried again at
  // any size.
  if (w != m_width || h != m_height || !HasBitmap()) {
    DeleteBitmap();
    m_width = int32_t(w);
    m_height = int32_t(h);
    m_stride = CDibPixels::GetStride(m_width, m_bitsPerPixel);
    const HDC dc = GetDeviceContext();
    if (dc && w > 0 && h > 0) {
      std::vector<uint8_t> info(GetBitmapInfoSize(GetGifPalette()));
      FillBitmapInfo(m_width, m_height, GetGifPalette(), 0, info.data());
      void* bits = nullptr;
      m_bitmap.Reset(CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits,
                                      nullptr, 0));
      if (m_bitmap.Get() && bits) {
        const HGDIOBJ previous = SelectObject(dc, m_bitmap.Get());
        if (!m_initialBitmap) m_initialBitmap = previous;
        m_bits = static_cast<uint8_t*>(bits);
      } else {
        m_bitmap.Reset();
      }
    }
  }
  CGraphics::SetDeviceBounds(CRect(bounds.left, bounds.top, int32_t(bounds.left + w), int32_t(bounds.top + h)));
}

CDibPixels CDIBGraphics::GetPixels() const {
  GdiFlush();
  return CDibPixels{m_bits, m_width, m_height, m_bitsPerPixel, m_stride};
}

HGLOBAL CDIBGraphics::GetPackedDib() {
  if (!HasBitmap()) return nullptr;
  const CPackedDib dib(GetPixels(), GetGifPalette());
  const HGLOBAL block = GlobalAlloc(GMEM_FIXED, dib.GetSize());
  // A GMEM_FIXED handle is itself the address of the memory, so no lock is needed.
  if (block) dib.Write(static_cast<uint8_t*>(static_cast<void*>(block)));
  return block;
}

bool CDIBGraphics::CopyToClipboard() {
  const HGLOBAL block = GetPackedDib();
  if (!block) return false;
  // On success the system owns the block; only a refused one is still ours to free.
  if (SetClipboardData(CF_DIB, block)) return true;
  GlobalFree(block);
  return false;
}

bool CDIBGraphics::SaveBmp(const std::wstring& path) {
  return HasBitmap() && SaveBmpFile(path, GetPixels(), GetGifPalette());
}

bool CDIBGraphics::SaveGif(const std::wstring& path) {
  if (!HasBitmap()) return false;
  GdiFlush();
  m_output.clear();
  const bool ok = Write(m_width, m_height) && WriteWholeFile(path, m_output.data(), m_output.size());
  // A picture of 4000 x 4000 can take megabytes; they are not kept.
  std::vector<uint8_t>().swap(m_output);
  return ok;
}

int32_t CDIBGraphics::GetPixelIndex(int32_t x, int32_t y) {
  // Runs per pixel, so it does not flush; SaveGif does that once beforehand.
  return CDibPixels{m_bits, m_width, m_height, m_bitsPerPixel, m_stride}.GetIndex(x, y);
}

bool CDIBGraphics::WriteBytes(const uint8_t* data, size_t count) {
  m_output.insert(m_output.end(), data, data + count);
  return true;
}

#include "toolkit/gui_metrics.h"

#include <algorithm>
#include <cstddef>

#include "core/geometry.h"
#include "toolkit/screen_dc.h"

namespace {
// A font selected into a device context until the scope ends.
class CSelectedFont {
 public:
  CSelectedFont(HDC dc, HFONT font) : m_dc(dc), m_old(SelectObject(dc, font)) {}
  ~CSelectedFont() { SelectObject(m_dc, m_old); }
  CSelectedFont(const CSelectedFont&) = delete;
  CSelectedFont& operator=(const CSelectedFont&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

// A white 32-bit picture in a memory device context, for seeing where text
// really leaves ink.
class CInkPicture {
 public:
  CInkPicture(HDC screen, int32_t width, int32_t height) : m_width(width), m_height(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_dc = CreateCompatibleDC(screen);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
    if (m_bitmap) {
      m_old = SelectObject(m_dc, m_bitmap);
      std::fill(m_bits, m_bits + size_t(width) * size_t(height), kWhite);
    }
  }
  ~CInkPicture() {
    if (m_bitmap) {
      SelectObject(m_dc, m_old);
      DeleteObject(m_bitmap);
    }
    if (m_dc) DeleteDC(m_dc);
  }
  CInkPicture(const CInkPicture&) = delete;
  CInkPicture& operator=(const CInkPicture&) = delete;

  // The text drawn in black from the left edge; how far its ink reaches,
  // or 0 when there is no picture.
  int32_t InkRight(HFONT font, const std::wstring& text) {
    if (!m_bitmap) return 0;
    CSelectedFont selected(m_dc, font);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, RGB(0, 0, 0));
    TextOutW(m_dc, 0, 0, text.c_str(), int(text.size()));
    GdiFlush();
    for (int32_t x = m_width - 1; x >= 0; --x)
      for (int32_t y = 0; y < m_height; ++y)
        if ((m_bits[size_t(y) * size_t(m_width) + size_t(x)] & 0xFFFFFF) != kWhite) return x + 1;
    return 0;
  }

 private:
  static constexpr uint32_t kWhite = 0xFFFFFF;
  int32_t m_width;
  int32_t m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};

HFONT FontOf(const CGuiMetrics& metrics) {
  return metrics.GetDialogFont() ? metrics.GetDialogFont() : HFONT(GetStockObject(DEFAULT_GUI_FONT));
}
}  // namespace

CGuiMetrics::CGuiMetrics() {
  NONCLIENTMETRICSW metrics = {};
  // The structure as it was before the padded border was added, which every
  // version of the system accepts.
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
  m_dialogFont = CreateFontIndirectW(&metrics.lfMessageFont);

  LOGFONTW large = metrics.lfMessageFont;
  large.lfHeight *= 32;
  const HFONT largeFont = CreateFontIndirectW(&large);
  CMeasures measures;
  {
    CScreenDC screen;
    TEXTMETRICW tm = {};
    {
      CSelectedFont selected(screen.Get(), largeFont);
      GetTextMetricsW(screen.Get(), &tm);
    }
    measures.charHeightX32 = tm.tmHeight;
    measures.aveWidthX32 = tm.tmAveCharWidth;
    measures.cellHeightX32 = tm.tmHeight - tm.tmInternalLeading;
    measures.italic = tm.tmItalic != 0;
    measures.weight = tm.tmWeight;
    measures.charSet = tm.tmCharSet;
    measures.pixelsPerInchY = GetDeviceCaps(screen.Get(), LOGPIXELSY);
  }
  DeleteObject(largeFont);
  measures.faceName = metrics.lfMessageFont.lfFaceName;
  Take(measures);
}

CGuiMetrics::CGuiMetrics(const CMeasures& measures) { Take(measures); }

CGuiMetrics::~CGuiMetrics() {
  if (m_dialogFont) DeleteObject(m_dialogFont);
}

void CGuiMetrics::Take(const CMeasures& measures) {
  m_charHeightX32 = measures.charHeightX32;
  m_aveWidthX32 = measures.aveWidthX32;
  m_faceName = measures.faceName;
  m_cellHeightX32 = measures.cellHeightX32;
  m_italic = measures.italic;
  m_pointSize = RoundDiv(int64_t(m_cellHeightX32) * 72, int64_t(32) * measures.pixelsPerInchY);
  m_weight = measures.weight;
  m_charSet = measures.charSet;
}

int32_t CGuiMetrics::CharHeightsToPixels(int32_t n) const {
  return RoundDiv(int64_t(n) * m_charHeightX32, 32);
}

int32_t CGuiMetrics::CharWidthsToPixels(int32_t n) const {
  return RoundDiv(int64_t(n) * m_aveWidthX32, 32);
}

int32_t CGuiMetrics::DluXToPixels(int32_t d) const {
  return RoundDiv(int64_t(d) * m_aveWidthX32, 128);
}

int32_t CGuiMetrics::DluYToPixels(int32_t d) const {
  return RoundDiv(int64_t(d) * m_charHeightX32, 256);
}

int32_t CGuiMetrics::PixelsToDluX(int32_t p) const {
  return RoundDiv(int64_t(p) * 128, m_aveWidthX32);
}

int32_t CGuiMetrics::GetTextWidth(const std::wstring& text) const {
  const std::wstring plain = StripAmpersands(text);
  if (plain.empty()) return 0;
  const auto known = m_textWidths.find(plain);
  if (known != m_textWidths.end()) return known->second;
  CScreenDC screen;
  SIZE size = {};
  TEXTMETRICW tm = {};
  {
    CSelectedFont selected(screen.Get(), FontOf(*this));
    GetTextExtentPoint32W(screen.Get(), plain.c_str(), int(plain.size()), &size);
    GetTextMetricsW(screen.Get(), &tm);
  }
  // Some renderers place glyphs a little wider apart than the widths they
  // report (Wine does, by up to a few pixels over a long caption), and a
  // control sized to the report loses its last letter. The caption takes
  // what it really draws.
  const int32_t height = std::max<int32_t>(tm.tmHeight, 1);
  CInkPicture picture(screen.Get(), size.cx + 2 * height, height);
  const int32_t width = std::max<int32_t>(size.cx, picture.InkRight(FontOf(*this), plain));
  m_textWidths.emplace(plain, width);
  return width;
}

const CGuiMetrics& GetGuiMetrics() {
  static const CGuiMetrics metrics;
  return metrics;
}

std::wstring StripAmpersands(const std::wstring& text) {
  std::wstring plain;
  for (const wchar_t c : text)
    if (c != L'&') plain += c;
  return plain;
}

int32_t GetCheckMarkWidth() {
  static const int32_t width = [] {
    // The box the button draws: 13 pixels at 96 dots per inch, or the
    // system's check mark where that is larger.
    const int32_t box = std::max<int32_t>(GetSystemMetrics(SM_CXMENUCHECK), 12 * GetScreenDpi() / 96 + 1);
    // The gap it leaves before the caption: half a digit of its font.
    CScreenDC screen;
    CSelectedFont selected(screen.Get(), FontOf(GetGuiMetrics()));
    INT digit = 0;
    GetCharWidth32W(screen.Get(), L'0', L'0', &digit);
    // The caption moves a pixel right for the focus rectangle, which takes
    // another pixel after it.
    return box + digit / 2 + 2;
  }();
  return width;
}

int32_t GetScreenDpi() {
  static const int32_t dpi = [] {
    CScreenDC screen;
    return int32_t(GetDeviceCaps(screen.Get(), LOGPIXELSX));
  }();
  return dpi;
}

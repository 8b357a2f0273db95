#include "toolkit/gui_metrics.h"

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
  CScreenDC screen;
  CSelectedFont selected(screen.Get(), m_dialogFont ? m_dialogFont : HFONT(GetStockObject(DEFAULT_GUI_FONT)));
  SIZE size = {};
  GetTextExtentPoint32W(screen.Get(), plain.c_str(), int(plain.size()), &size);
  return size.cx;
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

int32_t GetScreenDpi() {
  static const int32_t dpi = [] {
    CScreenDC screen;
    return int32_t(GetDeviceCaps(screen.Get(), LOGPIXELSX));
  }();
  return dpi;
}

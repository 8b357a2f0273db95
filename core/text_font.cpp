/*
 * Scales fixed face metrics by the text size to get line boxes and text widths. The face is held
 * as a pointer to one of two page maps, so choosing bold, testing for it and comparing fonts work
 * on that pointer, and the advance lookup follows it.
 */
#include "core/text_font.h"

#include "core/text_metrics_table.h"

namespace {

// The face's metrics in 1/2048 em.
constexpr int64_t kAscent = 1854;
constexpr int64_t kHeight = 2288;  // ascent 1854 + descent 434
constexpr int64_t kLineSpacing = 2355;

// size x units / 2048 rounded half up; 64-bit so that huge sizes cannot wrap.
int32_t ScaleEm(int32_t size, int64_t units) {
  return static_cast<int32_t>((size * units + 1024) / 2048);
}

}  // namespace

CTextFont::CTextFont() : CTextFont(0, false) {}

CTextFont::CTextFont(int32_t size, bool bold) : m_size(size), m_pageMap(nullptr) {
  SetBold(bold);
}

void CTextFont::SetBold(bool bold) {
  m_pageMap = bold ? kTextBoldPageMap : kTextRegularPageMap;
}

bool CTextFont::IsBold() const { return m_pageMap == kTextBoldPageMap; }

int32_t CTextFont::GetHeight() const { return ScaleEm(m_size, kHeight); }
int32_t CTextFont::GetAscent() const { return ScaleEm(m_size, kAscent); }
int32_t CTextFont::GetLineSpacing() const { return ScaleEm(m_size, kLineSpacing); }
int32_t CTextFont::GetInternalLeading() const { return GetHeight() - m_size; }
// Taken as a difference so that ascent and descent add up to the height: at size 4 height and
// ascent both come to 4 and this gives 0, where 434 units rounded alone would give 1.
int32_t CTextFont::GetDescent() const { return GetHeight() - GetAscent(); }
int32_t CTextFont::GetEmAscent() const { return GetAscent() + m_size - GetHeight(); }

uint16_t CTextFont::GetAdvance(uint16_t unit) const {
  // The quotient is at most 1023, inside the map; unit 65 reads entry 1 of page m_pageMap[1].
  return kTextWidthPages[m_pageMap[unit / 64]][unit % 64];
}

int32_t CTextFont::GetTextWidth(const std::wstring& text) const {
  int64_t width = 0;
  for (wchar_t unit : text) width += GetCharWidth(static_cast<uint16_t>(unit));
  return static_cast<int32_t>(width);
}

bool CTextFont::operator==(const CTextFont& o) const {
  return m_size == o.m_size && m_pageMap == o.m_pageMap;
}

bool CTextFont::operator<(const CTextFont& o) const {
  if (m_size != o.m_size) return m_size < o.m_size;
  return !IsBold() && o.IsBold();
}

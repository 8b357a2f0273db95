#pragma once
#include <cstdint>
#include <string>

// A text size and face, measured with the built-in Arial-compatible metrics
// (2048 units per em) so that text lays out the same on every output.
// Sizes are in logical units: the em size, tenths of an inch on a course.
class CTextFont {
 public:
  // Size 0, regular.
  CTextFont();
  CTextFont(int32_t size, bool bold);

  int32_t GetSize() const { return m_size; }
  void SetSize(int32_t size) { m_size = size; }
  void SetBold(bool bold);
  bool IsBold() const;

  // The line box: ascent plus descent.
  int32_t GetHeight() const;
  int32_t GetAscent() const;
  int32_t GetLineSpacing() const;
  // The part of the line box above the em square.
  int32_t GetInternalLeading() const;
  int32_t GetDescent() const;
  // The baseline's distance below the top of the em square.
  int32_t GetEmAscent() const;

  // The advance of one UTF-16 unit, rounded half up. Defined here because
  // windows.h turns the name into GetCharWidthW: inline, every file agrees
  // with itself whichever name it sees. 64-bit so that huge sizes cannot wrap.
  int32_t GetCharWidth(uint16_t unit) const {
    return static_cast<int32_t>((int64_t{GetAdvance(unit)} * m_size + 67105792) / 2048 - 32766);
  }
  // The sum of the separately rounded widths of its units; surrogate halves
  // count as units of their own.
  int32_t GetTextWidth(const std::wstring& text) const;

  bool operator==(const CTextFont& o) const;
  bool operator!=(const CTextFont& o) const { return !(*this == o); }
  // Smaller size first; at equal size regular before bold.
  bool operator<(const CTextFont& o) const;

 private:
  // The unit's advance width in 1/2048 em in this face.
  uint16_t GetAdvance(uint16_t unit) const;

  int32_t m_size;
  // The face: the regular or the bold page map.
  const uint8_t* m_pageMap;
};

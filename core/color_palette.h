#pragma once
#include <cstdint>
#include <vector>

// An RGB colour: red, green, blue, one byte each.
struct CColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  constexpr CColor() = default;
  constexpr CColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}

  // The Win32 colour value (COLORREF layout), kept here so portable code
  // need not include windows.h.
  constexpr uint32_t ToColorRef() const {
    return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16;
  }

  constexpr bool operator==(const CColor& o) const {
    return red == o.red && green == o.green && blue == o.blue;
  }
  constexpr bool operator!=(const CColor& o) const { return !(*this == o); }
};

// A list of colours indexed by palette index.
class CColorPalette {
 public:
  // Empty, with room for capacity colours.
  explicit CColorPalette(int32_t capacity);

  void Add(const CColor& color);
  int32_t GetSize() const { return static_cast<int32_t>(m_colors.size()); }
  // Black for an index outside the palette, so a bad index read from a file
  // still draws.
  CColor GetColor(int32_t index) const;

 private:
  std::vector<CColor> m_colors;
};

// The program-wide 256-colour palette that shapes index into, built on the
// first call. Entries 0..124 are the main colours, 125..130 greys, and
// 131..255 the pale partners of the main colours.
const CColorPalette& GetPalette();

// The index of the pale partner of a palette index: index + 131 for the main
// colours 0..124; every other index has no partner and gives itself.
int32_t GetPaleIndex(int32_t index);

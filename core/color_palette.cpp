#include "core/color_palette.h"

#include <cstddef>

namespace {

// The pale partner of main colour n sits this many entries further on.
constexpr int32_t kPaleOffset = 131;
constexpr int32_t kMainColorCount = 125;

// The 256 entries by rule, so a stored index means the same colour
// everywhere: main colours, greys, then the pale partners of the main colours.
CColorPalette BuildStandardPalette() {
  constexpr uint8_t kLevels[5] = {0, 64, 128, 192, 255};
  constexpr uint8_t kPaleLevels[5] = {192, 208, 224, 240, 255};
  constexpr uint8_t kGreys[6] = {32, 96, 1, 1, 160, 224};
  // Stands where a main colour would be very light.
  constexpr CColor kFiller(63, 63, 63);

  CColorPalette palette(256);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      for (int k = 0; k < 5; ++k)
        palette.Add(i + j + k < 9 ? CColor(kLevels[i], kLevels[j], kLevels[k]) : kFiller);
  for (uint8_t grey : kGreys) palette.Add(CColor(grey, grey, grey));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      for (int k = 0; k < 5; ++k) palette.Add(CColor(kPaleLevels[i], kPaleLevels[j], kPaleLevels[k]));
  return palette;
}

}  // namespace

CColorPalette::CColorPalette(int32_t capacity) {
  if (capacity > 0) m_colors.reserve(static_cast<size_t>(capacity));
}

void CColorPalette::Add(const CColor& color) { m_colors.push_back(color); }

CColor CColorPalette::GetColor(int32_t index) const {
  if (index < 0 || index >= GetSize()) return CColor();
  return m_colors[static_cast<size_t>(index)];
}

const CColorPalette& GetPalette() {
  static const CColorPalette palette = BuildStandardPalette();
  return palette;
}

int32_t GetPaleIndex(int32_t index) {
  return index >= 0 && index < kMainColorCount ? index + kPaleOffset : index;
}

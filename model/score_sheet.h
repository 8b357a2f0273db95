#pragma once
#include <cstdint>

class CGraphics;

// One cell of the UKC score-sheet footer.
struct CScoreSheetField {
  // Null draws a horizontal rule; an empty text draws nothing.
  const wchar_t* caption;
  // A line for handwriting at the right end of the cell.
  bool underline;
  bool bold;
  // 0 left, 1 centre, 2 right.
  int32_t alignment;
  // "200" centred above the underline.
  bool with200;

  int32_t GetWidth(int32_t fontSize) const;
  // Uses the graphics' font; y is the baseline.
  void Draw(CGraphics& graphics, int32_t left, int32_t right, int32_t y) const;
};

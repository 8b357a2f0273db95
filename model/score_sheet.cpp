/*
 * Lays out and draws the five-by-five score table below a course. DrawUkcScoreSheet sizes the font
 * from the sheet's width, fills the cells, takes the column edges from GetWidth and then has Draw
 * place each cell between its edges. GetWidth and Draw count the same margins in units of the font
 * size, so a change to one needs the same change in the other.
 */
#include "model/score_sheet.h"

#include <algorithm>
#include <string>

#include "core/graphics.h"
#include "model/course.h"

namespace {

constexpr int32_t kColumns = 5;
constexpr int32_t kRows = 5;

// Cells by column (leftmost first), then row (top first). The class cell's
// caption is filled in when drawing.
CScoreSheetField Cell(const wchar_t* caption, bool underline = false, bool bold = false,
                      int32_t alignment = 0, bool with200 = false) {
  return CScoreSheetField{caption, underline, bold, alignment, with200};
}

// The cells keep bare pointers to their captions, so classCaption must outlive them; the literals
// from ClassCaption do.
void MakeCells(CScoreSheetField cells[kColumns][kRows], const wchar_t* classCaption) {
  const CScoreSheetField table[kColumns][kRows] = {
      {Cell(L"", true), Cell(L"Entry #"), Cell(nullptr), Cell(L"", true), Cell(L"Breed:")},
      {Cell(L"Vororid Class:"), Cell(classCaption, false, true, 1), Cell(nullptr),
       Cell(L"Hgt. Division:"), Cell(L"1    2    3", false, false, 1)},
      {Cell(L"Running Time", true), Cell(L"Course Time", true), Cell(L"Time Faults", true),
       Cell(L"", true), Cell(L"", true)},
      {Cell(L"Running Faults", true), Cell(L"Other Faults", true),
       Cell(L"Additional Faults", true), Cell(L"Time Faults", true),
       Cell(L"Total Faults", true, true)},
      {Cell(L"Course Value", true, false, 0, true), Cell(L"Total Faults", true),
       Cell(L"Final Score", true, true), Cell(nullptr),
       Cell(L"Qual      Non-Qual", false, true, 1)},
  };
  std::copy(&table[0][0], &table[0][0] + kColumns * kRows, &cells[0][0]);
}

const wchar_t* ClassCaption(int32_t ukcClass) {
  switch (ukcClass) {
    case 2:
      return L"II";
    case 3:
      return L"III";
    default:
      return L"I";
  }
}

void DrawLine(CGraphics& graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  graphics.BeginStrokePath();
  graphics.MoveTo(x1, y1);
  graphics.LineTo(x2, y2);
  graphics.EndPath();
}

}  // namespace

// Allows for what Draw puts in the cell: half the font size at each side and, with an underline,
// another such gap and a line four font sizes long. For size 100 and text 300 wide that is 300 +
// 400 + 150 = 850: text from 50 to 350, line from 400 to 800.
int32_t CScoreSheetField::GetWidth(int32_t fontSize) const {
  if (caption == nullptr) return 0;
  const std::wstring text(caption);
  const int32_t width = CTextFont(fontSize, bold).GetTextWidth(text);
  if (underline && !text.empty()) return width + 4 * fontSize + 3 * (fontSize / 2);
  return width + 2 * (fontSize / 2);
}

// Expects a regular font on entry, since a bold cell leaves the font regular instead of restoring
// what it found.
void CScoreSheetField::Draw(CGraphics& graphics, int32_t left, int32_t right, int32_t y) const {
  if (bold) graphics.font.SetBold(true);
  const int32_t s = graphics.font.GetSize();
  if (caption == nullptr) {
    const int32_t e = graphics.font.GetEmAscent();
    DrawLine(graphics, left, y - e / 2, right, y - e / 2);
  } else if (caption[0] != L'\0') {
    const int32_t x = alignment == 1 ? (left + right) / 2 : alignment == 2 ? right - s / 2
                                                                          : left + s / 2;
    graphics.textAlignH = alignment;
    graphics.textAlignV = 5;
    graphics.DrawText(caption, x, y);
    if (underline) {
      const int32_t r = right - s / 2;
      if (with200) {
        graphics.textAlignH = 1;
        // The line runs from r - 4 * s to r, so r - 2 * s is its middle; the descent lifts the
        // figures off it.
        graphics.DrawText(L"200", r - 2 * s, y - graphics.font.GetDescent());
      }
      DrawLine(graphics, r - 4 * s, y, r, y);
    }
  }
  if (bold) graphics.font.SetBold(false);
}

int32_t CCourse::DrawUkcScoreSheet(bool withBorders, CGraphics* graphics) {
  const bool borders = withBorders || ShowBorders;
  const int32_t left = borders ? -LeftBorder : 0;
  const int32_t right = borders ? CourseWidth + RightBorder : CourseWidth;
  const int32_t top = borders ? CourseHeight + BottomBorder : CourseHeight;

  // The font size is 1.8% of the sheet's width, 180 for a width of 10000. The product is 64-bit so
  // that a very wide sheet cannot overflow it.
  const int32_t s = static_cast<int32_t>(int64_t{right - left} * 180 / 10000);
  const CTextFont font(s, false);
  const int32_t lineSpacing = font.GetLineSpacing();
  // Five baselines one line apart, plus what a line has beyond the em ascent under the last.
  const int32_t height = 6 * lineSpacing - font.GetEmAscent();
  // Stored before the null check, so a call without graphics serves to measure the footer.
  footerHeight[borders ? 1 : 0] = height;
  if (graphics == nullptr) return height;
  const int32_t bottom = top + height;

  CGraphics& g = *graphics;
  g.SetPlacement(CPlacement());
  g.penColor = CColor(0, 0, 0);
  g.dashStyle = 0;
  g.SetPenWidth(20);
  g.font = font;
  g.fillMode = 0;
  g.fillColor = CColor(255, 255, 255);
  g.textColor = CColor(0, 0, 0);

  CScoreSheetField cells[kColumns][kRows];
  MakeCells(cells, ClassCaption(UKCClass));

  // Columns 4 to 1 take their widest cell, from the right; column 0 the rest.
  int32_t edges[kColumns + 1];
  edges[kColumns] = right;
  // Each edge is the left side of column c and the right side of column c - 1, hence the walk from
  // the right.
  for (int32_t c = kColumns - 1; c > 0; --c) {
    int32_t width = 0;
    for (const CScoreSheetField& cell : cells[c]) width = std::max(width, cell.GetWidth(s));
    edges[c] = edges[c + 1] - width;
  }
  edges[0] = left;

  g.BeginStrokePath();
  for (int32_t c = 1; c < kColumns; ++c) {
    g.MoveTo(edges[c], top);
    g.LineTo(edges[c], bottom);
  }
  g.EndPath();

  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t k = 0; k < kRows; ++k)
      cells[c][k].Draw(g, edges[c], edges[c + 1], top + (k + 1) * lineSpacing);

  g.BeginPath(true, false);
  g.AddRectangle(CRect(left, top, right, bottom));
  g.EndPath();
  return height;
}

#pragma once
#include <cstdint>
#include <vector>

#include "core/fmt_text_line.h"
#include "core/geometry.h"

// One paragraph of a formatted text: its lines (never empty; the last one
// ends with the paragraph end), its format and the results of its layout.
// Positions are paragraph-local, 0 to the character count.
class CFmtTextPara {
 public:
  std::vector<CFmtTextLine> lines;
  bool contentChanged = true;
  bool formatChanged = true;
  // The paragraph end included.
  int32_t charCount = 1;
  int32_t selStart = 0;
  int32_t selEnd = 0;
  CFmtParaFormat format;
  int32_t height = 0;
  int32_t widestLine = 0;
  int32_t requiredWidth = 0;
  // Paragraph coordinates; moved into the document's area by its layout.
  CRect changed;
  // Document y of the last layout, so the document can tell what moved.
  int32_t top = 0;
  // Height and widest line as the document's layout under way found them.
  int32_t laidHeight = 0;
  int32_t laidWidest = 0;

  // A paragraph holding only its end, in the given character format.
  CFmtTextPara(const CFmtParaFormat& paraFormat, uint16_t endFormat);
  // The lines point into the paragraph's own cells.
  CFmtTextPara(const CFmtTextPara&) = delete;
  CFmtTextPara& operator=(const CFmtTextPara&) = delete;

  FmtCell GetCell(int32_t position) const;
  void SetCell(int32_t position, FmtCell cell);
  // Removes cells [start, end) and returns them.
  std::vector<FmtCell> TakeCells(int32_t start, int32_t end);
  void InsertCells(int32_t position, const std::vector<FmtCell>& cells);
  // Replaces each cell of [start, end) by change(cell).
  template <class Change>
  void ChangeCells(int32_t start, int32_t end, Change change);
  void SetFormat(const CFmtParaFormat& paraFormat);
  // Paragraph-local selection, passed on to the lines.
  void SetSelection(int32_t start, int32_t end);
  void Layout();
  // The line holding a position (the last line for the end), with the
  // position's cell index in it and the line's top.
  size_t FindLine(int32_t position, size_t& cell, int32_t& lineTop) const;
  // The line containing y (the last one below all lines), its first
  // position and top.
  size_t LineAtY(int32_t y, int32_t& firstPosition, int32_t& lineTop) const;

 private:
  // The index in m_cells of a line's first cell.
  size_t FirstCell(const CFmtTextLine& line) const {
    return size_t(line.cells.data() - m_cells.data());
  }
  // Points the lines at their cells again once m_cells has changed, each
  // keeping its count.
  void PointLines();
  // A line after the last one.
  void AddLine(CFmtTextLine&& line);

  // Every line's cells, one line after another.
  std::vector<FmtCell> m_cells;
};

template <class Change>
void CFmtTextPara::ChangeCells(int32_t start, int32_t end, Change change) {
  int32_t first = 0;
  for (CFmtTextLine& line : lines) {
    FmtCell* const cells = m_cells.data() + FirstCell(line);
    for (size_t i = 0; i < line.cells.size(); ++i) {
      FmtCell& cell = cells[i];
      if (first >= start && first < end) {
        const FmtCell changedCell = change(cell);
        if (changedCell != cell) {
          cell = changedCell;
          line.needsReflow = true;
          contentChanged = true;
        }
      }
      ++first;
    }
  }
}

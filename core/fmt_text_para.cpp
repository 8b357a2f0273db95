/*
 * Keeps a paragraph's text as one run of cells, viewed by its lines as adjoining spans, and breaks
 * those lines again after edits. An edit changes the cells and the count of the line it falls in,
 * then marks both line and paragraph; Layout later shifts the bounds between neighbouring lines.
 * The spans hold raw pointers, so inserting or erasing cells must be followed by PointLines before
 * a line is read. Selection changes and layout both gather their repaint areas in one rectangle.
 */
#include "core/fmt_text_para.h"

#include <algorithm>

CFmtTextPara::CFmtTextPara(const CFmtParaFormat& paraFormat, uint16_t endFormat)
    : lines(1), format(paraFormat), m_cells(1, MakeCell(kFmtParaEnd, endFormat)) {
  lines[0].cells = CFmtCellSpan(m_cells.data(), 1);
}

// Relies on the counts alone, as the old pointers may dangle after a reallocation; the counts must
// add up to the size of m_cells.
void CFmtTextPara::PointLines() {
  const FmtCell* first = m_cells.data();
  for (CFmtTextLine& line : lines) {
    line.cells = CFmtCellSpan(first, line.cells.size());
    first += line.cells.size();
  }
}

size_t CFmtTextPara::FindLine(int32_t position, size_t& cell, int32_t& lineTop) const {
  const size_t wanted = size_t(std::max(position, 0));
  lineTop = 0;
  size_t first = 0;
  for (size_t i = 0;; ++i) {
    const size_t count = lines[i].cells.size();
    if (wanted < first + count || i + 1 == lines.size()) {
      cell = std::min(wanted - first, count);
      return i;
    }
    first += count;
    lineTop += lines[i].height;
  }
}

size_t CFmtTextPara::LineAtY(int32_t y, int32_t& firstPosition, int32_t& lineTop) const {
  firstPosition = 0;
  lineTop = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (y < lineTop + lines[i].height) return i;
    firstPosition += int32_t(lines[i].cells.size());
    lineTop += lines[i].height;
  }
  return lines.size() - 1;
}

FmtCell CFmtTextPara::GetCell(int32_t position) const {
  size_t cell = 0;
  int32_t top = 0;
  const CFmtTextLine& line = lines[FindLine(position, cell, top)];
  return cell < line.cells.size() ? line.cells[cell] : 0;
}

void CFmtTextPara::SetCell(int32_t position, FmtCell value) {
  size_t cell = 0;
  int32_t top = 0;
  CFmtTextLine& line = lines[FindLine(position, cell, top)];
  if (cell >= line.cells.size() || line.cells[cell] == value) return;
  // Spans are read-only, so the write goes through m_cells; the number of cells stays the same and
  // no span moves.
  m_cells[FirstCell(line) + cell] = value;
  line.needsReflow = true;
  contentChanged = true;
}

std::vector<FmtCell> CFmtTextPara::TakeCells(int32_t start, int32_t end) {
  // What each line loses, one stretch of the paragraph's cells.
  size_t takenFrom = 0;
  size_t takenTo = 0;
  size_t first = 0;
  for (CFmtTextLine& line : lines) {
    const size_t count = line.cells.size();
    const size_t from = std::max(first, size_t(start));
    const size_t to = std::min(first + count, size_t(end));
    if (from < to) {
      // The two are equal only until the first stretch is found. Taking 3 to 7 from lines of 5 and
      // 4 cells gives 3 to 5, then 5 to 7, leaving counts of 3 and 2.
      if (takenFrom == takenTo) takenFrom = from;
      takenTo = to;
      line.cells = CFmtCellSpan(line.cells.data(), count - (to - from));
      line.selStart = line.selEnd = 0;
      line.needsReflow = true;
    }
    first += count;
  }
  const auto begin = m_cells.begin() + std::ptrdiff_t(takenFrom);
  const auto stop = m_cells.begin() + std::ptrdiff_t(takenTo);
  std::vector<FmtCell> taken(begin, stop);
  m_cells.erase(begin, stop);
  PointLines();
  charCount -= int32_t(taken.size());
  if (!taken.empty()) contentChanged = true;
  return taken;
}

void CFmtTextPara::InsertCells(int32_t position, const std::vector<FmtCell>& cells) {
  if (cells.empty()) return;
  size_t cell = 0;
  int32_t top = 0;
  CFmtTextLine& line = lines[FindLine(position, cell, top)];
  // Worked out before the insertion, since FirstCell needs the line's pointer to lie in the
  // current storage.
  const auto at = m_cells.begin() + std::ptrdiff_t(FirstCell(line) + cell);
  m_cells.insert(at, cells.begin(), cells.end());
  line.cells = CFmtCellSpan(line.cells.data(), line.cells.size() + cells.size());
  PointLines();
  line.needsReflow = true;
  charCount += int32_t(cells.size());
  contentChanged = true;
}

void CFmtTextPara::SetFormat(const CFmtParaFormat& paraFormat) {
  if (paraFormat == format) return;
  format = paraFormat;
  formatChanged = true;
}

void CFmtTextPara::SetSelection(int32_t start, int32_t end) {
  if (start >= end) start = end = 0;
  if (start == selStart && end == selEnd) return;
  selStart = start;
  selEnd = end;
  int32_t first = 0;
  int32_t lineTop = 0;
  for (CFmtTextLine& line : lines) {
    const int32_t count = int32_t(line.cells.size());
    const int32_t from = std::min(std::max(start - first, 0), count);
    const int32_t to = std::min(std::max(end - first, 0), count);
    // False for a line awaiting reflow, whose edges are out of date; Layout adds its area instead.
    if (line.SetSelection(size_t(from), size_t(to))) {
      changed.Union(changed, CRect(0, lineTop, line.rightEdge, lineTop + line.height));
    }
    first += count;
    lineTop += line.height;
  }
}

void CFmtTextPara::Layout() {
  if (!contentChanged && !formatChanged) return;
  const int32_t oldHeight = height;
  const int32_t oldWidest = widestLine;
  const size_t oldLines = lines.size();

  int32_t lineTop = 0;
  for (const CFmtTextLine& line : lines) {
    if (formatChanged || line.needsReflow) {
      // The old area has to be taken now, before Reflow overwrites the line's edge and height.
      changed.Union(changed, CRect(0, lineTop, line.rightEdge, lineTop + line.height));
    }
    lineTop += line.height;
  }

  // Each line is final once its turn has passed, so a reflowed line's area
  // is taken at once.
  lineTop = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The line before a changed one is due too, because a shortened word may now fit at its end.
    const bool due = formatChanged || lines[i].needsReflow ||
                     (i + 1 < lines.size() && lines[i + 1].needsReflow);
    if (due && i + 1 == lines.size()) {
      // The last line hands what does not fit to a new one.
      CFmtTextLine next;
      lines[i].Reflow(format, next);
      // The new line starts out needing reflow and the loop reads the size afresh, so the next
      // turn breaks it in its turn. Measure keeps at least one cell on a line, so this ends.
      if (!next.cells.empty()) AddLine(std::move(next));
    } else if (due) {
      // Lines emptied by taking their cells go; the rest of the paragraph is
      // unaffected once a following line keeps cells.
      for (;;) {
        lines[i].Reflow(format, lines[i + 1]);
        if (!lines[i + 1].cells.empty()) break;
        lines.erase(lines.begin() + std::ptrdiff_t(i + 1));
        if (i + 1 == lines.size()) break;
      }
    }
    if (due) {
      const CFmtTextLine& line = lines[i];
      changed.Union(changed, CRect(0, lineTop, line.rightEdge, lineTop + line.height));
    }
    lineTop += lines[i].height;
  }

  height = 0;
  widestLine = 0;
  for (const CFmtTextLine& line : lines) {
    height += line.height;
    widestLine = std::max(widestLine, line.rightEdge);
  }
  requiredWidth = lines.size() == 1 ? lines[0].contentWidth : format.wrapWidth;
  // Lines that moved up or down repaint too.
  if (height != oldHeight || lines.size() != oldLines) {
    changed.Union(changed, CRect(0, 0, std::max(oldWidest, widestLine), std::max(oldHeight, height)));
  }
  contentChanged = false;
  formatChanged = false;
}

void CFmtTextPara::AddLine(CFmtTextLine&& line) {
  // A last line being broken up adds one line at each turn: room for as
  // many more as the lines so far suggest.
  const size_t before = FirstCell(line);
  if (before > 0 && lines.size() == lines.capacity()) {
    // With 20 lines holding 1000 cells and 500 cells left over, this makes room for 500 * 20 /
    // 1000 + 1 = 11 more. The check on before also keeps the division from being by zero.
    lines.reserve(lines.size() + line.cells.size() * lines.size() / before + 1);
  }
  lines.push_back(std::move(line));
}


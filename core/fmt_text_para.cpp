#include "core/fmt_text_para.h"

#include <algorithm>

CFmtTextPara::CFmtTextPara(const CFmtParaFormat& paraFormat, uint16_t endFormat)
    : lines(1, CFmtTextLine({MakeCell(kFmtParaEnd, endFormat)})), format(paraFormat) {}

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
  line.cells[cell] = value;
  line.needsReflow = true;
  contentChanged = true;
}

std::vector<FmtCell> CFmtTextPara::TakeCells(int32_t start, int32_t end) {
  std::vector<FmtCell> taken;
  size_t first = 0;
  for (CFmtTextLine& line : lines) {
    const size_t count = line.cells.size();
    const size_t from = std::max(first, size_t(start));
    const size_t to = std::min(first + count, size_t(end));
    if (from < to) {
      const auto begin = line.cells.begin() + std::ptrdiff_t(from - first);
      const auto stop = line.cells.begin() + std::ptrdiff_t(to - first);
      taken.insert(taken.end(), begin, stop);
      line.cells.erase(begin, stop);
      line.selStart = line.selEnd = 0;
      line.needsReflow = true;
    }
    first += count;
  }
  charCount -= int32_t(taken.size());
  if (!taken.empty()) contentChanged = true;
  return taken;
}

void CFmtTextPara::InsertCells(int32_t position, const std::vector<FmtCell>& cells) {
  if (cells.empty()) return;
  size_t cell = 0;
  int32_t top = 0;
  CFmtTextLine& line = lines[FindLine(position, cell, top)];
  line.cells.insert(line.cells.begin() + std::ptrdiff_t(cell), cells.begin(), cells.end());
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
      changed.Union(changed, CRect(0, lineTop, line.rightEdge, lineTop + line.height));
    }
    lineTop += line.height;
  }

  std::vector<bool> reflowed;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool due = formatChanged || lines[i].needsReflow ||
                     (i + 1 < lines.size() && lines[i + 1].needsReflow);
    reflowed.push_back(due);
    if (!due) continue;
    // Lines emptied by taking their cells go; the rest of the paragraph is
    // unaffected once a following line keeps cells.
    for (;;) {
      if (i + 1 == lines.size()) lines.emplace_back();
      lines[i].Reflow(format, lines[i + 1]);
      if (!lines[i + 1].cells.empty()) break;
      lines.erase(lines.begin() + std::ptrdiff_t(i + 1));
      if (i + 1 == lines.size()) break;
    }
  }

  height = 0;
  widestLine = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CFmtTextLine& line = lines[i];
    if (i < reflowed.size() && reflowed[i]) {
      changed.Union(changed, CRect(0, height, line.rightEdge, height + line.height));
    }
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

std::vector<FmtCell> CFmtTextPara::GetCells() const {
  std::vector<FmtCell> cells;
  for (const CFmtTextLine& line : lines) cells.insert(cells.end(), line.cells.begin(), line.cells.end());
  return cells;
}


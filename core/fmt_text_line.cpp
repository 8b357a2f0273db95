#include "core/fmt_text_line.h"

#include <algorithm>
#include <deque>
#include <map>

#include "core/graphics.h"

namespace {

struct CCharFormatTable {
  std::map<CTextFont, uint16_t> indexes;
  // A deque, so that references handed out stay valid as the table grows.
  std::deque<CTextFont> formats;
};

// Built on first use and kept for the program's lifetime: cells of every
// document refer to it.
CCharFormatTable& FormatTable() {
  static CCharFormatTable table;
  return table;
}

bool IsWhite(uint16_t unit) { return unit == kFmtBlank || unit == kFmtTab || unit == kFmtParaEnd; }

int32_t BlankWidth(uint16_t format) { return GetCharFormat(format).GetCharWidth(kFmtBlank); }

// The width of a cell that is not a tab.
int32_t FixedWidth(FmtCell cell) {
  const uint16_t unit = CellChar(cell);
  if (unit == kFmtParaEnd) return BlankWidth(CellFormat(cell));
  return GetCharFormat(CellFormat(cell)).GetCharWidth(unit);
}

}  // namespace

uint16_t InternCharFormat(const CTextFont& font) {
  CCharFormatTable& table = FormatTable();
  const auto found = table.indexes.find(font);
  if (found != table.indexes.end()) return found->second;
  if (table.formats.size() > 0xFFFF) return 0;
  const uint16_t index = uint16_t(table.formats.size());
  table.formats.push_back(font);
  table.indexes.emplace(font, index);
  return index;
}

const CTextFont& GetCharFormat(uint16_t index) {
  CCharFormatTable& table = FormatTable();
  if (index < table.formats.size()) return table.formats[index];
  if (table.formats.empty()) InternCharFormat(CTextFont());
  return table.formats[0];
}

int32_t CFmtParaFormat::NextTabStop(int32_t x) const {
  for (int32_t stop : tabStops) {
    if (stop > x) return stop;
  }
  if (defaultTabWidth <= 0) return x;
  return defaultTabWidth * (x / defaultTabWidth + 1);
}

bool CFmtParaFormat::operator==(const CFmtParaFormat& o) const {
  return alignment == o.alignment && wrapWidth == o.wrapWidth && layoutWidth == o.layoutWidth &&
         defaultTabWidth == o.defaultTabWidth && tabStops == o.tabStops;
}

CFmtCellWalk CFmtTextLine::BeginCells() const {
  CFmtCellWalk walk;
  walk.right = xOffset;
  return walk;
}

bool CFmtTextLine::NextCell(CFmtCellWalk& walk) const {
  if (walk.next >= cells.size()) return false;
  walk.index = walk.next++;
  walk.left = walk.right;
  const FmtCell cell = cells[walk.index];
  if (CellChar(cell) == kFmtTab) {
    walk.right += walk.tab < tabWidths.size() ? tabWidths[walk.tab] : 0;
    ++walk.tab;
  } else {
    walk.right += FixedWidth(cell);
  }
  return true;
}

CFmtLineBreak CFmtTextLine::Measure(const CFmtParaFormat& format) {
  tabWidths.clear();
  const int32_t wrap = format.wrapWidth;
  CFmtLineBreak best;
  int32_t x = 0;
  int32_t content = 0;
  size_t lastWordEnd = 0;
  bool boundary = false;
  bool prevWhite = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const uint16_t unit = CellChar(cells[i]);
    const bool white = IsWhite(unit);
    if (wrap > 0 && !white && prevWhite && lastWordEnd > 0) {
      // The end of a white-space run after content: from here on the line
      // only breaks between words.
      best = {lastWordEnd, i, x, content};
      boundary = true;
    }
    if (unit == kFmtTab) {
      const int32_t width = format.NextTabStop(x + BlankWidth(CellFormat(cells[i]))) - x;
      tabWidths.push_back(width);
      x += width;
    } else {
      x += FixedWidth(cells[i]);
    }
    if (!white) {
      content = x;
      lastWordEnd = i + 1;
    }
    prevWhite = white;
    if (wrap <= 0) continue;
    if (boundary) {
      if (content > wrap) return best;
      if (i + 1 == cells.size()) best = {lastWordEnd, i + 1, x, content};
    } else if (content <= wrap || i == 0 || (white && best.nextStart == i)) {
      // A first word wider than the line breaks after its last character
      // that fits, keeping at least one; white space after that character
      // stays with it.
      best = {lastWordEnd, i + 1, x, content};
    } else {
      return best;
    }
  }
  if (wrap <= 0) return {lastWordEnd, cells.size(), x, content};
  return best;
}

void CFmtTextLine::Align(const CFmtParaFormat& format, size_t breakIndex) {
  const bool centre = format.alignment == 1;
  const int32_t slack = std::max(format.layoutWidth, contentWidth) - contentWidth;
  const int32_t offset = centre ? slack / 2 : slack;
  rightEdge += offset;

  // Left edges before alignment, and the number of tabs among them.
  std::vector<int32_t> lefts;
  size_t tabs = 0;
  CFmtCellWalk walk = BeginCells();
  while (walk.next < breakIndex && NextCell(walk)) {
    lefts.push_back(walk.left);
    if (CellChar(cells[walk.index]) == kFmtTab) ++tabs;
  }

  // Each segment before a tab aligns on that tab's stop, the last one on the
  // layout width.
  int32_t h = offset + contentWidth;
  for (size_t j = lefts.size(); j-- > 0;) {
    if (CellChar(cells[j]) != kFmtTab) {
      h -= FixedWidth(cells[j]);
      continue;
    }
    --tabs;
    const int32_t old = tabWidths[tabs];
    const int32_t left = centre ? lefts[j] + old / 2 : lefts[j] + old;
    tabWidths[tabs] = h - left;
    h = left;
  }
  xOffset = h;
}

void CFmtTextLine::Reflow(const CFmtParaFormat& format, CFmtTextLine& following) {
  const size_t own = cells.size();
  size_t start = selStart;
  size_t end = selEnd;
  if (following.selStart < following.selEnd) {
    if (start >= end) start = own + following.selStart;
    end = own + following.selEnd;
  }
  cells.insert(cells.end(), following.cells.begin(), following.cells.end());

  const CFmtLineBreak line = Measure(format);
  std::vector<FmtCell> rest(cells.begin() + std::ptrdiff_t(line.nextStart), cells.end());
  if (rest != following.cells) following.needsReflow = true;
  following.cells = std::move(rest);
  cells.resize(line.nextStart);

  const size_t ownTabs = size_t(std::count_if(cells.begin(), cells.end(),
                                              [](FmtCell c) { return CellChar(c) == kFmtTab; }));
  tabWidths.resize(std::min(ownTabs, tabWidths.size()));
  const auto clip = [](size_t v, size_t lo, size_t hi) { return std::min(std::max(v, lo), hi); };
  selStart = clip(start, 0, line.nextStart);
  selEnd = clip(end, 0, line.nextStart);
  if (selStart >= selEnd) selStart = selEnd = 0;
  const size_t total = line.nextStart + following.cells.size();
  following.selStart = clip(start, line.nextStart, total) - line.nextStart;
  following.selEnd = clip(end, line.nextStart, total) - line.nextStart;
  if (following.selStart >= following.selEnd) following.selStart = following.selEnd = 0;

  rightEdge = line.rightEdge;
  contentWidth = line.contentWidth;
  xOffset = 0;
  if (format.alignment == 1 || format.alignment == 2) Align(format, line.breakIndex);

  // The paragraph end sets the height only on a line of its own.
  int32_t size = 0;
  bool sized = false;
  for (FmtCell cell : cells) {
    if (CellChar(cell) == kFmtParaEnd && cells.size() > 1) continue;
    const int32_t cellSize = GetCharFormat(CellFormat(cell)).GetSize();
    if (!sized || cellSize > size) size = cellSize;
    sized = true;
  }
  const CTextFont font(size, false);
  height = font.GetLineSpacing();
  baseline = font.GetAscent();
  MeasureSelection();
  needsReflow = false;
}

void CFmtTextLine::GetCharExtent(size_t index, int32_t& left, int32_t& right) const {
  CFmtCellWalk walk = BeginCells();
  while (NextCell(walk)) {
    if (walk.index == index) {
      left = walk.left;
      right = walk.right;
      return;
    }
  }
  left = right = walk.right;
}

size_t CFmtTextLine::PositionFromX(int32_t x, bool& atLineEnd) const {
  size_t position = cells.size();
  atLineEnd = true;
  CFmtCellWalk walk = BeginCells();
  while (NextCell(walk)) {
    if (walk.right > x) {
      atLineEnd = !(x - walk.left < walk.right - x);
      position = atLineEnd ? walk.index + 1 : walk.index;
      break;
    }
  }
  if (position > 0 && CellChar(cells[position - 1]) == kFmtParaEnd) {
    --position;
    atLineEnd = false;
  }
  return position;
}

bool CFmtTextLine::SetSelection(size_t start, size_t end) {
  if (start >= end) start = end = 0;
  if (start == selStart && end == selEnd) return false;
  selStart = start;
  selEnd = end;
  if (needsReflow) return false;
  MeasureSelection();
  return true;
}

void CFmtTextLine::MeasureSelection() {
  selLeft = selRight = 0;
  if (selStart >= selEnd) return;
  CFmtCellWalk walk = BeginCells();
  while (NextCell(walk)) {
    if (walk.index == selStart) selLeft = walk.left;
    if (walk.index + 1 == selEnd) selRight = walk.right;
  }
}

void CFmtTextLine::Draw(CGraphics& g) const {
  if (!g.IsLocalRectVisible(CRect(0, 0, rightEdge, height))) return;

  const CColor white(255, 255, 255);
  const CColor black(0, 0, 0);
  const CColor fill = g.fillColor;
  const CColor text = g.textColor;
  const bool plain = fill.ToColorRef() == white.ToColorRef() && text.ToColorRef() == black.ToColorRef();
  const CColor selFill = plain ? CColor(178, 180, 191) : text;
  const CColor selText = plain ? black : fill;

  if (selStart < selEnd) {
    g.fillColor = selFill;
    g.BeginPath(false, true);
    g.AddRectangle(CRect(selLeft, 0, selRight, height));
    g.EndPath();
    g.fillColor = fill;
  }

  g.textAlignH = 0;
  g.textAlignV = 5;
  std::wstring run;
  int32_t runX = 0;
  uint16_t runFormat = 0;
  bool runSelected = false;
  const auto flush = [&] {
    if (run.empty()) return;
    g.font = GetCharFormat(runFormat);
    if (runSelected) {
      g.fillColor = selFill;
      g.textColor = selText;
    }
    g.DrawText(run, runX, baseline);
    g.fillColor = fill;
    g.textColor = text;
    run.clear();
  };
  CFmtCellWalk walk = BeginCells();
  while (NextCell(walk)) {
    const FmtCell cell = cells[walk.index];
    const uint16_t unit = CellChar(cell);
    if (unit == kFmtTab || unit == kFmtParaEnd) {
      flush();
      continue;
    }
    const bool selected = walk.index >= selStart && walk.index < selEnd;
    if (!run.empty() && (CellFormat(cell) != runFormat || selected != runSelected)) flush();
    if (run.empty()) {
      runX = walk.left;
      runFormat = CellFormat(cell);
      runSelected = selected;
    }
    run.push_back(wchar_t(unit));
  }
  flush();
}

std::wstring CFmtTextLine::GetPlainText(size_t start, size_t end) const {
  std::wstring text;
  for (size_t i = start; i < end && i < cells.size(); ++i) {
    const uint16_t unit = CellChar(cells[i]);
    if (unit == kFmtParaEnd) text += L"\r";
    text.push_back(wchar_t(unit));
  }
  return text;
}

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
  // The same formats by index: a look-up for every cell laid out is cheaper
  // here than in the deque.
  std::vector<const CTextFont*> byIndex;
};

// Built on first use and kept for the program's lifetime: cells of every
// document refer to it.
CCharFormatTable& FormatTable() {
  static CCharFormatTable table;
  return table;
}

bool IsWhite(uint16_t unit) { return unit == kFmtBlank || unit == kFmtTab || unit == kFmtParaEnd; }

// The format of the cell before, kept since cells come in runs of one
// format.
class CFormatCache {
 public:
  const CTextFont& Get(uint16_t index) {
    if (m_font == nullptr || index != m_index) {
      m_index = index;
      m_font = &GetCharFormat(index);
    }
    return *m_font;
  }

 private:
  uint16_t m_index = 0;
  const CTextFont* m_font = nullptr;
};

// The width of a cell that is not a tab in its format: a paragraph end is
// as wide as a blank.
int32_t FixedWidth(FmtCell cell, const CTextFont& font) {
  const uint16_t unit = CellChar(cell);
  return font.GetCharWidth(unit == kFmtParaEnd ? kFmtBlank : unit);
}

int32_t FixedWidth(FmtCell cell) { return FixedWidth(cell, GetCharFormat(CellFormat(cell))); }

}  // namespace

uint16_t InternCharFormat(const CTextFont& font) {
  CCharFormatTable& table = FormatTable();
  const auto found = table.indexes.find(font);
  if (found != table.indexes.end()) return found->second;
  if (table.formats.size() > 0xFFFF) return 0;
  const uint16_t index = uint16_t(table.formats.size());
  table.formats.push_back(font);
  table.byIndex.push_back(&table.formats.back());
  table.indexes.emplace(font, index);
  return index;
}

const CTextFont& GetCharFormat(uint16_t index) {
  CCharFormatTable& table = FormatTable();
  if (index < table.byIndex.size()) return *table.byIndex[index];
  if (table.byIndex.empty()) InternCharFormat(CTextFont());
  return *table.byIndex[0];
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
  CFormatCache formats;
  const int32_t wrap = format.wrapWidth;
  CFmtLineBreak best;
  int32_t x = 0;
  int32_t content = 0;
  size_t lastWordEnd = 0;
  bool boundary = false;
  bool prevWhite = false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const FmtCell cell = cells[i];
    const uint16_t unit = CellChar(cell);
    const bool white = IsWhite(unit);
    if (wrap > 0 && !white && prevWhite && lastWordEnd > 0) {
      // The end of a white-space run after content: from here on the line
      // only breaks between words.
      best = {lastWordEnd, i, x, content};
      boundary = true;
    }
    if (unit == kFmtTab) {
      const int32_t blank = formats.Get(CellFormat(cell)).GetCharWidth(kFmtBlank);
      const int32_t width = format.NextTabStop(x + blank) - x;
      tabWidths.push_back(width);
      x += width;
    } else {
      x += FixedWidth(cell, formats.Get(CellFormat(cell)));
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

  // Each tab's width becomes the point its segment aligns on: its left edge
  // before alignment plus all or half its old width. Cells are counted up
  // to the break, tabs among them.
  size_t walked = 0;
  size_t tabs = 0;
  CFmtCellWalk walk = BeginCells();
  while (walk.next < breakIndex && NextCell(walk)) {
    ++walked;
    if (CellChar(cells[walk.index]) != kFmtTab) continue;
    const int32_t old = tabWidths[tabs];
    tabWidths[tabs] = centre ? walk.left + old / 2 : walk.left + old;
    ++tabs;
  }

  // Each segment before a tab aligns on that tab's stop, the last one on the
  // layout width.
  int32_t h = offset + contentWidth;
  for (size_t j = walked; j-- > 0;) {
    if (CellChar(cells[j]) != kFmtTab) {
      h -= FixedWidth(cells[j]);
      continue;
    }
    --tabs;
    const int32_t left = tabWidths[tabs];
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
  const size_t total = own + following.cells.size();

  // Both lines' cells measured as one run; only the bound between them
  // moves, and the following line's cells change when it does.
  cells = CFmtCellSpan(cells.data(), total);
  const CFmtLineBreak line = Measure(format);
  cells = CFmtCellSpan(cells.data(), line.nextStart);
  following.cells = CFmtCellSpan(cells.data() + line.nextStart, total - line.nextStart);
  if (line.nextStart != own) following.needsReflow = true;

  const size_t ownTabs = size_t(std::count_if(cells.begin(), cells.end(),
                                              [](FmtCell c) { return CellChar(c) == kFmtTab; }));
  tabWidths.resize(std::min(ownTabs, tabWidths.size()));
  const auto clip = [](size_t v, size_t lo, size_t hi) { return std::min(std::max(v, lo), hi); };
  selStart = clip(start, 0, line.nextStart);
  selEnd = clip(end, 0, line.nextStart);
  if (selStart >= selEnd) selStart = selEnd = 0;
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
  CFormatCache formats;
  for (FmtCell cell : cells) {
    if (CellChar(cell) == kFmtParaEnd && cells.size() > 1) continue;
    const int32_t cellSize = formats.Get(CellFormat(cell)).GetSize();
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

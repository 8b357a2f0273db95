#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/text_font.h"

class CGraphics;

// One character of a formatted text: the UTF-16 unit in the low 16 bits, the
// index of its character format in the high 16 bits.
using FmtCell = uint32_t;

inline uint16_t CellChar(FmtCell cell) { return uint16_t(cell & 0xFFFF); }
inline uint16_t CellFormat(FmtCell cell) { return uint16_t(cell >> 16); }
inline FmtCell MakeCell(uint16_t unit, uint16_t format) { return FmtCell(unit) | (FmtCell(format) << 16); }

const uint16_t kFmtParaEnd = 10;
const uint16_t kFmtTab = 9;
const uint16_t kFmtBlank = 32;

// The program-wide table of character formats, shared by every document: a
// format seen for the first time gets the next index. When all 65536 indexes
// are taken, further formats share index 0 rather than wrap.
uint16_t InternCharFormat(const CTextFont& font);
// The format of an index; indexes never handed out give format 0.
const CTextFont& GetCharFormat(uint16_t index);

struct CFmtParaFormat {
  // 0 left, 1 centre, 2 right; other values lay out as left.
  int32_t alignment = 0;
  // 0: no wrapping.
  int32_t wrapWidth = 0;
  // What centre and right alignment align on; set by the document's layout.
  int32_t layoutWidth = 0;
  int32_t defaultTabWidth = 1;
  // Explicit stops, in increasing order.
  std::vector<int32_t> tabStops;

  // The first explicit stop right of x, else the next implicit one. A width
  // of 0 or less (only in damaged stored text) gives no implicit stops, so a
  // tab then ends where it starts plus nothing.
  int32_t NextTabStop(int32_t x) const;
  bool operator==(const CFmtParaFormat& o) const;
  bool operator!=(const CFmtParaFormat& o) const { return !(*this == o); }
};

// Where a line breaks, as found by CFmtTextLine::Measure.
struct CFmtLineBreak {
  size_t breakIndex = 0;  // after the last word character on the line
  size_t nextStart = 0;   // first cell of the next line
  int32_t rightEdge = 0;
  int32_t contentWidth = 0;
};

// A line's cells: a stretch of its paragraph's, which the paragraph keeps
// pointing at the right place as it edits them. Reflowing only moves the
// bounds between neighbouring lines.
class CFmtCellSpan {
 public:
  CFmtCellSpan() = default;
  CFmtCellSpan(const FmtCell* data, size_t size) : m_data(data), m_size(size) {}

  const FmtCell* data() const { return m_data; }
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const FmtCell* begin() const { return m_data; }
  const FmtCell* end() const { return m_data + m_size; }
  FmtCell operator[](size_t index) const { return m_data[index]; }

 private:
  const FmtCell* m_data = nullptr;
  size_t m_size = 0;
};

// A walk over the cells of a laid-out line: after each step, the edges of
// the cell at index.
struct CFmtCellWalk {
  size_t index = 0;
  int32_t left = 0;
  int32_t right = 0;
  size_t next = 0;
  size_t tab = 0;
};

// One laid-out line of a paragraph. The paragraph keeps its lines in order,
// their cells one after another in its own; reflowing moves cells between
// neighbours.
class CFmtTextLine {
 public:
  CFmtCellSpan cells;
  // Selected cells [selStart, selEnd); empty when equal.
  size_t selStart = 0;
  size_t selEnd = 0;
  bool needsReflow = true;
  int32_t height = 0;
  // Where the line breaks: trailing white space and the alignment offset
  // included.
  int32_t rightEdge = 0;
  // Up to the last non-white character.
  int32_t contentWidth = 0;
  int32_t selLeft = 0;
  int32_t selRight = 0;
  int32_t xOffset = 0;
  // One per tab cell, in order.
  std::vector<int32_t> tabWidths;
  int32_t baseline = 0;

  // The cell iterator: a walk from BeginCells steps through the cells from
  // the x offset and returns false past the last cell.
  CFmtCellWalk BeginCells() const;
  bool NextCell(CFmtCellWalk& walk) const;
  CFmtLineBreak Measure(const CFmtParaFormat& format);
  void Align(const CFmtParaFormat& format, size_t breakIndex);
  // Takes the following line's cells, which come right after this line's,
  // onto this one, breaks again and hands back what does not fit.
  void Reflow(const CFmtParaFormat& format, CFmtTextLine& following);
  // The left and right edge of one cell; past the last cell both are the
  // line's end.
  void GetCharExtent(size_t index, int32_t& left, int32_t& right) const;
  size_t PositionFromX(int32_t x, bool& atLineEnd) const;
  // Returns whether the drawn selection changed. The extent is only measured
  // on a line that is laid out; reflowing measures it otherwise.
  bool SetSelection(size_t start, size_t end);
  void Draw(CGraphics& g) const;
  // Characters of cells [start, end), paragraph ends as CR LF.
  std::wstring GetPlainText(size_t start, size_t end) const;

 private:
  void MeasureSelection();
};

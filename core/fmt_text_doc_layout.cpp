/*
 * Places paragraphs one below another, and answers position, caret and drawing requests from the
 * result. Layout works out widths and tops and gathers the area to repaint; the other methods run
 * it first, directly or through CharRect. Paragraph tops are document coordinates, while line tops
 * are relative to their paragraph.
 */
#include <algorithm>

#include "core/fmt_text_doc.h"
#include "core/graphics.h"

namespace {

CRect Moved(const CRect& rect, int32_t dy) {
  return CRect(rect.left, rect.top + dy, rect.right, rect.bottom + dy);
}

}  // namespace

void CFmtTextDoc::Layout() {
  m_widestRequired = 0;
  for (auto& para : m_paras) {
    para->laidHeight = para->height;
    para->laidWidest = para->widestLine;
    para->Layout();
    m_widestRequired = std::max(m_widestRequired, para->requiredWidth);
  }

  // The width depends on the widest paragraph, so all are measured before any gets it. With wrap
  // width 300 and shrinking on, a required width of 120 gives 120, but 400 gives 300. A wrap width
  // of 0 means the required width is used.
  const bool shrink = m_shrinkToFit && m_widestRequired < m_wrapWidth;
  m_layoutWidth = shrink || m_wrapWidth == 0 ? m_widestRequired : m_wrapWidth;
  for (auto& para : m_paras) {
    if (para->format.layoutWidth == m_layoutWidth) continue;
    // What SetFormat does for a format that differs, without copying the
    // tab stops.
    para->format.layoutWidth = m_layoutWidth;
    para->formatChanged = true;
    para->Layout();
  }

  // Paragraphs that moved or changed height repaint where they were and
  // where they are.
  int32_t y = 0;
  m_widestLine = 0;
  for (auto& laid : m_paras) {
    CFmtTextPara& para = *laid;
    // top and laidHeight still describe the previous layout here. If a paragraph above grows from
    // 20 to 40, the next one moves from 20 to 40 and both places are repainted.
    if (para.top != y || para.laidHeight != para.height) {
      m_dirty.Union(m_dirty, CRect(0, para.top, para.laidWidest, para.top + para.laidHeight));
      m_dirty.Union(m_dirty, CRect(0, y, para.widestLine, y + para.height));
    }
    m_dirty.Union(m_dirty, Moved(para.changed, y));
    para.changed = CRect();
    para.top = y;
    y += para.height;
    m_widestLine = std::max(m_widestLine, para.widestLine);
  }
  m_height = y;
  m_dirty.Union(m_dirty, m_pending);
  m_pending = CRect();
}

int32_t CFmtTextDoc::GetHeight() {
  Layout();
  return m_height;
}

int32_t CFmtTextDoc::GetWidth() {
  Layout();
  return m_widestLine;
}

int32_t CFmtTextDoc::GetLayoutWidth() {
  Layout();
  return m_layoutWidth;
}

CRect CFmtTextDoc::GetDirtyRect() {
  Layout();
  return m_dirty;
}

int32_t CFmtTextDoc::PositionFromPoint(int32_t x, int32_t y, bool& atLineEnd) {
  Layout();
  // Points above or below the text go to the first or last line; the outer max also covers a
  // height of 0.
  y = std::max(std::min(y, m_height - 1), 0);
  size_t index = 0;
  int32_t paraStart = 0;
  while (index + 1 < m_paras.size() && y >= m_paras[index]->top + m_paras[index]->height) {
    paraStart += m_paras[index]->charCount;
    ++index;
  }
  const CFmtTextPara& para = *m_paras[index];
  int32_t first = 0;
  int32_t lineTop = 0;
  const CFmtTextLine& line = para.lines[para.LineAtY(y - para.top, first, lineTop)];
  return paraStart + first + int32_t(line.PositionFromX(x, atLineEnd));
}

CRect CFmtTextDoc::CharRect(int32_t position, bool rightEdge) {
  Layout();
  const CFmtTextPara& para = *m_paras[SeekChar(position)];
  size_t cell = 0;
  int32_t lineTop = 0;
  const CFmtTextLine& line = para.lines[para.FindLine(position - m_cursorStart, cell, lineTop)];
  int32_t left = 0;
  int32_t right = 0;
  line.GetCharExtent(cell, left, right);
  const int32_t x = rightEdge ? right : left;
  const int32_t top = para.top + lineTop;
  return CRect(x, top, x, top + line.height);
}

// At a wrap between characters 4 and 5, m_caretAtStart draws the caret after 4 on the upper line,
// otherwise before 5 on the lower.
CRect CFmtTextDoc::GetCaretRect() {
  if (m_caretAtStart) return m_selStart > 0 ? CharRect(m_selStart - 1, true) : CharRect(0, false);
  return m_selEnd < m_length ? CharRect(m_selEnd, false) : CharRect(m_length - 1, true);
}

void CFmtTextDoc::Draw(CGraphics& g) {
  Layout();
  const CPlacement saved = g.GetPlacement();
  CPlacement moved = saved;
  for (const auto& para : m_paras) {
    moved.y = saved.y + para->top;
    // The visibility test uses local coordinates, so the placement must be set before it.
    g.SetPlacement(moved);
    if (!g.IsLocalRectVisible(CRect(0, 0, para->widestLine, para->height))) continue;
    int32_t lineTop = 0;
    for (const CFmtTextLine& line : para->lines) {
      moved.y = saved.y + para->top + lineTop;
      g.SetPlacement(moved);
      line.Draw(g);
      lineTop += line.height;
    }
  }
  g.SetPlacement(saved);
}

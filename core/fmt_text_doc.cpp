/*
 * Edits and queries a list of paragraphs through one selection, using document positions that
 * SeekChar turns into a paragraph and an offset from m_cursorStart. Public edits take an undo
 * snapshot before they reach the Do methods, which change the cells and keep m_length and the
 * selection in step. Selection moves end in Select, which updates the paragraphs' marks and picks
 * the format typed text will take. Code that adds or removes paragraphs must call ResetCursor, or
 * the next SeekChar would start from a stale index.
 */
#include "core/fmt_text_doc.h"

#include <algorithm>
#include <cwctype>

namespace {

// Word moves treat a run of one class as a word; blanks beside it are passed over too, while tabs
// form runs of their own.
enum WordClass { kBlankClass, kTabClass, kAlnumClass, kOtherClass };

WordClass ClassOf(uint16_t unit) {
  if (unit == kFmtBlank) return kBlankClass;
  if (unit == kFmtTab) return kTabClass;
  return std::iswalnum(wint_t(unit)) ? kAlnumClass : kOtherClass;
}

}  // namespace

// The single paragraph made here holds just its paragraph end, which matches m_length starting at
// 1. The format is interned first because the paragraph is built with m_formatIndex.
CFmtTextDoc::CFmtTextDoc(int32_t fontSize, int32_t defaultTabWidth)
    : m_format(fontSize, false), m_tabWidth(defaultTabWidth) {
  m_formatIndex = InternCharFormat(m_format);
  CFmtParaFormat format;
  format.defaultTabWidth = defaultTabWidth;
  m_paras.push_back(std::make_unique<CFmtTextPara>(format, m_formatIndex));
}

CFmtTextDoc::~CFmtTextDoc() = default;

// Walks from the cached paragraph, so lookups near the last one are cheap. In a text of 1000 with
// the cursor at 900, position 100 is 800 away, and 100 < 800 restarts from the front. Callers must
// read m_cursorStart before another SeekChar moves it.
size_t CFmtTextDoc::SeekChar(int32_t position) const {
  // Clamping lets callers pass m_length, which finds the last paragraph.
  position = std::min(std::max(position, 0), m_length - 1);
  // Jump to an end of the list when it is nearer than the cursor.
  const int32_t fromCursor = std::abs(position - m_cursorStart);
  if (position < fromCursor) {
    m_cursor = 0;
    m_cursorStart = 0;
  } else if (m_length - position < fromCursor) {
    m_cursor = m_paras.size() - 1;
    m_cursorStart = m_length - m_paras.back()->charCount;
  }
  while (position < m_cursorStart && m_cursor > 0) {
    --m_cursor;
    m_cursorStart -= m_paras[m_cursor]->charCount;
  }
  while (position >= m_cursorStart + m_paras[m_cursor]->charCount && m_cursor + 1 < m_paras.size()) {
    m_cursorStart += m_paras[m_cursor]->charCount;
    ++m_cursor;
  }
  return m_cursor;
}

void CFmtTextDoc::ResetCursor() const {
  m_cursor = 0;
  m_cursorStart = 0;
}

int32_t CFmtTextDoc::ParaStart(size_t index) const {
  int32_t start = 0;
  for (size_t i = 0; i < index; ++i) start += m_paras[i]->charCount;
  return start;
}

uint16_t CFmtTextDoc::GetCharAt(int32_t position) const {
  if (position < 0 || position >= m_length) return 0;
  const CFmtTextPara& para = *m_paras[SeekChar(position)];
  return CellChar(para.GetCell(position - m_cursorStart));
}

int32_t CFmtTextDoc::GetAlignment() const { return m_paras[SeekChar(m_selStart)]->format.alignment; }

bool CFmtTextDoc::IsAlignmentUniform() const {
  // One character or none lies within a single paragraph, so there is nothing to compare.
  if (m_selEnd - m_selStart <= 1) return true;
  const size_t first = SeekChar(m_selStart);
  const size_t last = SeekChar(m_selEnd - 1);
  for (size_t i = first + 1; i <= last; ++i) {
    if (m_paras[i]->format.alignment != m_paras[first]->format.alignment) return false;
  }
  return true;
}

CTextFont CFmtTextDoc::FormatAt(int32_t position) const {
  const CFmtTextPara& para = *m_paras[SeekChar(position)];
  // SeekChar has to finish before m_cursorStart is read, so the two stay in separate statements.
  return GetCharFormat(CellFormat(para.GetCell(position - m_cursorStart)));
}

bool CFmtTextDoc::IsFormatUniform(bool bold) const {
  if (m_selEnd - m_selStart <= 1) return true;
  const CTextFont first = FormatAt(m_selStart);
  for (int32_t p = m_selStart + 1; p < m_selEnd; ++p) {
    const CTextFont font = FormatAt(p);
    if (bold ? font.IsBold() != first.IsBold() : font.GetSize() != first.GetSize()) return false;
  }
  return true;
}

std::wstring CFmtTextDoc::GetPlainText(int32_t start, int32_t end) const {
  start = std::max(start, 0);
  end = std::min(end, m_length);
  std::wstring text;
  if (start >= end) return text;
  size_t index = SeekChar(start);
  int32_t paraStart = m_cursorStart;
  for (; index < m_paras.size() && paraStart < end; ++index) {
    const CFmtTextPara& para = *m_paras[index];
    int32_t first = paraStart;
    for (const CFmtTextLine& line : para.lines) {
      const int32_t count = int32_t(line.cells.size());
      // Clips the range to this line. For 3 to 7 over lines of 5 and 4 cells, the first line gives
      // cells 3 to 5 and the second, starting at 5, gives 0 to 2. Lines outside the range end up
      // with from >= to.
      const int32_t from = std::max(start - first, 0);
      const int32_t to = std::min(end - first, count);
      if (from < to) text += line.GetPlainText(size_t(from), size_t(to));
      first += count;
    }
    paraStart += para.charCount;
  }
  return text;
}

void CFmtTextDoc::MarkParagraphs(int32_t from, int32_t to, int32_t start, int32_t end) {
  size_t index = SeekChar(from);
  int32_t paraStart = m_cursorStart;
  const size_t last = SeekChar(to);
  for (; index <= last; ++index) {
    CFmtTextPara& para = *m_paras[index];
    // Marks are relative to the paragraph and clipped to it: a selection of 12 to 30 marks 2 to 5
    // in a paragraph of 5 characters that starts at 10.
    para.SetSelection(std::min(std::max(start - paraStart, 0), para.charCount),
                      std::min(std::max(end - paraStart, 0), para.charCount));
    paraStart += para.charCount;
  }
}

void CFmtTextDoc::Select(int32_t start, int32_t end, bool caretAtStart) {
  start = std::min(std::max(start, 0), m_length);
  end = std::min(std::max(end, 0), m_length);
  if (start > end) std::swap(start, end);
  // Only an extending selection reaches past the final paragraph end.
  if (start == end && start == m_length) start = end = m_length - 1;
  if (start == m_selStart && end == m_selEnd && caretAtStart == m_caretAtStart) return;
  // The span covers both the old and the new selection, so paragraphs that drop out of it lose
  // their marks.
  MarkParagraphs(std::min(start, m_selStart), std::max(end, m_selEnd), start, end);
  m_selStart = start;
  m_selEnd = end;
  m_caretAtStart = caretAtStart;

  // An empty selection takes the format of the character before it, so typing carries on in the
  // same style. At a paragraph start it takes the format of the character after the caret instead.
  int32_t formatPosition = start;
  if (start == end && start > 0 && GetCharAt(start - 1) != kFmtParaEnd) formatPosition = start - 1;
  SetCurrentFormat(FormatAt(formatPosition));
  m_goalSet = false;
}

void CFmtTextDoc::SetCurrentFormat(CTextFont font) {
  m_format = font;
  m_formatIndex = InternCharFormat(font);
}

void CFmtTextDoc::SetSelection(int32_t start, int32_t end, bool caretAtStart) {
  // Deleting forwards at one place keeps its anchor and stays one step.
  const int32_t oldAnchor = m_caretAtStart ? m_selEnd : m_selStart;
  const int32_t newAnchor = caretAtStart ? std::max(start, end) : std::min(start, end);
  // After a deletion leaves the caret at 5, selecting 5 to 6 keeps the anchor at 5 and the undo
  // group open; a different anchor closes the group.
  if (m_lastEdit != kDeleting || oldAnchor != newAnchor) CloseGroup();
  Select(start, end, caretAtStart);
}

void CFmtTextDoc::SelectAll() { SetSelection(0, m_length, false); }

void CFmtTextDoc::MoveCaret(int32_t position, bool caretAtStartHint, bool extend) {
  if (!extend) {
    SetSelection(position, position, caretAtStartHint);
    return;
  }
  // The anchor is the end opposite the caret and stays put, so the caret can cross it: with 3 to 6
  // selected and the caret at 6, moving to 1 selects 1 to 3 with the caret at the start.
  const int32_t anchor = m_caretAtStart ? m_selEnd : m_selStart;
  if (position < anchor) {
    SetSelection(position, anchor, true);
  } else if (position > anchor) {
    SetSelection(anchor, position, false);
  } else {
    SetSelection(position, position, caretAtStartHint);
  }
}

bool CFmtTextDoc::MoveWordLeft(bool extend) {
  const int32_t caret = GetCaret();
  if (caret == 0) return false;
  int32_t p = caret - 1;
  const uint16_t first = GetCharAt(p);
  if (first != kFmtParaEnd) {
    // Blanks before the caret are passed over, then one run of a class.
    WordClass current = ClassOf(first);
    // In "ab  cd" with the caret before "c", the two blanks are passed, current becomes
    // alphanumeric at "b", and p stops at 0. A paragraph end stops the run, so it is crossed by a
    // move of its own.
    while (p > 0 && GetCharAt(p - 1) != kFmtParaEnd) {
      const WordClass previous = ClassOf(GetCharAt(p - 1));
      if (current == kBlankClass) {
        current = previous;
      } else if (previous != current) {
        break;
      }
      --p;
    }
  }
  MoveCaret(p, false, extend);
  return true;
}

bool CFmtTextDoc::MoveWordRight(bool extend) {
  const int32_t caret = GetCaret();
  if (caret >= m_length) return false;
  int32_t p = caret + 1;
  const uint16_t first = GetCharAt(caret);
  if (first != kFmtParaEnd) {
    // One run of a class, then the blanks after it.
    WordClass current = ClassOf(first);
    // In "ab  cd" from 0, "b" continues the run, the blanks switch current to blank, and "c" then
    // differs, so p stops at 4.
    while (p < m_length && GetCharAt(p) != kFmtParaEnd) {
      const WordClass next = ClassOf(GetCharAt(p));
      if (next == kBlankClass) {
        current = kBlankClass;
      } else if (next != current) {
        break;
      }
      ++p;
    }
  }
  // A plain caret cannot stand after the final paragraph end, but an extended selection may
  // include it.
  if (p >= m_length && !extend) return false;
  MoveCaret(p, false, extend);
  return true;
}

bool CFmtTextDoc::MoveParagraphStart(bool extend) {
  const int32_t caret = GetCaret();
  if (caret == 0) return false;
  SeekChar(caret);
  int32_t target = m_cursorStart;
  // The caret is already at the paragraph's first position, so the character before it belongs to
  // the previous paragraph.
  if (target == caret) target = ParaStart(SeekChar(caret - 1));
  MoveCaret(target, false, extend);
  return true;
}

bool CFmtTextDoc::MoveParagraphEnd(bool extend) {
  const int32_t caret = GetCaret();
  const size_t index = SeekChar(caret);
  // The target lies just after the paragraph end, which is the next paragraph's start. In the last
  // paragraph a plain move stops before the final end.
  int32_t target = m_cursorStart + m_paras[index]->charCount;
  if (index + 1 == m_paras.size() && !extend) target = m_length - 1;
  if (target == caret) return false;
  MoveCaret(target, false, extend);
  return true;
}

bool CFmtTextDoc::MoveLineUp(bool extend) { return MoveLine(false, extend); }

bool CFmtTextDoc::MoveLineDown(bool extend) { return MoveLine(true, extend); }

bool CFmtTextDoc::MoveLine(bool down, bool extend) {
  const CRect caret = GetCaretRect();
  if (down ? caret.bottom >= GetHeight() : caret.top <= 0) return false;
  if (!m_goalSet) m_goalX = caret.left;
  // Select clears m_goalSet when the caret moves, so the goal is kept here and put back
  // afterwards. Repeated moves thus aim at the first x even after passing through shorter lines.
  const int32_t goal = m_goalX;
  bool atLineEnd = false;
  const int32_t position = PositionFromPoint(goal, down ? caret.bottom + 1 : caret.top - 1, atLineEnd);
  MoveCaret(position, atLineEnd, extend);
  m_goalX = goal;
  m_goalSet = true;
  return true;
}

void CFmtTextDoc::TypeChar(uint16_t unit) {
  // The first character of a run opens a group and takes the snapshot; later ones find the group
  // open and join the same undo step. OpenGroup must come before TakeSnapshot, as it makes room
  // for a new snapshot.
  if (m_lastEdit == kOther) OpenGroup();
  m_lastEdit = kTyping;
  TakeSnapshot();
  DeleteSelection();
  DoTypeChar(unit);
}

void CFmtTextDoc::DeleteSelection() {
  if (m_lastEdit == kOther) OpenGroup();
  m_lastEdit = kDeleting;
  TakeSnapshot();
  DoDeleteSelection();
}

void CFmtTextDoc::InsertText(const std::wstring& text) {
  CloseGroup();
  OpenGroup();
  TakeSnapshot();
  std::wstring insert = text;
  // Text that ends with a line break adds no empty paragraph when it
  // replaces a selection reaching the end, whichever break it ends with.
  if (m_selStart < m_selEnd && m_selEnd == m_length && !insert.empty()) {
    if (insert.back() == L'\n') insert.pop_back();
    if (!insert.empty() && insert.back() == L'\r') insert.pop_back();
  }
  // This opens a nested group, but the snapshot above stands for both, so one undo restores the
  // replaced text and removes the inserted text.
  DeleteSelection();
  DoInsertText(insert);
  CloseGroup();
}

void CFmtTextDoc::SetBold(bool bold) {
  BeginFormatStep();
  DoSetFont(true, bold, false, 0);
}

void CFmtTextDoc::SetFontSize(int32_t size) {
  BeginFormatStep();
  DoSetFont(false, false, true, size);
}

void CFmtTextDoc::SetAlignment(int32_t alignment) {
  BeginFormatStep();
  DoSetParaFormat(true, alignment, false, {});
}

void CFmtTextDoc::SetTabStops(const std::vector<int32_t>& stops) {
  BeginFormatStep();
  DoSetParaFormat(false, 0, true, stops);
}

void CFmtTextDoc::SetTabWidth(int32_t width) {
  BeginFormatStep();
  DoSetTabWidth(width);
}

void CFmtTextDoc::SetWrapWidth(int32_t width) {
  BeginFormatStep();
  DoSetWrapWidth(width);
}

void CFmtTextDoc::SetShrinkToFit(bool shrink) {
  BeginFormatStep();
  // Layout reads the flag each time it runs, so no paragraph has to be changed here.
  m_shrinkToFit = shrink;
}

void CFmtTextDoc::RemoveParagraph(size_t index) {
  const CFmtTextPara& para = *m_paras[index];
  // The area must be taken before the erase destroys the paragraph. m_length is left to the
  // caller.
  m_pending.Union(m_pending, CRect(0, para.top, para.widestLine, para.top + para.height));
  m_paras.erase(m_paras.begin() + std::ptrdiff_t(index));
  ResetCursor();
}

// Removes whole paragraphs and joins what is left of the first to the last one touched. Deleting 1
// to 8 from paragraphs "abc", "de" and "fg" keeps "a", removes the first two, takes "f" from the
// third and puts "a" in front, giving "ag" with the first paragraph's format.
void CFmtTextDoc::DoDeleteSelection() {
  if (m_selStart == m_selEnd) return;
  const int32_t start = m_selStart;
  int32_t end = m_selEnd;
  MarkParagraphs(start, end, 0, 0);
  if (end >= m_length) {
    // The final paragraph end stays; it takes the current format.
    end = m_length - 1;
    CFmtTextPara& last = *m_paras.back();
    last.SetCell(last.charCount - 1, MakeCell(kFmtParaEnd, m_formatIndex));
  }
  if (start < end) {
    size_t index = SeekChar(start);
    int32_t from = start - m_cursorStart;
    int32_t to = end - m_cursorStart;
    std::vector<FmtCell> kept;
    CFmtParaFormat keptFormat;
    bool keep = false;
    for (;;) {
      CFmtTextPara& para = *m_paras[index];
      const int32_t count = para.charCount;
      // The loop ends here because end is at most m_length - 1, so the last paragraph keeps at
      // least its own end.
      if (to < count) {
        para.TakeCells(from, to);
        if (keep) {
          para.InsertCells(0, kept);
          para.SetFormat(keptFormat);
        }
        break;
      }
      // This can hold for the first paragraph alone, since from is 0 after it. When the deletion
      // starts at a paragraph's start nothing is kept, and the paragraph that remains keeps its
      // own format.
      if (from > 0) {
        kept = para.TakeCells(0, from);
        keptFormat = para.format;
        keep = true;
      }
      to -= count;
      from = 0;
      RemoveParagraph(index);
    }
    m_length -= end - start;
    ResetCursor();
  }
  m_selStart = m_selEnd = start;
  m_caretAtStart = false;
}

void CFmtTextDoc::DoTypeChar(uint16_t unit) {
  // CR is ignored here, so a typed CR LF pair makes one paragraph.
  if (unit == 13) return;
  if (unit == kFmtParaEnd) {
    SplitAtCaret();
  } else {
    InsertCellsAtCaret({MakeCell(unit, m_formatIndex)});
  }
}

void CFmtTextDoc::DoInsertText(const std::wstring& text) {
  std::vector<FmtCell> run;
  run.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint16_t unit = uint16_t(uint32_t(text[i]) & 0xFFFF);
    if (unit != 13 && unit != kFmtParaEnd) {
      run.push_back(MakeCell(unit, m_formatIndex));
      continue;
    }
    // The run goes in before the split so that it lands in the paragraph being closed. CR, LF and
    // CR LF each make one split: "a", CR, LF, "b" gives two paragraphs.
    InsertCellsAtCaret(run);
    run.clear();
    SplitAtCaret();
    if (unit == 13 && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
  }
  InsertCellsAtCaret(run);
}

// Needs an empty selection. The paragraph's start does not move, so the cached cursor stays valid
// without a reset.
void CFmtTextDoc::InsertCellsAtCaret(const std::vector<FmtCell>& cells) {
  if (cells.empty()) return;
  const int32_t caret = m_selStart;
  CFmtTextPara& para = *m_paras[SeekChar(caret)];
  para.InsertCells(caret - m_cursorStart, cells);
  m_length += int32_t(cells.size());
  m_selStart = m_selEnd = caret + int32_t(cells.size());
  m_caretAtStart = false;
}

void CFmtTextDoc::SplitAtCaret() {
  const int32_t caret = m_selStart;
  const size_t index = SeekChar(caret);
  CFmtTextPara& para = *m_paras[index];
  // The new paragraph goes in front and takes the cells before the caret, while the old one keeps
  // the rest and its end. Splitting "abc" at 1 gives "a" and "bc" with the caret at 2; m_length
  // grows by one, for the new end. Both halves have the same paragraph format.
  auto before = std::make_unique<CFmtTextPara>(para.format, m_formatIndex);
  before->InsertCells(0, para.TakeCells(0, caret - m_cursorStart));
  m_paras.insert(m_paras.begin() + std::ptrdiff_t(index), std::move(before));
  ResetCursor();
  ++m_length;
  m_selStart = m_selEnd = caret + 1;
  m_caretAtStart = false;
}

void CFmtTextDoc::DoSetFont(bool setBold, bool bold, bool setSize, int32_t size) {
  CTextFont current = m_format;
  if (setBold) current.SetBold(bold);
  if (setSize) current.SetSize(size);
  // The current format changes even with nothing selected, so the next typed characters take it.
  SetCurrentFormat(current);
  if (m_selStart >= m_selEnd) return;
  size_t index = SeekChar(m_selStart);
  int32_t paraStart = m_cursorStart;
  for (; index < m_paras.size() && paraStart < m_selEnd; ++index) {
    CFmtTextPara& para = *m_paras[index];
    // Changing the chosen attribute cell by cell keeps the others, so making mixed sizes bold
    // leaves the sizes alone. The range may start below 0 or pass the paragraph's end, so this
    // relies on ChangeCells to clip it.
    para.ChangeCells(m_selStart - paraStart, m_selEnd - paraStart, [&](FmtCell cell) {
      CTextFont font = GetCharFormat(CellFormat(cell));
      if (setBold) font.SetBold(bold);
      if (setSize) font.SetSize(size);
      return MakeCell(CellChar(cell), InternCharFormat(font));
    });
    paraStart += para.charCount;
  }
}

void CFmtTextDoc::SelectedParagraphs(size_t& first, size_t& last) const {
  first = SeekChar(m_selStart);
  // A selection ending at a paragraph start does not touch that paragraph.
  last = m_selEnd > m_selStart ? SeekChar(m_selEnd - 1) : first;
}

void CFmtTextDoc::DoSetParaFormat(bool setAlignment, int32_t alignment, bool setStops,
                                  const std::vector<int32_t>& stops) {
  size_t first = 0;
  size_t last = 0;
  SelectedParagraphs(first, last);
  for (size_t i = first; i <= last; ++i) {
    // Works on a copy handed to SetFormat, so the paragraph can tell that its format differs.
    CFmtParaFormat format = m_paras[i]->format;
    if (setAlignment) format.alignment = alignment;
    if (setStops) format.tabStops = stops;
    m_paras[i]->SetFormat(format);
  }
}

void CFmtTextDoc::DoSetTabWidth(int32_t width) {
  if (width == m_tabWidth) return;
  m_tabWidth = width;
  // Every paragraph carries the document's tab width in its format; a split copies it, so new
  // paragraphs agree.
  for (auto& para : m_paras) {
    CFmtParaFormat format = para->format;
    format.defaultTabWidth = width;
    para->SetFormat(format);
  }
}

void CFmtTextDoc::DoSetWrapWidth(int32_t width) {
  if (width == m_wrapWidth) return;
  m_wrapWidth = width;
  for (auto& para : m_paras) {
    CFmtParaFormat format = para->format;
    format.wrapWidth = width;
    para->SetFormat(format);
  }
}

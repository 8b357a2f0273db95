#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/fmt_text_para.h"
#include "core/geometry.h"
#include "core/text_font.h"

class CGraphics;

// A formatted text: paragraphs of characters with sizes and bold flags,
// paragraph alignment and tab stops, and the document options (default tab
// width, wrap width, shrink to fit). It keeps a selection with a caret, edits
// and formats the text, lays it out lazily with the built-in metrics, draws
// it, stores it as a byte string, uses the clipboard and keeps one level of
// undo. Positions count characters, every paragraph end (10) included; the
// last paragraph has one too.
class CFmtTextDoc {
 public:
  CFmtTextDoc(int32_t fontSize, int32_t defaultTabWidth);
  ~CFmtTextDoc();
  CFmtTextDoc(const CFmtTextDoc&) = delete;
  CFmtTextDoc& operator=(const CFmtTextDoc&) = delete;

  // Queries.
  int32_t GetLength() const { return m_length; }
  // 0 outside the text.
  uint16_t GetCharAt(int32_t position) const;
  // The size of the character at a position: the current format's once the
  // position alone is selected.
  int32_t GetFontSizeAt(int32_t position) const { return FormatAt(position).GetSize(); }
  // Of the paragraph holding the selection start.
  int32_t GetAlignment() const;
  bool IsAlignmentUniform() const;
  // Of the current format, which typed text takes.
  bool IsBold() const { return m_format.IsBold(); }
  int32_t GetFontSize() const { return m_format.GetSize(); }
  bool IsBoldUniform() const { return IsFormatUniform(true); }
  bool IsFontSizeUniform() const { return IsFormatUniform(false); }
  int32_t GetSelectionStart() const { return m_selStart; }
  int32_t GetSelectionEnd() const { return m_selEnd; }
  // For an empty selection: the caret belongs to the end of the previous
  // line rather than the start of the next.
  bool IsCaretAtStart() const { return m_caretAtStart; }
  int32_t GetCaret() const { return m_caretAtStart ? m_selStart : m_selEnd; }
  // Paragraph ends become CR LF.
  std::wstring GetPlainText(int32_t start, int32_t end) const;
  int32_t GetTabWidth() const { return m_tabWidth; }
  int32_t GetWrapWidth() const { return m_wrapWidth; }
  bool IsShrinkToFit() const { return m_shrinkToFit; }

  // Selection and caret. The moves return false when they cannot move.
  void SetSelection(int32_t start, int32_t end, bool caretAtStart);
  void SelectAll();
  void MoveCaret(int32_t position, bool caretAtStartHint, bool extend);
  bool MoveWordLeft(bool extend);
  bool MoveWordRight(bool extend);
  bool MoveParagraphStart(bool extend);
  bool MoveParagraphEnd(bool extend);
  bool MoveLineUp(bool extend);
  bool MoveLineDown(bool extend);

  // Editing; each is an undo step or part of one.
  void TypeChar(uint16_t unit);
  void InsertText(const std::wstring& text);
  void DeleteSelection();
  void SetBold(bool bold);
  void SetFontSize(int32_t size);
  void SetAlignment(int32_t alignment);
  void SetTabStops(const std::vector<int32_t>& stops);
  void SetTabWidth(int32_t width);
  void SetWrapWidth(int32_t width);
  void SetShrinkToFit(bool shrink);

  // Layout and drawing, in document coordinates (y = 0 at the top of the
  // first paragraph). Every query lays out what changed first.
  void Layout();
  int32_t GetHeight();
  // The widest line.
  int32_t GetWidth();
  int32_t GetLayoutWidth();
  // The area changed since the last clear.
  CRect GetDirtyRect();
  void ClearDirtyRect() { m_dirty = CRect(); }
  int32_t PositionFromPoint(int32_t x, int32_t y, bool& atLineEnd);
  // Zero width, the height of the caret's line.
  CRect GetCaretRect();
  void Draw(CGraphics& g);

  // The stored form of a range, and its insertion in place of the selection.
  std::string Encode(int32_t start, int32_t end) const;
  void InsertEncoded(const std::string& bytes);

  bool CanPaste() const;
  void CopyToClipboard() const;
  void PasteFromClipboard();

  // One level of undo, off until switched on.
  void EnableUndo(bool on);
  bool CanUndo() const;
  bool CanRedo() const;
  void UndoRedo(bool redo);
  void TakeSnapshot();

 private:
  enum EditKind { kTyping = 0, kDeleting = 1, kOther = 2 };

  // The paragraph holding the position (the last one at the length); its
  // first position is left in m_cursorStart.
  size_t SeekChar(int32_t position) const;
  CTextFont FormatAt(int32_t position) const;
  // Every selected character has the same bold flag, or size.
  bool IsFormatUniform(bool bold) const;
  // Paragraphs were added or removed.
  void ResetCursor() const;
  int32_t ParaStart(size_t index) const;
  // Marks of the paragraphs from the one holding from to the one holding to.
  void MarkParagraphs(int32_t from, int32_t to, int32_t start, int32_t end);
  void Select(int32_t start, int32_t end, bool caretAtStart);
  void SetCurrentFormat(CTextFont font);
  // Paragraph indexes a paragraph-format change applies to.
  void SelectedParagraphs(size_t& first, size_t& last) const;
  void RemoveParagraph(size_t index);

  void DoDeleteSelection();
  void DoTypeChar(uint16_t unit);
  void DoInsertText(const std::wstring& text);
  void InsertCellsAtCaret(const std::vector<FmtCell>& cells);
  void SplitAtCaret();
  void DoSetFont(bool setBold, bool bold, bool setSize, int32_t size);
  void DoSetParaFormat(bool setAlignment, int32_t alignment, bool setStops,
                       const std::vector<int32_t>& stops);
  void DoSetTabWidth(int32_t width);
  void DoSetWrapWidth(int32_t width);

  void OpenGroup();
  void CloseGroup();
  // Closes any group, sets the kind to other and takes a snapshot.
  void BeginFormatStep();
  // The character before whose left edge, or after whose right edge, the
  // caret is drawn, with its line's rectangle.
  CRect CharRect(int32_t position, bool rightEdge);
  bool MoveLine(bool down, bool extend);

  std::vector<std::unique_ptr<CFmtTextPara>> m_paras;
  mutable size_t m_cursor = 0;
  mutable int32_t m_cursorStart = 0;
  int32_t m_length = 1;
  // Areas of removed paragraphs, waiting for the next layout.
  CRect m_pending;

  int32_t m_selStart = 0;
  int32_t m_selEnd = 0;
  bool m_caretAtStart = false;
  int32_t m_goalX = 0;
  bool m_goalSet = false;
  CTextFont m_format;
  uint16_t m_formatIndex = 0;

  // 0 off, 1 on with no snapshot, 2 undo available, 3 redo available.
  int32_t m_undoState = 0;
  EditKind m_lastEdit = kOther;
  int32_t m_openGroups = 0;
  std::string m_snapshot;
  int32_t m_snapshotCaret = 0;

  int32_t m_tabWidth;
  int32_t m_wrapWidth = 0;
  bool m_shrinkToFit = false;

  int32_t m_widestLine = 0;
  int32_t m_widestRequired = 0;
  int32_t m_layoutWidth = 0;
  int32_t m_height = 0;
  CRect m_dirty;
};

/*
 * Turns a range of the text into a byte string and back, and builds the single undo level on that.
 * Encode writes the document options, then the characters with codes for what changed since the
 * previous one; InsertEncoded replays such a string as edits at the caret. TakeSnapshot stores the
 * whole document this way, and UndoRedo swaps it with the present state. m_undoState and
 * m_openGroups decide whether an edit takes a new snapshot or joins the running step.
 */
#include <algorithm>

#include "core/fmt_text_doc.h"
#include "core/serial.h"

namespace {

// Announces that a code follows. The same value in the text is written twice, and the reader turns
// the pair back into one character.
const uint16_t kDle = 16;

// These numbers are part of the stored form, so changing one would misread text stored earlier.
enum Code : uint8_t {
  kSizeCode = 32,
  kBoldCode = 33,
  kAlignmentCode = 48,
  kTabStopsCode = 49,
  kTabWidthCode = 64,
  kWrapWidthCode = 65,
  kShrinkCode = 66,
};

// Decoded text is inserted in pieces of this many characters.
const size_t kInsertPiece = 1000;

void WriteCode(COutSerial& out, int32_t code) {
  uint16_t dle = kDle;
  out.SerializeWideChar(&dle);
  out.SerializeByte(&code);
}

void WriteShort(COutSerial& out, int32_t value) { out.SerializeShort(&value); }

int32_t ReadShort(CInSerial& in) {
  int32_t value = 0;
  in.SerializeShort(&value);
  return value;
}

}  // namespace

std::string CFmtTextDoc::Encode(int32_t start, int32_t end) const {
  start = std::max(start, 0);
  end = std::min(end, m_length);
  COutSerial out(size_t(std::max(end - start, 0)) * 2 + 32);
  int32_t leading = 0;
  out.SerializeByte(&leading);
  WriteCode(out, kTabWidthCode);
  WriteShort(out, m_tabWidth);
  WriteCode(out, kWrapWidthCode);
  WriteShort(out, m_wrapWidth);
  WriteCode(out, kShrinkCode);
  out.WriteEscapedByte(m_shrinkToFit ? 1 : 0);
  if (start >= end) return out.GetData();

  bool firstChar = true;
  bool firstEnd = true;
  CTextFont previous;
  // The paragraphs stay as they are while encoding.
  const CFmtParaFormat* previousPara = nullptr;
  size_t index = SeekChar(start);
  int32_t position = m_cursorStart;
  for (; index < m_paras.size() && position < end; ++index) {
    const CFmtTextPara& para = *m_paras[index];
    for (const CFmtTextLine& line : para.lines) {
      for (FmtCell cell : line.cells) {
        if (position >= start && position < end) {
          const CTextFont& font = GetCharFormat(CellFormat(cell));
          if (firstChar || font.GetSize() != previous.GetSize()) {
            WriteCode(out, kSizeCode);
            WriteShort(out, font.GetSize());
          }
          if (firstChar || font.IsBold() != previous.IsBold()) {
            WriteCode(out, kBoldCode);
            out.WriteEscapedByte(font.IsBold() ? 1 : 0);
          }
          firstChar = false;
          previous = font;
          uint16_t unit = CellChar(cell);
          if (unit == kFmtParaEnd) {
            // A paragraph's format goes just before its end.
            if (firstEnd || para.format.alignment != previousPara->alignment) {
              WriteCode(out, kAlignmentCode);
              int32_t alignment = para.format.alignment;
              out.SerializeByte(&alignment);
            }
            if (firstEnd || para.format.tabStops != previousPara->tabStops) {
              WriteCode(out, kTabStopsCode);
              for (int32_t stop : para.format.tabStops) WriteShort(out, stop);
              // The reader stops at zero, so a zero must close the list even when there are no
              // stops.
              WriteShort(out, 0);
            }
            firstEnd = false;
            previousPara = &para.format;
          }
          if (unit == kDle) {
            uint16_t dle = kDle;
            out.SerializeWideChar(&dle);
          }
          out.SerializeWideChar(&unit);
        }
        ++position;
      }
    }
  }
  return out.GetData();
}

void CFmtTextDoc::InsertEncoded(const std::string& bytes) {
  CloseGroup();
  OpenGroup();
  TakeSnapshot();
  // Both flags must be worked out before the deletion empties the selection. The stored document
  // options are applied just when the whole text is replaced; a partial insertion reads past them.
  const bool whole = m_selStart == 0 && m_selEnd >= m_length - 1;
  const bool toEnd = m_selStart < m_selEnd && m_selEnd == m_length;
  DeleteSelection();
  // The rest of the paragraph the text goes into keeps its own format when
  // the inserted text closed its last paragraph itself; a paragraph without
  // a code of its own otherwise follows the one before it.
  size_t first = 0, last = 0;
  SelectedParagraphs(first, last);
  const CFmtParaFormat remainderFormat = m_paras[first]->format;
  bool endsWithBreak = false;
  bool formatSinceBreak = false;

  CInSerial in(bytes);
  in.ReadEscapedByte();
  std::wstring pending;
  pending.reserve(std::min(bytes.size() / 2, kInsertPiece));
  // Pending characters take the current format, so they must go in before a code changes it.
  const auto flush = [&] {
    DoInsertText(pending);
    pending.clear();
  };
  while (!in.AtRecordEnd()) {
    uint16_t unit = 0;
    in.SerializeWideChar(&unit);
    if (unit != kDle) {
      // The document keeps its own final paragraph end.
      if (toEnd && unit == kFmtParaEnd && in.AtRecordEnd()) break;
      endsWithBreak = unit == kFmtParaEnd;
      if (endsWithBreak) formatSinceBreak = false;
      pending.push_back(wchar_t(unit));
      if (pending.size() >= kInsertPiece) flush();
      continue;
    }
    flush();
    const uint8_t code = in.ReadEscapedByte();
    if (code == kDle) {
      pending.push_back(wchar_t(kDle));
      endsWithBreak = false;
    } else if (code == kSizeCode) {
      // The deletion left the selection empty, so this sets the format of the characters to come
      // and leaves existing text alone.
      DoSetFont(false, false, true, ReadShort(in));
    } else if (code == kBoldCode) {
      DoSetFont(true, in.ReadEscapedByte() != 0, false, 0);
    } else if (code == kAlignmentCode) {
      int32_t alignment = 0;
      in.SerializeByte(&alignment);
      // The code precedes its paragraph end, so the caret is still in the paragraph it describes.
      // The split that follows copies the format to the next one.
      DoSetParaFormat(true, alignment, false, {});
      formatSinceBreak = true;
    } else if (code == kTabStopsCode) {
      std::vector<int32_t> stops;
      for (int32_t stop = ReadShort(in); stop != 0; stop = ReadShort(in)) stops.push_back(stop);
      DoSetParaFormat(false, 0, true, stops);
      formatSinceBreak = true;
    } else if (code == kTabWidthCode || code == kWrapWidthCode) {
      const int32_t width = ReadShort(in);
      if (whole && code == kTabWidthCode) DoSetTabWidth(width);
      if (whole && code == kWrapWidthCode) DoSetWrapWidth(width);
    } else if (code == kShrinkCode) {
      const bool shrink = in.ReadEscapedByte() != 0;
      if (whole) m_shrinkToFit = shrink;
    } else {
      // Unknown codes come from newer or damaged text: keep what was read.
      break;
    }
  }
  flush();
  // Inserting "x" and a paragraph end with alignment 1 into the middle of a paragraph with
  // alignment 0 leaves the rest with a copied 1; this puts back 0. Tab and wrap widths are not
  // restored, as they belong to the document.
  if (!toEnd && endsWithBreak && !formatSinceBreak) {
    SelectedParagraphs(first, last);
    CFmtParaFormat format = m_paras[first]->format;
    format.alignment = remainderFormat.alignment;
    format.tabStops = remainderFormat.tabStops;
    m_paras[first]->SetFormat(format);
  }
  // The font codes before the skipped final end have been read, so the current format is the one
  // that end had.
  if (toEnd) {
    CFmtTextPara& last = *m_paras.back();
    last.SetCell(last.charCount - 1, MakeCell(kFmtParaEnd, m_formatIndex));
  }
  CloseGroup();
}

void CFmtTextDoc::EnableUndo(bool on) {
  if (on) {
    if (m_undoState == 0) m_undoState = 1;
    return;
  }
  m_undoState = 0;
  m_snapshot.clear();
}

bool CFmtTextDoc::CanUndo() const {
  // A run of typing or deleting leaves its group open between calls, yet it can be undone.
  return m_undoState == 2 && (m_openGroups == 0 || m_lastEdit != kOther);
}

bool CFmtTextDoc::CanRedo() const { return m_undoState == 3; }

void CFmtTextDoc::OpenGroup() {
  // The outermost group gives up the old snapshot, undo or redo, so the next TakeSnapshot stores a
  // new one.
  if (m_openGroups == 0 && m_undoState != 0) m_undoState = 1;
  ++m_openGroups;
}

// Closing ends every open group: an edit that opens one inside another (the
// deletion inside an insertion) is still one step.
void CFmtTextDoc::CloseGroup() {
  m_openGroups = 0;
  m_lastEdit = kOther;
}

void CFmtTextDoc::BeginFormatStep() {
  // With no group open, TakeSnapshot replaces the snapshot, so each format change is a step of its
  // own.
  CloseGroup();
  TakeSnapshot();
}

void CFmtTextDoc::TakeSnapshot() {
  if (m_undoState == 0) return;
  // Inside an open group the first snapshot stands for the whole group.
  if (m_undoState == 2 && m_openGroups != 0) return;
  m_snapshot = Encode(0, m_length);
  m_snapshotCaret = GetCaret();
  // This also ends a pending redo: an edit after an undo makes its own state the one to go back
  // to.
  m_undoState = 2;
}

void CFmtTextDoc::UndoRedo(bool redo) {
  CloseGroup();
  if (m_undoState != (redo ? 3 : 2)) return;
  std::string other = Encode(0, m_length);
  const int32_t otherCaret = GetCaret();
  const std::string snapshot = m_snapshot;
  const int32_t snapshotCaret = m_snapshotCaret;
  // Undo is switched off while the snapshot is inserted, so InsertEncoded takes no snapshot of its
  // own.
  m_undoState = 0;
  // Selecting everything, final end included, makes InsertEncoded restore the document options and
  // the final end's format.
  Select(0, m_length, false);
  InsertEncoded(snapshot);
  Select(snapshotCaret, snapshotCaret, false);
  m_snapshot = std::move(other);
  m_snapshotCaret = otherCaret;
  // The replaced state is now the snapshot, so the same method can go back the other way.
  m_undoState = redo ? 2 : 3;
}

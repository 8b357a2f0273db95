/*
 * Copying offers the selection in both encoded and plain form; pasting inserts the form it
 * receives, with formats if that is the encoded one.
 */
#include "core/fmt_text_clipboard.h"
#include "core/fmt_text_doc.h"

bool CFmtTextDoc::CanPaste() const { return ClipboardHasFmtText(); }

void CFmtTextDoc::CopyToClipboard() const {
  PutFmtTextOnClipboard(Encode(m_selStart, m_selEnd), GetPlainText(m_selStart, m_selEnd));
}

void CFmtTextDoc::PasteFromClipboard() {
  CFmtClipboardText text;
  if (!GetFmtTextFromClipboard(text)) return;
  if (text.isEncoded) {
    InsertEncoded(text.encoded);
  } else {
    InsertText(text.plain);
  }
}

#include "core/fmt_text_clipboard.h"

// Without a system clipboard the program keeps its own, so copying and
// pasting work within one run.
namespace {
struct CLocalClipboard {
  bool full = false;
  std::string encoded;
};

CLocalClipboard& Clipboard() {
  static CLocalClipboard clipboard;
  return clipboard;
}
}  // namespace

bool ClipboardHasFmtText() { return Clipboard().full; }

void PutFmtTextOnClipboard(const std::string& encoded, const std::wstring& plain) {
  (void)plain;
  Clipboard().full = true;
  Clipboard().encoded = encoded;
}

bool GetFmtTextFromClipboard(CFmtClipboardText& text) {
  if (!Clipboard().full) return false;
  text.isEncoded = true;
  text.encoded = Clipboard().encoded;
  return true;
}

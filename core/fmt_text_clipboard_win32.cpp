/*
 * Exchanges formatted text with the Windows clipboard. A copy empties the clipboard and then puts
 * the same text on it in up to three formats, so other programs can take the plain ones. A paste
 * tries the formats from richest to poorest and uses the first one present; if that block cannot
 * be used, the paste fails without trying the next. Lengths read from the clipboard are bounded by
 * the size of the block.
 */
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "core/clipboard_win32.h"
#include "core/fmt_text_clipboard.h"
#include "core/text_buffers.h"

namespace {

// A clipboard opened without a window loses what is put on it, so the
// formatted text owns one hidden message-only window for the program's
// lifetime.
HWND ClipboardOwner() {
  static const HWND window =
      CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return window;
}

}  // namespace

bool ClipboardHasFmtText() {
  return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT) ||
         IsClipboardFormatAvailable(kFmtTextClipboardFormat);
}

void PutFmtTextOnClipboard(const std::string& encoded, const std::wstring& plain) {
  COpenClipboard clipboard(ClipboardOwner());
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();

  const uint32_t count = uint32_t(encoded.size());
  // Lowest byte first: 300 bytes of text give the prefix 44, 1, 0, 0.
  const uint8_t prefix[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
  PutClipboardBlock(kFmtTextClipboardFormat, prefix, sizeof prefix, encoded.data(), encoded.size());

  std::wstring unicode = plain;
  // The terminating zero belongs to the block, so it is added before the size in bytes is taken.
  unicode.push_back(L'\0');
  PutClipboardBlock(CF_UNICODETEXT, unicode.data(), unicode.size() * sizeof(wchar_t), nullptr, 0);

  const CAnsiFromWide ansi(plain);
  if (ansi.Size()) PutClipboardBlock(CF_TEXT, ansi.Data(), ansi.Size(), nullptr, 0);
}

bool GetFmtTextFromClipboard(CFmtClipboardText& text) {
  COpenClipboard clipboard(ClipboardOwner());
  if (!clipboard.IsOpen()) return false;

  if (HANDLE data = GetClipboardData(kFmtTextClipboardFormat)) {
    const CLockedBlock block(data);
    // A block under 4 bytes has no complete count, and the subtraction of 4 below would wrap
    // around to a huge size.
    if (!block.Data() || block.Size() < 4) return false;
    const uint8_t* bytes = block.Data();
    const uint32_t count = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                           uint32_t(bytes[3]) << 24;
    // A count larger than the block (another program's format 512) reads
    // only what the block holds.
    const size_t size = count < block.Size() - 4 ? count : block.Size() - 4;
    text.isEncoded = true;
    text.encoded.assign(reinterpret_cast<const char*>(bytes + 4), size);
    return true;
  }
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const CLockedBlock block(data);
    if (!block.Data()) return false;
    const wchar_t* units = reinterpret_cast<const wchar_t*>(block.Data());
    // Whole units only: a block of 7 bytes holds 3. The scan stops at the first zero or at this
    // limit, so a block without a terminator is not overrun.
    const size_t capacity = block.Size() / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && units[length]) ++length;
    text.plain.assign(units, length);
    return true;
  }
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    const CLockedBlock block(data);
    if (!block.Data()) return false;
    const char* bytes = reinterpret_cast<const char*>(block.Data());
    size_t length = 0;
    while (length < block.Size() && bytes[length]) ++length;
    CAnsiTextBuffer buffer(length);
    std::memcpy(buffer.Data(), bytes, length);
    text.plain = buffer.ToWide();
    return true;
  }
  return false;
}

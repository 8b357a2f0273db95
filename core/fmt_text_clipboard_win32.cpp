#include <windows.h>

#include <cstdint>
#include <cstring>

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

class COpenClipboard {
 public:
  COpenClipboard() : m_open(OpenClipboard(ClipboardOwner()) != 0) {}
  ~COpenClipboard() {
    if (m_open) CloseClipboard();
  }
  COpenClipboard(const COpenClipboard&) = delete;
  COpenClipboard& operator=(const COpenClipboard&) = delete;
  bool IsOpen() const { return m_open; }

 private:
  bool m_open;
};

class CLockedBlock {
 public:
  explicit CLockedBlock(HANDLE block)
      : m_block(block), m_data(block ? GlobalLock(block) : nullptr),
        m_size(m_data ? GlobalSize(block) : 0) {}
  ~CLockedBlock() {
    if (m_data) GlobalUnlock(m_block);
  }
  CLockedBlock(const CLockedBlock&) = delete;
  CLockedBlock& operator=(const CLockedBlock&) = delete;
  const uint8_t* Data() const { return static_cast<const uint8_t*>(m_data); }
  uint8_t* Data() { return static_cast<uint8_t*>(m_data); }
  size_t Size() const { return m_size; }

 private:
  HANDLE m_block;
  void* m_data;
  size_t m_size;
};

// The clipboard owns the block once it takes it; otherwise it is freed here.
void PutBlock(UINT format, const void* first, size_t firstSize, const void* second, size_t secondSize) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, firstSize + secondSize);
  if (!block) return;
  {
    CLockedBlock locked(block);
    if (!locked.Data()) {
      GlobalFree(block);
      return;
    }
    if (firstSize) std::memcpy(locked.Data(), first, firstSize);
    if (secondSize) std::memcpy(locked.Data() + firstSize, second, secondSize);
  }
  if (!SetClipboardData(format, block)) GlobalFree(block);
}

}  // namespace

bool ClipboardHasFmtText() {
  return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT) ||
         IsClipboardFormatAvailable(kFmtTextClipboardFormat);
}

void PutFmtTextOnClipboard(const std::string& encoded, const std::wstring& plain) {
  COpenClipboard clipboard;
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();

  const uint32_t count = uint32_t(encoded.size());
  const uint8_t prefix[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
  PutBlock(kFmtTextClipboardFormat, prefix, sizeof prefix, encoded.data(), encoded.size());

  std::wstring unicode = plain;
  unicode.push_back(L'\0');
  PutBlock(CF_UNICODETEXT, unicode.data(), unicode.size() * sizeof(wchar_t), nullptr, 0);

  const CAnsiFromWide ansi(plain);
  if (ansi.Size()) PutBlock(CF_TEXT, ansi.Data(), ansi.Size(), nullptr, 0);
}

bool GetFmtTextFromClipboard(CFmtClipboardText& text) {
  COpenClipboard clipboard;
  if (!clipboard.IsOpen()) return false;

  if (HANDLE data = GetClipboardData(kFmtTextClipboardFormat)) {
    const CLockedBlock block(data);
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

#pragma once
// Windows only: included by *_win32.cpp files and the course window.
#include <windows.h>

#include <cstdint>
#include <cstring>

// The clipboard, open for as long as this object lives. The owner window
// keeps what is put on the clipboard after it closes.
class COpenClipboard {
 public:
  explicit COpenClipboard(HWND owner) : m_open(OpenClipboard(owner) != 0) {}
  ~COpenClipboard() {
    if (m_open) CloseClipboard();
  }
  COpenClipboard(const COpenClipboard&) = delete;
  COpenClipboard& operator=(const COpenClipboard&) = delete;
  bool IsOpen() const { return m_open; }

 private:
  bool m_open;
};

// A global memory block, locked for as long as this object lives; Size()
// is what the block really holds, so reading never runs past it.
class CLockedBlock {
 public:
  explicit CLockedBlock(HANDLE block)
      : m_block(block), m_data(block ? GlobalLock(block) : nullptr), m_size(m_data ? GlobalSize(block) : 0) {}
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

// Puts the two pieces, one after the other, in a moveable block on the open
// clipboard. The clipboard owns the block once it takes it; otherwise it is
// freed here.
inline void PutClipboardBlock(UINT format, const void* first, size_t firstSize, const void* second = nullptr,
                              size_t secondSize = 0) {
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

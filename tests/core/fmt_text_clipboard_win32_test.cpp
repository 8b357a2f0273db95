/*
 * Checks the document's copy and paste against the real system clipboard. A probe window plays the
 * other program: it reads the raw blocks after a copy, or puts a single format there before a
 * paste. The clipboard is shared by the whole desktop and outlives a test, so the paste test sets
 * its contents before each case and empties them before the last check.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/fmt_text_clipboard.h"
#include "core/fmt_text_doc.h"

namespace {

const int32_t kSize = 18;

// The clipboard as another program sees it, through a window of the test.
class CClipboardProbe {
 public:
  // STATIC is a class the system registers itself, and the window is not shown. It is needed
  // because EmptyClipboard makes the opening window the owner, and without an owner
  // SetClipboardData fails.
  CClipboardProbe()
      : m_window(CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
  ~CClipboardProbe() { DestroyWindow(m_window); }

  // An absent format and a clipboard that won't open both give an empty string. The bytes are
  // copied out because the handle belongs to the clipboard and must not be used after the close.
  std::string Read(UINT format) {
    std::string bytes;
    if (!OpenClipboard(m_window)) return bytes;
    if (HANDLE data = GetClipboardData(format)) {
      if (const void* p = GlobalLock(data)) {
        // GlobalSize can exceed the size that was asked for, so the copy test compares prefixes
        // and not whole blocks.
        bytes.assign(static_cast<const char*>(p), GlobalSize(data));
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return bytes;
  }

  // Only this one format on the clipboard.
  void Put(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(m_window));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // On success the system owns the block, so it is not freed here.
    SetClipboardData(format, block);
    CloseClipboard();
  }

  void Clear() {
    ASSERT_TRUE(OpenClipboard(m_window));
    EmptyClipboard();
    CloseClipboard();
  }

 private:
  HWND m_window;
};

TEST(FmtTextClipboardWin32, CopyPutsTheThreeFormats) {
  CFmtTextDoc doc(kSize, 100);
  doc.InsertText(L"a\xE9\nb");
  doc.SetSelection(0, 4, false);
  doc.CopyToClipboard();

  CClipboardProbe clipboard;
  const std::string own = clipboard.Read(kFmtTextClipboardFormat);
  const std::string encoded = doc.Encode(0, 4);
  ASSERT_GE(own.size(), 4 + encoded.size());
  uint32_t count = 0;
  std::memcpy(&count, own.data(), 4);
  EXPECT_EQ(count, encoded.size());
  EXPECT_EQ(own.substr(4, count), encoded);

  const std::string unicode = clipboard.Read(CF_UNICODETEXT);
  const std::wstring units(reinterpret_cast<const wchar_t*>(unicode.data()), unicode.size() / 2);
  // Four characters become five units, since the LF turns into CR LF, and the terminating zero
  // makes six.
  EXPECT_EQ(units.substr(0, 6), std::wstring(L"a\xE9\r\nb") + L'\0');

  const std::string ansi = clipboard.Read(CF_TEXT);
  EXPECT_EQ(ansi.substr(0, 6), std::string("a\xE9\r\nb") + '\0');
}

TEST(FmtTextClipboardWin32, PasteTakesTheRichestFormat) {
  CClipboardProbe clipboard;
  struct Case {
    UINT format;
    std::string bytes;
    std::wstring text;
  };
  const std::wstring unicode = L"u\x263A\r\nv";
  const Case cases[] = {
      {CF_TEXT, std::string("t\xE9\r\ns") + '\0', L"xt\xE9\r\nsy\r\n"},
      {CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(unicode.c_str()), (unicode.size() + 1) * 2),
       L"xu\x263A\r\nvy\r\n"},
      // A count beyond the block reads only the block.
      {kFmtTextClipboardFormat, std::string("\x50\0\0\0\0pq", 7), L"xpqy\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    clipboard.Put(c.format, c.bytes);
    CFmtTextDoc doc(kSize, 100);
    doc.InsertText(L"xy");
    doc.SetSelection(1, 1, false);
    // With nothing selected this sets just the format for what is inserted next; the IsBold check
    // below looks for it.
    doc.SetBold(true);
    EXPECT_TRUE(doc.CanPaste());
    doc.PasteFromClipboard();
    EXPECT_EQ(doc.GetPlainText(0, doc.GetLength()), c.text);
    // Plain text takes the current format.
    doc.SetSelection(1, 2, false);
    EXPECT_TRUE(doc.IsBold());
  }

  clipboard.Clear();
  CFmtTextDoc doc(kSize, 100);
  EXPECT_FALSE(doc.CanPaste());
  doc.PasteFromClipboard();
  EXPECT_EQ(doc.GetLength(), 1);
}

}  // namespace

/*
 * Checks the wide and ANSI text buffers, the conversions between them and the case-blind
 * comparison. A buffer is made for a number of characters, has room for one more as terminator and
 * is filled through Data; ToString and ToWide then read it up to the first zero. Short buffers
 * keep their characters inside the object and longer ones on the heap, so several tests use a size
 * on either side of that limit.
 */
#include "core/text_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {
// Compares addresses as integers, since ordering pointers into different objects has no specified
// result. The end of the object is excluded.
template <typename Buffer, typename T>
bool StoredInside(const Buffer& buffer, const T* data) {
  const auto begin = reinterpret_cast<uintptr_t>(&buffer);
  const auto at = reinterpret_cast<uintptr_t>(data);
  return at >= begin && at < begin + sizeof buffer;
}
}  // namespace

TEST(TextBuffers, StorageMovesToTheHeapAbove200Units) {
  // The limit counts the terminator: 199 characters need 200 units and stay inside, while 200 need
  // 201 and move out.
  const struct {
    size_t size;
    bool inside;
  } cases[] = {{0, true}, {199, true}, {200, false}, {5000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    CWideTextBuffer wide(c.size);
    EXPECT_EQ(StoredInside(wide, wide.Data()), c.inside);
    CAnsiTextBuffer ansi(c.size);
    EXPECT_EQ(StoredInside(ansi, ansi.Data()), c.inside);
    // Zero-terminated before anyone fills them.
    EXPECT_EQ(wide.Data()[c.size], L'\0');
    EXPECT_EQ(wide.ToString(), L"");
    EXPECT_EQ(ansi.Data()[c.size], '\0');
    EXPECT_EQ(ansi.ToWide(), L"");
  }
}

TEST(TextBuffers, ToStringStopsAtTheFirstZeroOrTheBufferEnd) {
  // One capacity for each kind of storage, inside the object and on the heap.
  for (size_t capacity : {5u, 300u}) {
    SCOPED_TRACE(capacity);
    CWideTextBuffer buffer(capacity);
    // A filler that overwrote the last zero must not make the read run on.
    std::fill(buffer.Data(), buffer.Data() + capacity + 1, L'x');
    // The terminator's slot counts as readable, so a full buffer of capacity 5 yields six
    // characters.
    EXPECT_EQ(buffer.ToString(), std::wstring(capacity + 1, L'x'));
    buffer.Data()[2] = L'\0';
    EXPECT_EQ(buffer.ToString(), L"xx");
  }
}

// Windows code page 1252 is the ANSI code page of both legs.
TEST(TextBuffers, AnsiConversionsFollowCodePage1252) {
  const struct {
    const wchar_t* wide;
    const char* ansi;
    // False where characters were lost: '?' converts back to a question mark, not to U+4E2D.
    bool reversible;
  } cases[] = {
      {L"", "", true},
      {L"Print", "Print", true},
      {L"caf\u00e9 \u00ff", "caf\xe9 \xff", true},
      {L"\u20ac5", "\x80" "5", true},
      {L"\u0178\u2122", "\x9f\x99", true},
      {L"\u0081", "\x81", true},  // undefined in 1252, kept as the control character
      {L"a\u4e2db", "a?b", false},  // the code page's default character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ansi);
    const std::string expected = c.ansi;
    const CAnsiFromWide ansi(c.wide);
    EXPECT_EQ(std::string(ansi.Data()), expected);
    // Size includes the terminating zero.
    EXPECT_EQ(ansi.Size(), expected.size() + 1);
    if (c.reversible) {
      CAnsiTextBuffer buffer(expected.size());
      // Copies no terminator; ToWide relies on the zero the buffer wrote when it was created.
      expected.copy(buffer.Data(), expected.size());
      EXPECT_EQ(buffer.ToWide(), c.wide);
    }
  }
}

TEST(TextBuffers, EveryAnsiByteSurvivesTheRoundTrip) {
  // 255 bytes also take both classes through their heap storage.
  std::string bytes;
  // Starts at 1 because a zero byte would end the text early.
  for (int b = 1; b < 256; ++b) bytes += char(b);
  CAnsiTextBuffer buffer(bytes.size());
  bytes.copy(buffer.Data(), bytes.size());
  const std::wstring wide = buffer.ToWide();
  EXPECT_EQ(wide.size(), bytes.size());
  const CAnsiFromWide back(wide);
  EXPECT_EQ(back.Size(), bytes.size() + 1);
  EXPECT_EQ(std::string(back.Data()), bytes);
}

TEST(TextBuffers, ToWideStopsAtTheFirstZero) {
  CAnsiTextBuffer buffer(5);
  // The explicit length keeps the characters behind the inner zero, so there is something for
  // ToWide to leave out.
  std::string("ab\0cd", 5).copy(buffer.Data(), 5);
  EXPECT_EQ(buffer.ToWide(), L"ab");
}

TEST(TextBuffers, EqualNoCaseFoldsAsciiLettersOnly) {
  // A prefix must differ from the longer text in both argument orders. '[' and '{' are 0x5B and
  // 0x7B, so folding by the 0x20 bit alone would wrongly match them.
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
  } cases[] = {
      {L"Print", L"PRINT", true},
      {L"C:\\Courses\\A.vuv", L"c:\\courses\\a.VUV", true},
      {L"", L"", true},
      {L"Print", L"Prin", false},
      {L"Prin", L"Print", false},
      {L"a", L"b", false},
      {L"[", L"{", false},  // differ by 0x20 but are no letters
      {L"@", L"`", false},
      {L"\u00e9", L"\u00c9", false},  // the C runtime's "C" locale folds ASCII only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal)
        << testing::PrintToString(std::wstring(c.a)) << " vs " << testing::PrintToString(std::wstring(c.b));
  }
}

/*
 * Writes and reads files through wide paths and checks that the names on disk are the matching
 * UTF-8 bytes, including surrogate pairs and lone halves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files.h"
#include "tests/support/temp_folder.h"

// The file system takes UTF-8 names; paths arrive as UTF-16 units.
TEST(FilesNative, NamesAreWrittenInUtf8) {
  const struct {
    std::wstring units;
    std::string utf8;
  } cases[] = {
      {L"plain", "plain"},
      {L"caf\u00e9", "caf\xc3\xa9"},
      {L"\u4e2d", "\xe4\xb8\xad"},
      {{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xf0\x9f\x98\x80"},
      {{L'a', wchar_t(0xD83D), L'b'}, "a\xef\xbf\xbd" "b"},  // lone surrogates become U+FFFD
      {{wchar_t(0xDE00)}, "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    CTempFolder folder;
    const std::wstring path = folder.Path().wstring() + L"/" + c.units;
    ASSERT_TRUE(WriteWholeFile(path, "abc", 3));
    // Looks the file up by its expected bytes, because reading back through the same wide path
    // would succeed even with a wrong but consistent conversion.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / std::filesystem::path(c.utf8)));
    std::vector<char> read;
    EXPECT_TRUE(ReadWholeFile(path, read));
  }
}

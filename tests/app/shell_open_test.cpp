/*
 * Checks the folder cut from a document path and the two ways a failed open is reported: as
 * returned text for a document, in a message box for an address.
 */
#include "app/shell_open.h"

#include <gtest/gtest.h>

#include "core/ui_text.h"
#include "tests/support/message_box_watcher_win32.h"
#include "tests/support/temp_folder.h"

namespace {

// Both kinds of slash count and the last of either wins; a separator at index 0 leaves an empty
// folder.
TEST(ShellOpen, DocumentFolderIsThePathUpToItsLastSeparator) {
  struct {
    const wchar_t* path;
    const wchar_t* folder;
  } cases[] = {
      {L"C:\\Help\\help_en\\index.html", L"C:\\Help\\help_en"},
      {L"C:/Help/page.html", L"C:/Help"},
      {L"C:\\Help/mixed\\page.html", L"C:\\Help/mixed"},
      {L"\\page.html", L""},
      // Without a separator the path is its own folder.
      {L"page.html", L"page.html"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentFolder(c.path), c.folder) << testing::Message() << c.path;
}

TEST(ShellOpen, AMissingDocumentAnswersTheErrorText) {
  CTempFolder folder;
  const std::wstring path = folder.File(L"missing.html");
  const std::wstring error = OpenDocumentInFolder(path);
  // ShellExecute's "file not found".
  EXPECT_EQ(error, FormatUiText2(2564, path, L"2"));
}

TEST(ShellOpen, AnAddressTheShellCannotOpenIsReported) {
  CMessageBoxWatcher watcher;
  // The three-byte unit U+4E2D in the stream's own form.
  OpenUrl("zqx-unknown-scheme:\xF4\xB8\xAD");
  // ASSERT stops the test here, because the next check reads element 0.
  ASSERT_EQ(watcher.Texts().size(), 1u);
  // UTF-8 would start this character with E4, not F4, so a plain UTF-8 conversion would not
  // produce it.
  EXPECT_NE(watcher.Texts()[0].find(L"zqx-unknown-scheme:\u4E2D"), std::wstring::npos) << testing::Message()
                                                                                        << watcher.Texts()[0];
}

}  // namespace

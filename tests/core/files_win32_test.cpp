/*
 * Saves over an existing file under two awkward conditions: another handle blocks the target, or a
 * leftover temporary lies beside it. Both tests write the old text, set up the obstacle, write
 * again, then check the text and the folder's list of names, which shows what a save leaves
 * behind.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files.h"
#include "tests/support/temp_folder.h"

namespace {
std::string Contents(const std::wstring& path) {
  std::vector<char> bytes;
  if (!ReadWholeFile(path, bytes)) return "(unreadable)";
  return std::string(bytes.data(), bytes.size() - 3);
}
}  // namespace

TEST(FilesWin32, FailedWriteKeepsThePreviousFile) {
  CTempFolder folder;
  const std::wstring path = folder.File(L"course.vuv");
  ASSERT_TRUE(WriteWholeFile(path, "old course", 10));
  // Another handle holds the file without sharing, so it cannot be replaced.
  const HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteWholeFile(path, "new", 3));
  // Share mode 0 shuts out other opens, so the holder must go before the file is read back.
  CloseHandle(holder);
  EXPECT_EQ(Contents(path), "old course");
  // One name in the list means that the failed write left no temporary of its own either.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"course.vuv"});
}

TEST(FilesWin32, TemporaryLeftFromAnInterruptedSaveIsKept) {
  CTempFolder folder;
  const std::wstring path = folder.File(L"course.vuv");
  ASSERT_TRUE(WriteWholeFile(path, "old", 3));
  // Whatever the earlier save left behind is not ours to overwrite.
  const HANDLE leftover =
      CreateFileW((path + L".~0").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CREATE_NEW fails on an existing name, so this also proves that the first write left no such
  // file.
  ASSERT_NE(leftover, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(leftover, "keep", 4, &written, nullptr);
  CloseHandle(leftover);
  ASSERT_TRUE(WriteWholeFile(path, "new", 3));
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(Contents(path + L".~0"), "keep");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"course.vuv", "course.vuv.~0"}));
}

#include "core/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
// Sets a file's length without writing its bytes. The Windows runtime's
// truncate refuses any length beyond the volume's free space, so a machine
// with less than 4 GiB free could not even make the file; the system call
// itself leaves the new length sparse.
bool SetLength(const std::wstring& path, uintmax_t size, std::string& error) {
#ifdef _WIN32
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot open: " + std::to_string(GetLastError());
    return false;
  }
  LARGE_INTEGER length;
  length.QuadPart = LONGLONG(size);
  const bool done = SetFilePointerEx(file, length, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  if (!done) error = "cannot set the length: " + std::to_string(GetLastError());
  CloseHandle(file);
  return done;
#else
  std::error_code code;
  std::filesystem::resize_file(path, size, code);
  if (code) error = code.message();
  return !code;
#endif
}

std::vector<char> Pattern(size_t size, int seed) {
  std::vector<char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + size_t(seed)) % 251);
  return bytes;
}

std::vector<char> WithThreeZeros(std::vector<char> bytes) {
  bytes.insert(bytes.end(), 3, '\0');
  return bytes;
}
}  // namespace

TEST(Files, ReadGivesTheBytesAndThreeZeros) {
  CTempFolder folder;
  for (size_t size : {size_t(0), size_t(1), size_t(5), kMaxWholeFileSize}) {
    SCOPED_TRACE(size);
    const std::wstring path = folder.File(L"course.vuv");
    const std::vector<char> bytes = Pattern(size, 1);
    ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / L"course.vuv"), size);
    std::vector<char> read;
    ASSERT_TRUE(ReadWholeFile(path, read));
    EXPECT_TRUE(read == WithThreeZeros(bytes));
  }
}

TEST(Files, ReadRefusesLargeFilesUnread) {
  CTempFolder folder;
  // 4 GiB + 5 would read as 5 bytes if only the low half of the size counted.
  for (uintmax_t size : {uintmax_t(kMaxWholeFileSize) + 1, (uintmax_t(1) << 32) + 5}) {
    SCOPED_TRACE(size);
    const std::wstring path = folder.File(L"big.vuv");
    ASSERT_TRUE(WriteWholeFile(path, "x", 1));
    std::string error;
    ASSERT_TRUE(SetLength(path, size, error)) << error;
    std::vector<char> read;
    EXPECT_FALSE(ReadWholeFile(path, read));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(read.capacity(), 0u);  // no buffer was even made for the bytes
  }
}

TEST(Files, ReadFailsOnWhatIsNoFile) {
  CTempFolder folder;
  std::filesystem::create_directory(folder.Path() / L"folder");
  for (const wchar_t* name : {L"missing.vuv", L"folder"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    std::vector<char> read(4, 'x');
    EXPECT_FALSE(ReadWholeFile(folder.File(name), read));
    EXPECT_TRUE(read.empty());
  }
}

TEST(Files, WriteReplacesTheOldFileCompletely) {
  const struct {
    size_t before;
    size_t after;
  } cases[] = {{1000, 10}, {10, 1000}, {10, 0}, {0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    CTempFolder folder;
    const std::wstring path = folder.File(L"course.vuv");
    const std::vector<char> before = Pattern(c.before, 1);
    const std::vector<char> after = Pattern(c.after, 2);
    ASSERT_TRUE(WriteWholeFile(path, before.data(), before.size()));
    ASSERT_TRUE(WriteWholeFile(path, after.data(), after.size()));
    std::vector<char> read;
    ASSERT_TRUE(ReadWholeFile(path, read));
    EXPECT_TRUE(read == WithThreeZeros(after));
    // Nothing of the temporary file is left beside it.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"course.vuv"});
  }
}

TEST(Files, WriteThatFailsLeavesNoTemporaryFile) {
  // A folder in the way of the file makes the final replacement fail.
  CTempFolder folder;
  std::filesystem::create_directories(folder.Path() / L"course.vuv" / L"inside");
  EXPECT_FALSE(WriteWholeFile(folder.File(L"course.vuv"), "new", 3));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / L"course.vuv" / L"inside"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"course.vuv"});
}

TEST(Files, NamesBeyondAsciiWork) {
  CTempFolder folder;
  const std::wstring name = L"K\u00f6r \u4e2d.vuv";
  ASSERT_TRUE(WriteWholeFile(folder.File(name), "abc", 3));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"K\xc3\xb6r \xe4\xb8\xad.vuv"});
  std::vector<char> read;
  ASSERT_TRUE(ReadWholeFile(folder.File(name), read));
  EXPECT_TRUE(read == WithThreeZeros({'a', 'b', 'c'}));
}

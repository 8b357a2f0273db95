#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Files larger than this are refused unread: no course comes near it.
constexpr size_t kMaxWholeFileSize = 9999999;

// Reads the whole file into out: its bytes followed by three zero bytes, so
// that the text can be read as zero-terminated in 8-bit or 16-bit units (the
// file's size is out.size() - 3). False, with out empty, when the file is
// missing, cannot be opened, is larger than kMaxWholeFileSize or cannot be
// read in full.
bool ReadWholeFile(const std::wstring& path, std::vector<char>& out);

// Replaces the file with the bytes. The bytes go to a temporary file in the
// same folder first, which then takes the file's place, so a failed write
// never loses the previous contents. True only when every byte was written,
// flushed and the replacement succeeded.
bool WriteWholeFile(const std::wstring& path, const void* bytes, size_t count);

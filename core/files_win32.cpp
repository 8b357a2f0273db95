/*
 * Reads and replaces whole files through the Win32 file calls. Reading checks that the name
 * exists, opens it, and takes the content in one call that must deliver the full size. Writing
 * goes to a newly created file beside the target, which is flushed, closed and then moved over the
 * target; a failure at any of these steps deletes the new file instead.
 */
#include <windows.h>

#include "core/files.h"

namespace {
// Owns one file handle.
class CFileHandle {
 public:
  explicit CFileHandle(HANDLE handle) : handle_(handle) {}
  ~CFileHandle() { Close(); }
  CFileHandle(const CFileHandle&) = delete;
  CFileHandle& operator=(const CFileHandle&) = delete;

  bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // False when closing lost data the system had not written yet.
  bool Close() {
    if (!IsValid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool FileExists(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

// Creates a new, unused file beside the target for the bytes to go to first;
// a name left over from an interrupted save is skipped, never overwritten.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& temp) {
  for (int n = 0; n < 100; ++n) {
    temp = target + L".~" + std::to_wstring(n);
    const HANDLE file =
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken leads to the next number; any other error, such as a missing
    // folder, ends the search at once.
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}
}  // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<char>& out) {
  out.clear();
  if (!FileExists(path)) return false;
  CFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > LONGLONG(kMaxWholeFileSize))
    return false;
  // The size limit checked above keeps this narrowing lossless.
  const DWORD count = DWORD(size.QuadPart);
  out.assign(count + 3, 0);
  DWORD read = 0;
  if (!ReadFile(file.Get(), out.data(), count, &read, nullptr) || read != count) {
    out.clear();
    return false;
  }
  return true;
}

bool WriteWholeFile(const std::wstring& path, const void* bytes, size_t count) {
  // WriteFile takes a 32-bit count, so a longer buffer is refused before any file is created.
  if (DWORD(count) != count) return false;
  std::wstring temp;
  CFileHandle file(CreateTemporaryBeside(path, temp));
  if (!file.IsValid()) return false;
  DWORD written = 0;
  bool ok = (count == 0 || (WriteFile(file.Get(), bytes, DWORD(count), &written, nullptr) && written == count)) &&
            FlushFileBuffers(file.Get());
  // The handle was opened without sharing, so it must be closed before the move or the delete can
  // succeed. Close stands first in the expression so that it runs even after a failed write.
  ok = file.Close() && ok;
  ok = ok && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temp.c_str());
  return ok;
}

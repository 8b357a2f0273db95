/*
 * Reads and replaces whole files through POSIX calls, for names given as wide strings. Both entry
 * points turn the name into UTF-8 and hand the descriptor to an owner that closes it on every
 * return path. Reading sizes its buffer from the opened file and succeeds only if that many bytes
 * arrive. Writing fills a temporary file, flushes and closes it, and renames it over the target
 * only when all of that succeeded.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/files.h"

namespace {
// Owns one file descriptor.
class CFileDescriptor {
 public:
  explicit CFileDescriptor(int fd) : fd_(fd) {}
  ~CFileDescriptor() { Close(); }
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;

  bool IsValid() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  bool Close() {
    if (!IsValid()) return true;
    const bool closed = close(fd_) == 0;
    // Cleared even when close fails, so the destructor cannot close a number the system may have
    // handed out again.
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The file system takes UTF-8 names; a std::wstring holds UTF-16 units, whose
// surrogate pairs join into one character and whose lone surrogates become
// U+FFFD.
std::string FileNameOf(const std::wstring& path) {
  std::string name;
  for (size_t i = 0; i < path.size(); ++i) {
    const uint32_t unit = uint32_t(path[i]) & 0xFFFF;
    const uint32_t next = i + 1 < path.size() ? uint32_t(path[i + 1]) & 0xFFFF : 0;
    if (unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
      // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(name, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else {
      AppendUtf8(name, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
  }
  return name;
}

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, so the loop continues from there; zero progress
    // counts as failure instead of looping forever.
    if (n <= 0) return false;
    bytes += n;
    count -= size_t(n);
  }
  return true;
}
}  // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<char>& out) {
  out.clear();
  CFileDescriptor file(open(FileNameOf(path).c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info;
  if (!file.IsValid() || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > off_t(kMaxWholeFileSize))
    return false;
  const size_t size = size_t(info.st_size);
  out.assign(size + 3, 0);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(file.Get(), out.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Reaching the end early means the file shrank after its size was taken; the partial content
    // is then dropped below.
    if (n <= 0) break;
    done += size_t(n);
  }
  if (done != size) out.clear();
  return done == size;
}

bool WriteWholeFile(const std::wstring& path, const void* bytes, size_t count) {
  const std::string target = FileNameOf(path);
  std::string temp = target + ".~XXXXXX";
  // mkstemp fills in the X's inside temp itself, so rename and unlink below see the real name.
  CFileDescriptor file(mkstemp(temp.data()));
  if (!file.IsValid()) return false;
  bool ok = WriteAll(file.Get(), static_cast<const char*>(bytes), count) && fsync(file.Get()) == 0;
  ok = file.Close() && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

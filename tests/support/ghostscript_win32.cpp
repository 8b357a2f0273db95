/*
 * Finds a file's Unix name through Wine, hands it to a Ghostscript command in the host's shell,
 * and turns the resulting PPM pictures into pages of dark and light pixels. RenderPostScript
 * drives the rest: it starts the shell, polls the mark file for the exit status, and parses
 * pictures once that status is zero. The mark, the pages and the PostScript file share one path
 * prefix, so the Windows and Unix sides meet in the same folder. CountDark then answers questions
 * about a finished page.
 */
#include "tests/support/ghostscript_win32.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cctype>
#include <cstdlib>

namespace {

// Looks the Wine function up at run time, since Windows itself does not export it. An empty result
// covers both a missing function and a failed conversion.
std::string UnixName(const std::wstring& file) {
  using Convert = char*(CDECL*)(LPCWSTR);
  const auto convert = reinterpret_cast<Convert>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert) return std::string();
  char* name = convert(file.c_str());
  if (!name) return std::string();
  // The name lives on the process heap, so it is copied before the block is freed.
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// A file that cannot be opened gives an empty string, which the polling loop takes as "not written
// yet".
std::string ReadFile(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A binary PPM ("P6", maxval 255); "#" starts a comment up to the line end,
// and Ghostscript writes one.
bool ReadPpm(const std::string& bytes, CRenderedPage& page) {
  std::string fields[4];
  size_t at = 0;
  for (std::string& field : fields) {
    for (;;) {
      while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
      if (at >= bytes.size() || bytes[at] != '#') break;
      at = bytes.find('\n', at);
      if (at == std::string::npos) return false;
    }
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) field += bytes[at++];
  }
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixel bytes that happen to look like spaces.
  ++at;
  if (fields[0] != "P6" || fields[3] != "255") return false;
  page.width = std::atoi(fields[1].c_str());
  page.height = std::atoi(fields[2].c_str());
  if (page.width <= 0 || page.height <= 0) return false;
  const size_t pixels = size_t(page.width) * size_t(page.height);
  if (bytes.size() < at + 3 * pixels) return false;
  page.dark.resize(pixels);
  for (size_t i = 0; i < pixels; ++i) {
    const auto* rgb = reinterpret_cast<const uint8_t*>(bytes.data() + at + 3 * i);
    // The limit is half brightness, 3 * 128: the sum 383 of (127, 128, 128) is dark, 384 of (128,
    // 128, 128) is not.
    page.dark[i] = rgb[0] + rgb[1] + rgb[2] < 384 ? 1 : 0;
  }
  return true;
}

}  // namespace

int32_t CRenderedPage::CountDark(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  int32_t count = 0;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, height); ++y)
    for (int32_t x = std::max(left, 0); x < std::min(right, width); ++x) count += dark[size_t(y) * width + x];
  return count;
}

bool RenderPostScript(const std::wstring& file, int32_t dpi, std::vector<CRenderedPage>& pages, std::string& error) {
  const std::wstring mark = file + L".done";
  // A mark left by an earlier run would end the wait at once with an old status.
  DeleteFileW(mark.c_str());
  const std::string source = UnixName(file);
  if (source.empty()) {
    error = "no Unix name for the PostScript file";
    return false;
  }
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -r" + std::to_string(dpi) +
                              " -sDEVICE=ppmraw -sOutputFile='" + source + ".page%d.ppm' '" + source +
                              "' >/dev/null 2>&1; echo $? > '" + source + ".done'";
  // CreateProcessW may write into its command line, so it gets the string's own mutable buffer.
  std::wstring line = L"Z:\\bin\\sh -c \"" + std::wstring(command.begin(), command.end()) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    error = "the shell did not start, error " + std::to_string(GetLastError());
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::string status;
  // Waits up to 1200 * 50 ms, about a minute. The newline is the last byte echo writes, so a
  // half-written status is not taken for a full one.
  for (int attempt = 0; attempt < 1200 && status.find('\n') == std::string::npos; ++attempt) {
    Sleep(50);
    status = ReadFile(mark);
  }
  if (status.find('\n') == std::string::npos) {
    error = "Ghostscript never finished";
    return false;
  }
  if (status != "0\n") {
    error = "Ghostscript failed with " + status;
    return false;
  }
  pages.clear();
  // Ghostscript numbers the pages from 1, and the first missing number ends the list.
  for (int32_t n = 1;; ++n) {
    const std::wstring name = file + L".page" + std::to_wstring(n) + L".ppm";
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) break;
    CRenderedPage page;
    if (!ReadPpm(ReadFile(name), page)) {
      error = "page " + std::to_string(n) + " is no picture";
      return false;
    }
    pages.push_back(std::move(page));
  }
  return true;
}

// What the course file generators share: writing a file whole, and reading a
// course text back as the program opens it.
#pragma once

#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "model/course.h"
#include "tests/support/message_box_watcher_win32.h"

inline bool WriteText(const std::wstring& path, const std::string& text) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// The number of shapes the text holds, or -1 when the reader refused it or
// had anything to say.
inline int ReadBack(const std::string& text) {
  CCourse course(L"Check", L"");
  CMessageBoxWatcher watcher;
  std::istringstream in(text, std::ios::binary);
  if (!course.ReadCourseText(in, false) || !watcher.Texts().empty()) return -1;
  return int(course.shapes.size());
}

/*
 * Asks Windows for the running module's path on the first call and hands out copies of the kept
 * answer afterwards.
 */
#include "app/program_identity.h"

#include <windows.h>

#include "core/text_buffers.h"

namespace {

std::wstring ComputeShortExePath() {
  CWideTextBuffer full(MAX_PATH);
  const DWORD length = GetModuleFileNameW(nullptr, full.Data(), DWORD(full.Capacity()));
  // A length that reaches the capacity means the path was cut off, so it counts as failure, like
  // 0.
  if (length == 0 || length >= full.Capacity()) return std::wstring();
  CWideTextBuffer brief(MAX_PATH);
  const DWORD shortLength = GetShortPathNameW(full.Data(), brief.Data(), DWORD(brief.Capacity()));
  if (shortLength == 0 || shortLength >= brief.Capacity()) return full.ToString();
  return brief.ToString();
}

}  // namespace

std::wstring GetShortExePath() {
  static const std::wstring path = ComputeShortExePath();
  return path;
}

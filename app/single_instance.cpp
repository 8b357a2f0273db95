#include "app/single_instance.h"

#include <windows.h>

#include "app/command_line.h"
#include "app/dde_server.h"
#include "app/program_identity.h"

namespace {

// Long enough for a busy first copy to take the request; it may still be
// showing a message about it when this copy stops waiting.
constexpr DWORD kHandOverTimeoutMs = 5000;

}  // namespace

bool CheckSingleInstance(const CCommandLine& request) {
  const std::wstring name = GetProductName();
  // The handle stays open for the life of the process: it keeps the name,
  // and so the first copy's claim, in existence.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
  const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
  if (mutex) ReleaseMutex(mutex);
  if (first) return true;
  HWND frame = FindWindowW(name.c_str(), nullptr);
  if (!frame) return false;
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  SetForegroundWindow(frame);
  const std::wstring command = request.GetDdeCommand();
  if (!command.empty()) PostDdeExecute(frame, command, kHandOverTimeoutMs);
  return false;
}

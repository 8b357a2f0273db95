#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A program beside the running test program, by file name.
inline std::wstring SiblingProgram(const std::wstring& name) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// Runs a command line and dispatches this thread's messages until it ends,
// so that windows and DDE servers of the test keep answering it. The exit
// code, or -1 when it could not start or did not end in time; its standard
// output goes to output when given.
inline int RunChildProcess(const std::wstring& commandLine, std::string* output = nullptr) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (output && !CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return -1;
  if (readEnd) SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (writeEnd) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  PROCESS_INFORMATION process = {};
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  const BOOL started =
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, writeEnd != nullptr, 0, nullptr, nullptr, &startup, &process);
  if (writeEnd) CloseHandle(writeEnd);
  if (!started) {
    if (readEnd) CloseHandle(readEnd);
    return -1;
  }
  CloseHandle(process.hThread);
  const DWORD deadline = GetTickCount() + 30000;
  bool ended = false;
  while (!ended && GetTickCount() < deadline) {
    if (readEnd) {
      DWORD waiting = 0;
      while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting) {
        char chunk[4096];
        DWORD got = 0;
        if (!ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) || !got) break;
        output->append(chunk, got);
      }
    }
    const DWORD woke = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 50, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) ended = true;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (readEnd) {
    char chunk[4096];
    DWORD got = 0;
    while (ended && ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got) output->append(chunk, got);
    CloseHandle(readEnd);
  }
  DWORD code = DWORD(-1);
  if (ended) GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  return int(code);
}

// One argument of a command line as the C runtime splits it again: in
// quotes, with quotes and the backslashes before them escaped.
inline std::wstring QuoteArgument(const std::wstring& text) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
    } else {
      if (c == L'"') quoted.append(backslashes + 1, L'\\');
      backslashes = 0;
    }
    quoted += c;
  }
  quoted.append(backslashes, L'\\');
  return quoted + L"\"";
}

#pragma once
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

class CCommandLineRunner;

// The shell's DDE conversation, answered on the frame window's own messages:
// initiates for any of the program's application names (compared without
// case) on the topic "System", and each execute string run through the
// runner. Raw messages rather than DDEML, whose conversion garbles UTF-16
// text holding characters above U+00FF: the text is read as UTF-16 when the
// client's window is a Unicode one, else in the ANSI code page. One server
// at a time in a process.
class CDdeServer {
 public:
  explicit CDdeServer(CCommandLineRunner& runner) : m_runner(runner) {}
  ~CDdeServer();
  CDdeServer(const CDdeServer&) = delete;
  CDdeServer& operator=(const CDdeServer&) = delete;

  // Becomes the process's server; false when another one is.
  bool Start();
  // The frame window offers every message here first: WM_DDE_INITIATE,
  // WM_DDE_EXECUTE and WM_DDE_TERMINATE are answered, and true is returned
  // for them, as the default window procedure must still see them.
  bool HandleMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
  void OnDdeInitiate(HWND frame, HWND client, ATOM application, ATOM topic);
  void OnDdeExecute(HWND frame, HWND client, LPARAM commands);
  // At shut-down: the topic atom, then every application-name atom.
  void DeleteDdeAtoms();

 private:
  void InitDdeAtoms();

  CCommandLineRunner& m_runner;
  ATOM m_topic = 0;
  std::deque<ATOM> m_applications;
};

// The names the server answers to, in order: the product name, the
// executable's short base name, and three older names of the program.
std::vector<std::wstring> DdeApplicationNames();
// The file name of a path without its folder and its last extension.
std::wstring ExecutableBaseName(const std::wstring& path);

enum class DdeExecuteResult { kNoServer, kRefused, kAccepted };
// Hands one execute string to a running copy's frame window, as UTF-16 from
// a Unicode window of this process, and waits at most the timeout for its
// acknowledgement: the frame reads the text only when it gets to the
// message, and the sending window must still be there to say how.
DdeExecuteResult PostDdeExecute(HWND frame, const std::wstring& command, DWORD timeoutMs);

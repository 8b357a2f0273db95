#pragma once
#include <windows.h>
#include <ddeml.h>

#include <string>
#include <vector>

class CCommandLineRunner;

// One DDEML instance and the string handles made in it, all released when
// the object goes.
class CDdeInstance {
 public:
  CDdeInstance() = default;
  ~CDdeInstance();
  CDdeInstance(const CDdeInstance&) = delete;
  CDdeInstance& operator=(const CDdeInstance&) = delete;

  bool Initialize(PFNCALLBACK callback, DWORD flags);
  DWORD Id() const { return m_id; }
  // A handle kept until the instance goes; null when it could not be made.
  HSZ MakeString(const std::wstring& text);

 private:
  DWORD m_id = 0;
  std::vector<HSZ> m_strings;
};

// The shell's DDE conversation: answers connections for any of the
// program's application names (compared without case) on the topic
// "System", and runs each execute string through the runner. One server at
// a time in a process, as DDEML's callback carries no object.
class CDdeServer {
 public:
  explicit CDdeServer(CCommandLineRunner& runner) : m_runner(runner) {}
  ~CDdeServer();
  CDdeServer(const CDdeServer&) = delete;
  CDdeServer& operator=(const CDdeServer&) = delete;

  // Registers the application names; false when DDE is not available or
  // another server of this process is running.
  bool Start();

 private:
  static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV conversation, HSZ first, HSZ second,
                                    HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);
  bool IsOurTopic(HSZ topic) const;
  HSZ FindApplication(HSZ application) const;
  HDDEDATA OnWildConnect(HSZ topic, HSZ application);
  HDDEDATA OnExecute(HDDEDATA data);

  CCommandLineRunner& m_runner;
  CDdeInstance m_dde;
  HSZ m_topic = nullptr;
  std::vector<HSZ> m_applications;
};

// The names the server answers to, in order: the product name, the
// executable's short base name, and three older names of the program.
std::vector<std::wstring> DdeApplicationNames();
// The file name of a path without its folder and its last extension.
std::wstring ExecutableBaseName(const std::wstring& path);

enum class DdeExecuteResult { kNoServer, kRefused, kAccepted };

// Sends one execute string to a server on the topic "System" as a client
// of its own, waiting at most the timeout for the acknowledgement.
DdeExecuteResult SendDdeExecute(const std::wstring& application, const std::wstring& command,
                                DWORD timeoutMs);

#include "app/dde_server.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/command_runner.h"
#include "app/file_association.h"
#include "core/ui_text.h"
#include "tests/app/child_process_win32.h"
#include "tests/app/recording_host.h"
#include "tests/app/shell_registry_win32.h"
#include "tests/support/message_box_watcher_win32.h"

namespace {

enum ClientExit { kAccepted = 0, kRefused = 1, kNoServer = 2 };

// A client in a process of its own, as the shell is.
int ExecuteFromClient(const wchar_t* kind, const std::wstring& application, const std::wstring& topic,
                      const std::wstring& command) {
  return RunChildProcess(QuoteArgument(SiblingProgram(L"dde_client_tool.exe")) + L" " + kind + L" " +
                         QuoteArgument(application) + L" " + QuoteArgument(topic) + L" " + QuoteArgument(command));
}

// Names from beyond Latin-1, which DDEML's own conversion would garble.
const std::wstring kWideNames[] = {
    L"C:\\\u0391\u03b3\u03ce\u03bd\u03b1\u03c2.vuv",                  // Greek
    L"C:\\\u041a\u0443\u0440\u0441\\\u0442\u0440\u0430\u0441\u0441\u0430.vuv",  // Cyrillic
    L"C:\\\u65e5\u672c.vuv",                                      // CJK
    L"\u00dcbung\\\U0001F415.vuv",                                 // an emoji
};

// The frame of a running program: a Unicode window of the program's class
// that offers its messages to the server first.
CDdeServer* s_frameServer = nullptr;

LRESULT CALLBACK TestFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s_frameServer && s_frameServer->HandleMessage(window, message, wParam, lParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

class CTestFrame {
 public:
  explicit CTestFrame(CDdeServer& server) {
    s_frameServer = &server;
    WNDCLASSW frameClass = {};
    frameClass.lpfnWndProc = TestFrameProc;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.lpszClassName = L"Zandrel 3";
    RegisterClassW(&frameClass);
    m_window = CreateWindowW(L"Zandrel 3", L"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  }
  ~CTestFrame() {
    s_frameServer = nullptr;
    DestroyWindow(m_window);
    UnregisterClassW(L"Zandrel 3", GetModuleHandleW(nullptr));
  }
  HWND Window() const { return m_window; }

 private:
  HWND m_window = nullptr;
};

// A program running with a course open, whose server is up.
class DdeServerTest : public testing::Test {
 protected:
  void SetUp() override {
    host.readablePaths = {L"ok.vuv", L"C:\\Kurse\\\u00dcbung \u00e9t\u00e9.vuv"};
    for (const std::wstring& name : kWideNames) host.readablePaths.insert(name);
    CCommandLine nothing;
    nothing.Parse(L"z.exe");
    runner.RunCommandLineAction(nothing);
    host.TakeCalls();
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(frame.Window());
  }

  CRecordingHost host;
  CCommandLineRunner runner{host};
  CDdeServer server{runner};
  CTestFrame frame{server};
};

TEST_F(DdeServerTest, AnswersItsNamesOnTheSystemTopic) {
  const std::wstring open = L"[open(\"ok.vuv\")]";
  const std::wstring baseName = DdeApplicationNames()[1];
  struct {
    std::wstring application, topic;
    int exit;
    const wchar_t* calls;
  } cases[] = {
      {L"Zandrel 3", L"System", kAccepted, L"open ok.vuv|forward"},
      // Names and topic are compared without case.
      {L"zANDREL 3", L"SYSTEM", kAccepted, L"open ok.vuv|forward"},
      {baseName, L"System", kAccepted, L"open ok.vuv|forward"},
      {L"AGILITY", L"system", kAccepted, L"open ok.vuv|forward"},
      {L"qx2000", L"System", kAccepted, L"open ok.vuv|forward"},
      {L"Zandrel", L"System", kAccepted, L"open ok.vuv|forward"},
      // "*" asks for any application, or any topic.
      {L"*", L"System", kAccepted, L"open ok.vuv|forward"},
      {L"Zandrel 3", L"*", kAccepted, L"open ok.vuv|forward"},
      {L"Zandrel 4", L"System", kNoServer, L""},
      {L"Zandrel 3", L"Topics", kNoServer, L""},
      {L"*", L"Topics", kNoServer, L""},
  };
  for (const auto& c : cases) {
    for (const wchar_t* client : {L"W", L"R"}) {
      SCOPED_TRACE(testing::Message() << client << " " << c.application << " / " << c.topic);
      EXPECT_EQ(ExecuteFromClient(client, c.application, c.topic, open), c.exit);
      EXPECT_EQ(host.TakeCalls(), c.calls);
    }
  }
  EXPECT_FALSE(baseName.empty());
}

// The shell's DDEML client, a raw one and a second copy of the program all
// bring names from any script through whole.
TEST_F(DdeServerTest, NamesBeyondLatin1ArriveWhole) {
  for (const std::wstring& name : kWideNames) {
    const std::wstring open = L"[open(\"" + name + L"\")]";
    for (const wchar_t* client : {L"W", L"R"}) {
      SCOPED_TRACE(testing::Message() << client);
      EXPECT_EQ(ExecuteFromClient(client, L"Zandrel 3", L"System", open), kAccepted);
      EXPECT_EQ(host.TakeCalls(), L"open " + name + L"|forward");
    }
    EXPECT_EQ(PostDdeExecute(frame.Window(), open, 5000), DdeExecuteResult::kAccepted);
    EXPECT_EQ(host.TakeCalls(), L"open " + name + L"|forward");
  }
}

// The acknowledgement is the request's own answer; a request that is not
// understood is also shown to the user.
TEST_F(DdeServerTest, AcknowledgesWithTheAnswerOfTheRequest) {
  struct {
    const wchar_t* client;
    std::wstring command;
    int exit;
    std::wstring calls;
    size_t messages;
  } cases[] = {
      {L"W", L"[open(\"ok.vuv\")]", kAccepted, L"open ok.vuv|forward", 0},
      {L"W", L"[open(\"bad.vuv\")]", kRefused, L"open bad.vuv|forward", 0},
      {L"W", L"[Open(\"ok.vuv\")]", kRefused, L"forward", 1},
      {L"W", L"[printto(\"ok.vuv\",\"P\",\"D\")]", kRefused, L"forward", 1},
      {L"W", L"", kRefused, L"forward", 1},
      // An ANSI client's text reaches the server widened from its code page.
      {L"A", L"[open(\"C:\\Kurse\\\u00dcbung \u00e9t\u00e9.vuv\")]", kAccepted,
       L"open C:\\Kurse\\\u00dcbung \u00e9t\u00e9.vuv|forward", 0},
      {L"A", L"[open(\"bad.vuv\")]", kRefused, L"open bad.vuv|forward", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.client << " " << c.command);
    CMessageBoxWatcher watcher;
    EXPECT_EQ(ExecuteFromClient(c.client, L"Zandrel 3", L"System", c.command), c.exit);
    EXPECT_EQ(host.TakeCalls(), c.calls);
    ASSERT_EQ(watcher.Texts().size(), c.messages);
    for (const std::wstring& text : watcher.Texts()) EXPECT_EQ(text, GetUiText(2560));
  }
}

// A double click in the file manager: the shell finds the association,
// talks to the running program through it, and the course is opened there.
TEST_F(DdeServerTest, TheShellOpensACourseThroughTheAssociation) {
  CShellRegistryCleanup cleanup;
  RegisterFileAssociation();
  const std::wstring path = L"C:\\windows\\temp\\zandrel-shell-open.vuv";
  HANDLE made = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  host.readablePaths.insert(path);
  EXPECT_EQ(RunChildProcess(QuoteArgument(SiblingProgram(L"dde_client_tool.exe")) + L" S open " + QuoteArgument(path)),
            0);
  EXPECT_EQ(host.TakeCalls(), L"open " + path + L"|forward");
  DeleteFileW(path.c_str());
}

// While the extension belongs to the other class, its program answers the shell.
TEST_F(DdeServerTest, StaysSilentWhileTheAssociationIsHandedOver) {
  CShellRegistryCleanup cleanup;
  ToggleAssociation();
  EXPECT_EQ(ExecuteFromClient(L"W", L"Zandrel 3", L"System", L"[open(\"ok.vuv\")]"), kNoServer);
  EXPECT_EQ(ExecuteFromClient(L"W", L"*", L"*", L"[open(\"ok.vuv\")]"), kNoServer);
  ToggleAssociation();
  EXPECT_EQ(ExecuteFromClient(L"W", L"Zandrel 3", L"System", L"[open(\"ok.vuv\")]"), kAccepted);
  EXPECT_EQ(host.TakeCalls(), L"open ok.vuv|forward");
}

TEST(DdeServer, OneServerAtATime) {
  CRecordingHost host;
  CCommandLineRunner runner(host);
  CDdeServer first(runner);
  ASSERT_TRUE(first.Start());
  CDdeServer second(runner);
  EXPECT_FALSE(second.Start());
}

// The atoms are made at the first initiate and go at shut-down.
TEST(DdeServer, AtomsLiveFromTheFirstInitiateToShutDown) {
  CRecordingHost host;
  CCommandLineRunner runner(host);
  CDdeServer server(runner);
  ASSERT_TRUE(server.Start());
  CTestFrame frame(server);
  EXPECT_EQ(GlobalFindAtomW(L"qx2000"), 0);
  EXPECT_EQ(ExecuteFromClient(L"R", L"qx2000", L"System", L"[open(\"x.vuv\")]"), kRefused);
  EXPECT_NE(GlobalFindAtomW(L"qx2000"), 0);
  server.DeleteDdeAtoms();
  EXPECT_EQ(GlobalFindAtomW(L"qx2000"), 0);
}

TEST(DdeServer, ExecutableBaseNameDropsFolderAndLastExtension) {
  struct {
    const wchar_t* path;
    const wchar_t* name;
  } cases[] = {
      {L"C:\\PROGRA~1\\ZANDREL\\ZANDREL.EXE", L"ZANDREL"},
      {L"C:/Apps/zandrel.test.exe", L"zandrel.test"},
      // A dot in a folder name is not the file's extension.
      {L"C:\\ZAND.3\\ZANDREL", L"ZANDREL"},
      {L"zandrel", L"zandrel"},
      {L"C:\\Apps\\", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExecutableBaseName(c.path), c.name) << testing::Message() << c.path;
}

}  // namespace

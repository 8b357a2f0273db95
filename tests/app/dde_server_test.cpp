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

// A program running with a course open, whose server is up.
class DdeServerTest : public testing::Test {
 protected:
  void SetUp() override {
    host.readablePaths = {L"ok.vuv", L"C:\\Kurse\\\u00dcbung \u00e9t\u00e9.vuv"};
    CCommandLine nothing;
    nothing.Parse(L"z.exe");
    runner.RunCommandLineAction(nothing);
    host.TakeCalls();
    ASSERT_TRUE(server.Start());
  }

  CRecordingHost host;
  CCommandLineRunner runner{host};
  CDdeServer server{runner};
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
    SCOPED_TRACE(testing::Message() << c.application << " / " << c.topic);
    EXPECT_EQ(ExecuteFromClient(L"W", c.application, c.topic, open), c.exit);
    EXPECT_EQ(host.TakeCalls(), c.calls);
  }
  EXPECT_FALSE(baseName.empty());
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

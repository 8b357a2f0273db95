#include "app/single_instance.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/command_runner.h"
#include "app/dde_server.h"
#include "app/program_identity.h"
#include "tests/app/child_process_win32.h"
#include "tests/app/recording_host.h"

namespace {

CDdeServer* s_server = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s_server && s_server->HandleMessage(window, message, wParam, lParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

// This test program plays the first copy: it claims the name, shows a
// frame of the program's window class and runs the DDE server; each case
// starts a second copy with its own command line.
TEST(SingleInstance, ASecondCopyHandsItsRequestToTheFirst) {
  CCommandLine own;
  own.Parse(L"z.exe");
  ASSERT_TRUE(CheckSingleInstance(own));

  WNDCLASSW frameClass = {};
  frameClass.lpfnWndProc = FrameProc;
  frameClass.hInstance = GetModuleHandleW(nullptr);
  const std::wstring className = GetProductName();
  frameClass.lpszClassName = className.c_str();
  ASSERT_TRUE(RegisterClassW(&frameClass));
  HWND frame = CreateWindowW(className.c_str(), L"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(frame);
  ShowWindow(frame, SW_SHOWMINIMIZED);

  CRecordingHost host;
  host.readablePaths = {L"C:\\My Courses\\Open ring.vuv",
                        L"C:\\\u65e5\u672c\\\u041a\u0443\u0440\u0441 \U0001F415.vuv"};
  CCommandLineRunner runner(host);
  CCommandLine nothing;
  nothing.Parse(L"z.exe");
  runner.RunCommandLineAction(nothing);
  host.TakeCalls();
  CDdeServer server(runner);
  ASSERT_TRUE(server.Start());
  s_server = &server;

  const std::wstring tool = QuoteArgument(SiblingProgram(L"second_instance_tool.exe"));
  struct {
    const wchar_t* arguments;
    std::wstring calls;
  } cases[] = {
      // An unquoted path with blanks arrives whole.
      {L"C:\\My Courses\\Open ring.vuv", L"open C:\\My Courses\\Open ring.vuv|forward"},
      // Names from any script arrive whole.
      {L"C:\\\u65e5\u672c\\\u041a\u0443\u0440\u0441 \U0001F415.vuv", L"open C:\\\u65e5\u672c\\\u041a\u0443\u0440\u0441 \U0001F415.vuv|forward"},
      // A relative name is made full in the second copy's folder (the same
      // as this one's here), before the first copy gets it.
      {L"/P missing.vuv", L"open " + MakeFullPath(L"missing.vuv") + L"|forward"},
      // Nothing to hand over: the first copy only comes forward.
      {L"", L""},
      {L"/dde", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.arguments);
    EXPECT_EQ(RunChildProcess(tool + L" " + c.arguments), 0);
    EXPECT_EQ(host.TakeCalls(), c.calls);
    EXPECT_FALSE(IsIconic(frame));
    ShowWindow(frame, SW_SHOWMINIMIZED);
  }

  // A first copy still starting, without its frame, loses the request.
  DestroyWindow(frame);
  EXPECT_EQ(RunChildProcess(tool + L" C:\\My Courses\\Open ring.vuv"), 0);
  EXPECT_EQ(host.TakeCalls(), L"");
  UnregisterClassW(className.c_str(), GetModuleHandleW(nullptr));
  s_server = nullptr;
}

}  // namespace

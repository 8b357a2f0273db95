/*
 * Runs parsed requests through CCommandLineRunner against a recording host, which notes the calls
 * it gets as text with bars between them. A test compares these calls, the runner's answer and,
 * for a fresh start, whether the program stays open. Opening succeeds only for the names put into
 * readablePaths, so ok.vuv and bad.vuv choose the outcome. Requests that get as far as printing go
 * to a test printer whose output lands in a file.
 */
#include "app/command_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "core/ui_text.h"
#include "tests/app/recording_host.h"
#include "tests/app/shell_registry_win32.h"
#include "tests/support/message_box_watcher_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_printer_win32.h"

namespace {

CCommandLine FromCommandLine(const std::wstring& line) {
  CCommandLine request;
  request.Parse(line);
  return request;
}

// The calls of a request from the command line, whose files the parser has
// made full paths against the current folder.
std::wstring WithFullPaths(std::wstring calls) {
  for (const std::wstring name : {L"ok.vuv", L"bad.vuv"}) {
    // A name is found together with the blank before it, and the replacement starts one character
    // later to keep that blank. The search goes on at the last character of the inserted path, so
    // a folder name that happens to contain the name is not replaced again.
    const std::wstring full = MakeFullPath(name);
    for (size_t at = calls.find(L" " + name); at != std::wstring::npos; at = calls.find(L" " + name, at + full.size()))
      calls.replace(at + 1, name.size(), full);
  }
  return calls;
}

// Each request on a program that has just started.
TEST(CommandLineRunner, RunsEachRequestOfAFreshStart) {
  // Print requests close the program even when the open fails. With no file, /p still asks the
  // host to open an empty name, which explains the blank in "open |close". A failed plain open
  // makes the answer false but leaves keepsRunning true.
  struct {
    const wchar_t* line;
    bool opensCourseWindow;
    bool answer;
    const wchar_t* calls;
    bool keepsRunning;
    size_t messages;
  } cases[] = {
      {L"z.exe", true, true, L"new", true, 0},
      {L"z.exe ok.vuv", true, true, L"open ok.vuv", true, 0},
      // The program ends at once on the false answer; no close is needed.
      {L"z.exe bad.vuv", true, false, L"open bad.vuv", true, 0},
      {L"z.exe /dde", true, true, L"", false, 0},
      {L"z.exe /p bad.vuv", true, false, L"open bad.vuv|close", false, 0},
      {L"z.exe /p", true, false, L"open |close", false, 0},
      // Opened, but what became active is no course window: nothing printed.
      {L"z.exe /p ok.vuv", false, false, L"open ok.vuv|close", false, 0},
      {L"z.exe /pt bad.vuv P D O", true, false, L"open bad.vuv|close", false, 0},
      {L"z.exe /unregister", true, false, L"close", false, 1},
      {L"z.exe -UNREGSERVER ok.vuv", true, false, L"close", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line);
    CRecordingHost host;
    // The host must know the full path, because that is what the command line parser passes on.
    // The DDE test lists the bare name instead, as DDE strings are taken unchanged.
    host.readablePaths = {MakeFullPath(L"ok.vuv")};
    host.opensCourseWindow = c.opensCourseWindow;
    CCommandLineRunner runner(host);
    CMessageBoxWatcher watcher;
    EXPECT_EQ(runner.RunCommandLineAction(FromCommandLine(c.line)), c.answer);
    EXPECT_EQ(host.TakeCalls(), WithFullPaths(c.calls));
    EXPECT_EQ(runner.KeepsRunning(), c.keepsRunning);
    ASSERT_EQ(watcher.Texts().size(), c.messages);
    for (const std::wstring& text : watcher.Texts()) EXPECT_EQ(text, GetUiText(2560));
  }
}

TEST(CommandLineRunner, InstallRegistersTheAssociationAndCloses) {
  CShellRegistryCleanup cleanup;
  CRecordingHost host;
  CCommandLineRunner runner(host);
  // The false answer is no sign of failure: the registry value read below shows that the
  // association was written. It goes with the close, as there is no window to carry on with.
  EXPECT_FALSE(runner.RunCommandLineAction(FromCommandLine(L"z.exe /i")));
  EXPECT_EQ(host.TakeCalls(), L"close");
  EXPECT_EQ(QueryRegistryValue(L"HKCR\\.vuv", L"(Default)"), L"REG_SZ Zandrel.Course.3");
}

// A program waiting for DDE closes after its first request only when that
// request was a print; once a course is open it keeps running.
TEST(CommandLineRunner, DdeRequestsCloseTheProgramOnlyBeforeAWindowWasLeft) {
  // Unused places are null and end the inner loop. An open that fails also counts as the first
  // request, so the print after it brings no close. A printto with three arguments is not
  // recognised and opens nothing, yet as the first request it still closes the program. The
  // forward call comes last in each case.
  struct {
    const wchar_t* commands[3];
    const wchar_t* calls[3];
    bool answers[3];
  } cases[] = {
      {{L"[print(\"ok.vuv\")]"}, {L"open ok.vuv|close|forward"}, {true}},
      {{L"[open(\"ok.vuv\")]", L"[print(\"ok.vuv\")]"}, {L"open ok.vuv|forward", L"open ok.vuv|forward"}, {true, true}},
      {{L"[print(\"bad.vuv\")]"}, {L"open bad.vuv|close|forward"}, {false}},
      {{L"[open(\"bad.vuv\")]", L"[print(\"ok.vuv\")]"},
       {L"open bad.vuv|forward", L"open ok.vuv|forward"},
       {false, true}},
      {{L"[open(\"ok.vuv\")]", L"[Open(\"ok.vuv\")]", L"[print(\"x\",\"y\")]"},
       {L"open ok.vuv|forward", L"forward", L"open x|forward"},
       {true, false, false}},
      {{L"[printto(\"ok.vuv\",\"P\",\"D\")]"}, {L"close|forward"}, {false}},
  };
  std::string why;
  // The cases that open ok.vuv for printing really print, so a printer has to be there and its
  // output has to go to a file. That file is not looked at here.
  ASSERT_TRUE(InstallTestPrinter(why)) << why;
  CTempFolder folder;
  ASSERT_TRUE(RouteTestPrinterTo(folder.File(L"job.ps")));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.commands[0]);
    CRecordingHost host;
    host.readablePaths = {L"ok.vuv"};
    CCommandLineRunner runner(host);
    CMessageBoxWatcher watcher;
    // Brings the runner into its waiting state. This makes no host calls, so the first TakeCalls
    // below holds those of the first command alone.
    ASSERT_TRUE(runner.RunCommandLineAction(FromCommandLine(L"z.exe /dde")));
    for (int k = 0; k < 3 && c.commands[k]; ++k) {
      EXPECT_EQ(runner.RunDdeCommand(c.commands[k]), c.answers[k]) << testing::Message() << c.commands[k];
      EXPECT_EQ(host.TakeCalls(), c.calls[k]) << testing::Message() << c.commands[k];
    }
  }
}

// Reads in binary so that line ends stay as written. A file that cannot be opened gives an empty
// string, which then counts as no pages.
std::string ReadFile(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The newline in the pattern restricts matches to the start of a line, and the colon keeps the
// total in "%%Pages: 1" from being counted as a page.
size_t CountPages(const std::string& postScript) {
  size_t count = 0;
  for (size_t at = postScript.find("\n%%Page: "); at != std::string::npos; at = postScript.find("\n%%Page: ", at + 1))
    ++count;
  return count;
}

// The request's printer, or the default one, gets one page of the course.
TEST(CommandLineRunner, PrintsTheOpenedCourse) {
  std::string why;
  ASSERT_TRUE(InstallTestPrinter(why)) << why;
  // The printer's name is put in quotes so that blanks in it cannot split it into several words.
  const std::wstring lines[] = {
      L"z.exe /p ok.vuv",
      std::wstring(L"z.exe /pt ok.vuv \"") + kTestPrinterName + L"\" WINSPOOL " + kTestPrinterPort,
  };
  for (const std::wstring& line : lines) {
    SCOPED_TRACE(testing::Message() << line);
    // A new folder for each request, so a page left by the first job cannot satisfy the count for
    // the second.
    CTempFolder folder;
    const std::wstring output = folder.File(L"job.ps");
    ASSERT_TRUE(RouteTestPrinterTo(output));
    CRecordingHost host;
    host.readablePaths = {MakeFullPath(L"ok.vuv")};
    CCommandLineRunner runner(host);
    EXPECT_TRUE(runner.RunCommandLineAction(FromCommandLine(line)));
    EXPECT_EQ(host.TakeCalls(), WithFullPaths(L"open ok.vuv|close"));
    EXPECT_EQ(CountPages(ReadFile(output)), 1u);
  }
}

}  // namespace

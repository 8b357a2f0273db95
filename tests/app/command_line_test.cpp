/*
 * Feeds command lines and DDE execute strings to CCommandLine and compares the mode, the file and
 * the three printer fields that come out. The tests are tables of inputs with literal results, and
 * ExpectRequest does the comparing for the parsing tests. Command lines and DDE strings have
 * parsers of their own with different rules, and the round-trip test joins them: what one request
 * writes as a DDE command, a second request must read back as the same fields.
 */
#include "app/command_line.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Fields a case leaves out stay empty and are compared too. A case such as {kModeInstall}
// therefore also demands that no file, printer, driver or port was picked up.
struct CParsed {
  CommandMode mode;
  std::wstring file = L"", printer = L"", driver = L"", port = L"";
};

// A command line's file is made a full path against the current folder;
// a DDE string's is taken as it is.
void ExpectRequest(const CCommandLine& request, const CParsed& want, const std::wstring& what,
                   bool fromCommandLine = false) {
  // Many cases run through the same five checks, so a failure must carry its input to be
  // traceable.
  SCOPED_TRACE(testing::Message() << "input: " << what);
  EXPECT_EQ(request.GetMode(), want.mode);
  // The expected name goes through MakeFullPath as well, so the tables can use relative names
  // whatever folder the tests run in. What a full path looks like is pinned by
  // FileBecomesAFullPath, with results written out.
  EXPECT_EQ(request.GetFiles(), fromCommandLine ? MakeFullPath(want.file) : want.file);
  EXPECT_EQ(request.GetPrinterName(), want.printer);
  EXPECT_EQ(request.GetDriver(), want.driver);
  EXPECT_EQ(request.GetPort(), want.port);
}

// Options may start with / or -, in any case, and may stand before or after the file. After /pt
// the words following the file fill printer, driver and port in that order, so "/pt a.vuv P" sets
// the printer to P and leaves the other two empty.
TEST(CommandLine, ParsesOptionsAndFiles) {
  struct {
    const wchar_t* line;
    CParsed want;
  } cases[] = {
      {L"zandrel.exe", {kModeNewCourse}},
      {L"\"C:\\Program Files\\zandrel.exe\"", {kModeNewCourse}},
      {L"zandrel.exe a.vuv", {kModeOpen, L"a.vuv"}},
      // An unquoted path with blanks is put back together with single blanks.
      {L"zandrel.exe C:\\My   Courses\\Open  ring.vuv", {kModeOpen, L"C:\\My Courses\\Open ring.vuv"}},
      {L"zandrel.exe \"C:\\My  Courses\\a.vuv\"", {kModeOpen, L"C:\\My  Courses\\a.vuv"}},
      // A quote without its partner runs to the end of the line.
      {L"zandrel.exe \"C:\\a b.vuv", {kModeOpen, L"C:\\a b.vuv"}},
      {L"zandrel.exe \"\" a.vuv \"\"", {kModeOpen, L"a.vuv"}},
      {L"zandrel.exe /p a.vuv", {kModePrint, L"a.vuv"}},
      {L"zandrel.exe -P a.vuv", {kModePrint, L"a.vuv"}},
      {L"zandrel.exe a.vuv /p", {kModePrint, L"a.vuv"}},
      {L"zandrel.exe /pt a.vuv Printer Driver Port", {kModePrintTo, L"a.vuv", L"Printer", L"Driver", L"Port"}},
      {L"zandrel.exe -PT a.vuv P D O", {kModePrintTo, L"a.vuv", L"P", L"D", L"O"}},
      {L"zandrel.exe /Pt a.vuv P", {kModePrintTo, L"a.vuv", L"P"}},
      {L"zandrel.exe /pT \"a b.vuv\" \"Office laser\" winspool Ne00:",
       {kModePrintTo, L"a b.vuv", L"Office laser", L"winspool", L"Ne00:"}},
      // Surplus print-to words are ignored.
      {L"zandrel.exe /pt a.vuv P D O extra more", {kModePrintTo, L"a.vuv", L"P", L"D", L"O"}},
      {L"zandrel.exe /dde", {kModeWaitForDde}},
      {L"zandrel.exe /DDE", {kModeWaitForDde}},
      {L"zandrel.exe -i", {kModeInstall}},
      {L"zandrel.exe /unregister", {kModeUnregister}},
      {L"zandrel.exe -UnRegServer", {kModeUnregister}},
      // Unknown options are as if absent.
      {L"zandrel.exe /x", {kModeNewCourse}},
      {L"zandrel.exe /pp a.vuv", {kModeOpen, L"a.vuv"}},
      {L"zandrel.exe - /", {kModeNewCourse}},
      // A later option wins.
      {L"zandrel.exe /p /dde", {kModeWaitForDde}},
      {L"zandrel.exe /dde /i", {kModeInstall}},
  };
  for (const auto& c : cases) {
    CCommandLine request;
    request.Parse(c.line);
    ExpectRequest(request, c.want, c.line, true);
  }
}

TEST(CommandLine, FileBecomesAFullPath) {
  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, folder), 0u);
  std::wstring here = folder;
  // The current folder ends in a backslash only at the root of a drive. Adding one without looking
  // would make the expected name C:\\a.vuv there.
  if (here.back() != L'\\') here += L'\\';
  // The test creates no folder called sub, so "sub\..\b.vuv" has to be shortened from its text
  // alone. Forward slashes must come out as backslashes, and a missing file stays empty instead of
  // becoming the current folder.
  struct {
    const wchar_t* line;
    std::wstring file;
  } cases[] = {
      {L"zandrel.exe a.vuv", here + L"a.vuv"},
      {L"zandrel.exe /p sub\\..\\b.vuv", here + L"b.vuv"},
      {L"zandrel.exe C:\\t\\..\\t\\a.vuv", L"C:\\t\\a.vuv"},
      {L"zandrel.exe C:/t/a.vuv", L"C:\\t\\a.vuv"},
      {L"zandrel.exe", L""},
  };
  for (const auto& c : cases) {
    CCommandLine request;
    request.Parse(c.line);
    EXPECT_EQ(request.GetFiles(), c.file) << testing::Message() << c.line;
  }
}

TEST(CommandLine, ParseStartsAfresh) {
  CCommandLine request;
  // This fills all the fields, and the second line supplies none of them, so anything the second
  // parse failed to clear would show.
  request.Parse(L"zandrel.exe /pt a.vuv P D O");
  request.Parse(L"zandrel.exe");
  ExpectRequest(request, {kModeNewCourse}, L"second parse");
}

// Tokens come without their leading / or -. Only the token's case is ignored: P matches the option
// p, but p does not match the option P, so callers must give options in lower case. A shared
// beginning is not enough, in either direction.
TEST(CommandLine, MatchOptionComparesWholeTokens) {
  struct {
    const wchar_t* token;
    const wchar_t* option;
    bool match;
  } cases[] = {
      {L"p", L"p", true},   {L"P", L"p", true},    {L"pt", L"p", false}, {L"p", L"pt", false},
      {L"pT", L"pt", true}, {L"", L"p", false},    {L"DdE", L"dde", true}, {L"q", L"p", false},
      {L"p", L"P", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchOption(c.token, c.option), c.match)
        << testing::Message() << c.token << " against " << c.option;
}

// An argument starts three characters after the closing quote of the one before, which normally
// skips quote, comma and quote. With a blank after each comma this lands on the opening quote of
// "b", so the second argument is empty. Three characters on from there the text up to the next
// quote is a comma and a blank, which become the third argument and, in the same way, the fourth.
TEST(CommandLine, ParsesDdeExecuteStrings) {
  struct {
    const wchar_t* command;
    CParsed want;
  } cases[] = {
      {L"[open(\"C:\\Courses\\a b.vuv\")]", {kModeOpen, L"C:\\Courses\\a b.vuv"}},
      {L"[print(\"a.vuv\")]", {kModePrint, L"a.vuv"}},
      {L"[printto(\"a.vuv\",\"Office\",\"winspool\",\"Ne00:\")]",
       {kModePrintTo, L"a.vuv", L"Office", L"winspool", L"Ne00:"}},
      // The characters between arguments are skipped whatever they are, and
      // nothing after the last closing quote is looked at.
      {L"[printto(\"a\";'b\";'c\";'d\"", {kModePrintTo, L"a", L"b", L"c", L"d"}},
      {L"[printto(\"a\", \"b\", \"c\", \"d\")]", {kModePrintTo, L"a", L"", L", ", L", "}},
      {L"[open(\"a.vuv\"", {kModeOpen, L"a.vuv"}},
      {L"[open(\"a.vuv\")][print(\"b.vuv\")]", {kModeOpen, L"a.vuv"}},
      {L"[open(\"\")]", {kModeOpen}},
      // Prefixes are compared with their case.
      {L"[Open(\"a.vuv\")]", {kModeUnrecognised}},
      {L"[PRINT(\"a.vuv\")]", {kModeUnrecognised}},
      {L"[printto(\"a.vuv\",\"P\",\"D\")]", {kModeUnrecognised}},
      {L"[open(\"a.vuv)]", {kModeUnrecognised}},
      {L"[open(a.vuv)]", {kModeUnrecognised}},
      {L"[open(", {kModeUnrecognised}},
      {L"", {kModeUnrecognised}},
      {L" [open(\"a.vuv\")]", {kModeUnrecognised}},
      // The closing quote at the very end leaves the position past the text.
      {L"[printto(\"a\"", {kModeUnrecognised}},
  };
  for (const auto& c : cases) {
    CCommandLine request;
    // Gives each field a value first. Cases that expect empty fields, the unrecognised ones
    // included, thus show that the DDE parser clears what was there.
    request.Parse(L"zandrel.exe /pt x y z w");
    request.ParseDdeCommand(c.command);
    ExpectRequest(request, c.want, c.command);
  }
}

TEST(CommandLine, DdeCommandRoundTrips) {
  // The files have full paths because the command carries the path the parser made, and the
  // results would otherwise depend on the current folder. Missing printer words are written as
  // empty quoted arguments, since a printto with fewer than four arguments is not recognised.
  struct {
    const wchar_t* line;
    const wchar_t* command;
  } cases[] = {
      {L"zandrel.exe C:\\My Courses\\a.vuv", L"[open(\"C:\\My Courses\\a.vuv\")]"},
      {L"zandrel.exe /p C:\\a.vuv", L"[print(\"C:\\a.vuv\")]"},
      {L"zandrel.exe /pt C:\\a.vuv P D O", L"[printto(\"C:\\a.vuv\",\"P\",\"D\",\"O\")]"},
      {L"zandrel.exe /pt C:\\a.vuv", L"[printto(\"C:\\a.vuv\",\"\",\"\",\"\")]"},
      {L"zandrel.exe", L""},
      {L"zandrel.exe /dde", L""},
      {L"zandrel.exe /i", L""},
      {L"zandrel.exe /unregister", L""},
      // A quote inside a field would end it early and shift the others.
      {L"zandrel.exe a\"),\"b", L""},
      {L"zandrel.exe /pt a.vuv P\",\"Q D O", L""},
  };
  for (const auto& c : cases) {
    CCommandLine request;
    request.Parse(c.line);
    const std::wstring command = request.GetDdeCommand();
    EXPECT_EQ(command, c.command) << testing::Message() << c.line;
    // An empty command means there is nothing to hand over. Parsing it would give
    // kModeUnrecognised, which is not the mode of the request.
    if (command.empty()) continue;
    // A separate object, so that the fields can only have come from the string.
    CCommandLine handed;
    handed.ParseDdeCommand(command);
    EXPECT_EQ(handed.GetMode(), request.GetMode());
    EXPECT_EQ(handed.GetFiles(), request.GetFiles());
    EXPECT_EQ(handed.GetPrinterName(), request.GetPrinterName());
    EXPECT_EQ(handed.GetDriver(), request.GetDriver());
    EXPECT_EQ(handed.GetPort(), request.GetPort());
  }
}

}  // namespace

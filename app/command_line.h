#pragma once
#include <cstdint>
#include <string>

// What the program was asked to do: by its own command line, by a second
// copy of itself, or by the shell through a DDE execute string.
enum CommandMode : int32_t {
  kModeUnrecognised = 0,  // a DDE string that was not understood
  kModeNewCourse = 1,     // nothing requested
  kModeOpen = 2,
  kModePrint = 3,
  kModePrintTo = 4,  // print on a printer named with the request
  kModeWaitForDde = 5,
  kModeUnregister = 6,
  kModeInstall = 7,
};

// One request: a mode, a course file and, for print-to, a printer.
class CCommandLine {
 public:
  // Fills the object from a whole process command line, whose first token
  // is the program's own path. The course file is made a full path at once,
  // against the folder current now: start-up changes that folder before it
  // opens the file, and a copy handing the file to another copy has a
  // folder of its own.
  void Parse(const std::wstring& commandLine);
  // Fills the object from a DDE execute string.
  void ParseDdeCommand(const std::wstring& command);
  // The request as a DDE execute string; empty for modes that have none,
  // and for a request whose text could not pass through one (a field
  // holding a double quote would end it early and shift the others).
  std::wstring GetDdeCommand() const;

  CommandMode GetMode() const { return mode; }
  std::wstring GetFiles() const { return file; }
  // Not GetPrinter: the system headers make that name a macro.
  std::wstring GetPrinterName() const { return printer; }
  std::wstring GetDriver() const { return driver; }
  std::wstring GetPort() const { return port; }

 private:
  CommandMode mode = kModeNewCourse;
  std::wstring file;
  std::wstring printer;
  std::wstring driver;
  std::wstring port;
};

// The path in its full form (GetFullPathNameW), resolved against the
// current folder; the path itself when it is empty or cannot be resolved.
std::wstring MakeFullPath(const std::wstring& path);

// True when the token is the option letter for letter, where a token letter
// may also be the capital of the option's small letter.
bool MatchOption(const std::wstring& token, const std::wstring& option);

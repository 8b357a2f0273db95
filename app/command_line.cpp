/*
 * Turns a process command line or a DDE execute string into one request, and a request back into a
 * DDE string. Both parsers reset the object first, so nothing of an earlier request survives.
 * Reading and writing DDE share one table of prefixes and argument counts, so a string built here
 * parses back to the same mode and fields.
 */
#include "app/command_line.h"

#include <windows.h>

#include <vector>

namespace {

struct CDdeCommandEntry {
  const wchar_t* prefix;
  CommandMode mode;
  int arguments;
};

// The prefixes end just inside the first argument's opening quote.
const CDdeCommandEntry kDdeCommands[] = {
    {L"[open(\"", kModeOpen, 1},
    {L"[print(\"", kModePrint, 1},
    {L"[printto(\"", kModePrintTo, 4},
};

// Null for modes without a DDE form, such as kModeInstall.
const CDdeCommandEntry* FindDdeEntry(CommandMode mode) {
  for (const CDdeCommandEntry& entry : kDdeCommands)
    if (entry.mode == mode) return &entry;
  return nullptr;
}

// Blanks separate tokens; a token that opens with a double quote runs to the
// next one (or to the end), and the quotes are dropped.
std::vector<std::wstring> SplitCommandLine(const std::wstring& text) {
  std::vector<std::wstring> tokens;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == L' ') {
      ++at;
      continue;
    }
    size_t end;
    // The text x "a b" /p gives the tokens x, a b and /p. A quote in the middle of an unquoted
    // token is an ordinary character.
    if (text[at] == L'"') {
      ++at;
      end = text.find(L'"', at);
      if (end == std::wstring::npos) end = text.size();
      tokens.push_back(text.substr(at, end - at));
      // Steps over the closing quote. Without one, at becomes size + 1, which still ends the loop.
      at = end + 1;
    } else {
      end = text.find(L' ', at);
      if (end == std::wstring::npos) end = text.size();
      tokens.push_back(text.substr(at, end - at));
      at = end;
    }
  }
  return tokens;
}

struct COptionEntry {
  const wchar_t* option;
  CommandMode mode;
};

// Compared in this order, so "pt" is tried before "p".
const COptionEntry kOptions[] = {
    {L"pt", kModePrintTo},          {L"p", kModePrint},         {L"unregister", kModeUnregister},
    {L"unregserver", kModeUnregister}, {L"dde", kModeWaitForDde}, {L"i", kModeInstall},
};

}  // namespace

bool MatchOption(const std::wstring& token, const std::wstring& option) {
  // Equal length is required, so "print" does not match the option "p".
  if (token.size() != option.size()) return false;
  for (size_t i = 0; i < token.size(); ++i) {
    const wchar_t want = option[i];
    const bool capital = want >= L'a' && want <= L'z' && token[i] == want - L'a' + L'A';
    if (token[i] != want && !capital) return false;
  }
  return true;
}

void CCommandLine::Parse(const std::wstring& commandLine) {
  *this = CCommandLine();
  const std::vector<std::wstring> tokens = SplitCommandLine(commandLine);
  int printToWords = 0;
  for (size_t k = 1; k < tokens.size(); ++k) {
    const std::wstring& token = tokens[k];
    if (token.empty()) continue;
    // The quotes are gone by now, so a quoted token can be a switch too. Unknown switches are
    // dropped, and the last known one sets the mode.
    if (token[0] == L'-' || token[0] == L'/') {
      const std::wstring name = token.substr(1);
      for (const COptionEntry& entry : kOptions) {
        if (MatchOption(name, entry.option)) {
          mode = entry.mode;
          break;
        }
      }
    } else if (file.empty()) {
      file = token;
    } else if (mode != kModePrintTo) {
      // An unquoted path with blanks arrives as several words.
      file += L' ';
      file += token;
    } else if (printToWords < 3) {
      // After /pt, the words a P D R become file a, printer P, driver D and port R; further words
      // are ignored. The switch has to come before the second word, which would otherwise be
      // joined to the file name.
      std::wstring* const fields[] = {&printer, &driver, &port};
      *fields[printToWords++] = token;
    }
  }
  // A file without a switch means open; a mode set by a switch stays.
  if (mode == kModeNewCourse && !file.empty()) mode = kModeOpen;
  file = MakeFullPath(file);
}

std::wstring MakeFullPath(const std::wstring& path) {
  if (path.empty()) return path;
  // With no buffer the call answers the size including the terminator; the second call answers the
  // length without it. A result not below size means the buffer was too small after all, so the
  // path is returned unchanged.
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
  if (written == 0 || written >= size) return path;
  full.resize(written);
  return full;
}

void CCommandLine::ParseDdeCommand(const std::wstring& command) {
  *this = CCommandLine();
  // Stays in force unless a prefix matches and each of its arguments has a closing quote.
  mode = kModeUnrecognised;
  for (const CDdeCommandEntry& entry : kDdeCommands) {
    const std::wstring prefix = entry.prefix;
    if (command.compare(0, prefix.size(), prefix) != 0) continue;
    std::wstring* const fields[] = {&file, &printer, &driver, &port};
    size_t at = prefix.size();
    for (int k = 0; k < entry.arguments; ++k) {
      // In [printto("a","b", the first argument starts at 10 and its quote is at 11, so the next
      // starts at 14. If at has passed the end, find answers npos, and the fields already filled
      // are thrown away.
      const size_t quote = command.find(L'"', at);
      if (quote == std::wstring::npos) {
        *this = CCommandLine();
        mode = kModeUnrecognised;
        return;
      }
      *fields[k] = command.substr(at, quote - at);
      // Over the closing quote, the comma and the next opening quote,
      // whatever they are.
      at = quote + 3;
    }
    mode = entry.mode;
    return;
  }
}

std::wstring CCommandLine::GetDdeCommand() const {
  const CDdeCommandEntry* entry = FindDdeEntry(mode);
  if (!entry) return std::wstring();
  const std::wstring* const fields[] = {&file, &printer, &driver, &port};
  std::wstring command = entry->prefix;
  for (int k = 0; k < entry->arguments; ++k) {
    if (fields[k]->find(L'"') != std::wstring::npos) return std::wstring();
    // Exactly the three characters ParseDdeCommand steps over between arguments.
    if (k > 0) command += L"\",\"";
    command += *fields[k];
  }
  command += L"\")]";
  return command;
}

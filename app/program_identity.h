#pragma once
#include <string>

// The product's display name: it names the frame window class, the
// single-instance mutex, the first DDE application name and the
// application of the shell's DDE commands.
inline std::wstring GetProductName() { return L"Zandrel 3"; }

// The executable's full path in its short (8.3) form, or its long form
// where the file system has no short names; computed once.
std::wstring GetShortExePath();

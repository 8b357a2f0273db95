#pragma once
#include <string>

// The file names of the Save As dialog, kept apart from the dialog so their
// rules can be checked directly.

// The name the dialog proposes: the course's path without its extension
// when it has a path, else the course's name. Only a dot after the last
// folder separator starts an extension, so a dotted folder stays whole.
std::wstring ProposeSaveName(const std::wstring& path, const std::wstring& name);

// The extension of a file name or path without its dot, empty when the last
// part has none.
std::wstring FileExtension(const std::wstring& path);

// The dialog's filter: course files, then GIF, BMP, EPS and equipment
// lists, each a description and a pattern, every piece ended by a zero.
std::wstring SaveFilter();

#pragma once
#include <string>

// The system clipboard as formatted text uses it: the private format 512
// (a 32-bit little-endian byte count, then the encoded text), Unicode text
// and ANSI text.
const unsigned kFmtTextClipboardFormat = 512;

// One of the three formats is on the clipboard.
bool ClipboardHasFmtText();

// Replaces the clipboard's contents with the three formats; nothing happens
// when the clipboard cannot be opened.
void PutFmtTextOnClipboard(const std::string& encoded, const std::wstring& plain);

// What a paste takes: the encoded text when the private format is there,
// else the Unicode text, else the ANSI text converted. False when the
// clipboard cannot be opened or holds none of them.
struct CFmtClipboardText {
  bool isEncoded = false;
  std::string encoded;
  std::wstring plain;
};
bool GetFmtTextFromClipboard(CFmtClipboardText& text);

#pragma once
#include <cstddef>
#include <string>

// Base64 of RFC 4648 with "=" padding. A non-zero width starts a new line
// with CR LF whenever a line already holds that many characters.
std::string Base64Encode(const void* bytes, size_t length, int width);
std::string Base64EncodeString(const std::string& bytes, int width);

// Takes the low 7 bits of every byte and skips whatever is then not an
// alphabet character (line breaks, blanks, padding, mail quoting); bits left
// over at the end are dropped.
std::string Base64Decode(const std::string& text);

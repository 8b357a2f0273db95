#pragma once
// Reading course text as it comes back from files, the clipboard and mail:
// logical lines and the items within them.
#include <cstddef>
#include <iosfwd>
#include <string>

// The next logical line: bytes masked to 7 bits, both ends trimmed of quote
// signs, blanks and tabs, empty lines skipped, and a line ending in '*'
// joined to the next. False when the input holds no further line.
bool ReadCourseTextLine(std::istream& in, std::string& line);

// The next item from pos on: items are separated by blanks and tabs, and an
// '=' ends the item it is in. False when nothing is left.
bool NextCourseTextItem(const std::string& line, size_t& pos, std::string& item);
// The same, giving the item as the characters from begin up to the new pos.
bool NextCourseTextItemAt(const std::string& line, size_t& pos, size_t& begin);

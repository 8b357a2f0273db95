#include "model/course_text_lines.h"

#include <istream>
#include <streambuf>

namespace {

bool IsTrimmed(char c) { return c == '>' || c == ' ' || c == '\t'; }

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Trims the physical line that starts at begin of the logical one, in place;
// true when the logical line is complete, false when the physical line was
// empty or asks to be continued.
bool EndPhysicalLine(std::string& line, size_t begin) {
  size_t first = begin;
  size_t end = line.size();
  while (first < end && IsTrimmed(line[first])) ++first;
  while (end > first && IsTrimmed(line[end - 1])) --end;
  // Mail programs that wrap long lines mark the break with a trailing '*'.
  const bool continued = first < end && line[end - 1] == '*';
  line.resize(continued ? end - 1 : end);
  line.erase(begin, first - begin);
  return first < end && !continued;
}

}  // namespace

bool ReadCourseTextLine(std::istream& in, std::string& line) {
  line.clear();
  using Traits = std::istream::traits_type;
  // Straight from the buffer into the line: a checked get per byte, or a
  // string of its own per physical line, costs more than the rest of the
  // reading.
  std::streambuf* buffer = in.good() ? in.rdbuf() : nullptr;
  size_t begin = 0;
  // Gathered in a small run first: a push per byte costs more than the rest.
  char run[256];
  size_t held = 0;
  Traits::int_type next;
  while (buffer != nullptr && (next = buffer->sbumpc()) != Traits::eof()) {
    // High bits are dropped, so 0x8A and 0x8D end lines too.
    const char c = char(next & 0x7F);
    if (c != '\r' && c != '\n') {
      run[held++] = c;
      if (held == sizeof run) {
        line.append(run, held);
        held = 0;
      }
      continue;
    }
    line.append(run, held);
    held = 0;
    if (EndPhysicalLine(line, begin)) return true;
    begin = line.size();
  }
  line.append(run, held);
  // As a get at the end leaves the stream.
  in.setstate(std::ios::eofbit | std::ios::failbit);
  EndPhysicalLine(line, begin);
  return !line.empty();
}

bool NextCourseTextItemAt(const std::string& line, size_t& pos, size_t& begin) {
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  if (pos >= line.size()) return false;
  begin = pos;
  while (pos < line.size() && !IsSeparator(line[pos])) {
    if (line[pos++] == '=') break;
  }
  return true;
}

bool NextCourseTextItem(const std::string& line, size_t& pos, std::string& item) {
  size_t begin = 0;
  if (!NextCourseTextItemAt(line, pos, begin)) return false;
  item.assign(line, begin, pos - begin);
  return true;
}

#include "model/course_text_lines.h"

#include <istream>
#include <streambuf>

namespace {

bool IsTrimmed(char c) { return c == '>' || c == ' ' || c == '\t'; }

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Adds one physical line to the logical one; true when the logical line is
// complete, false when the physical line was empty or asks to be continued.
bool AddPhysicalLine(const std::string& raw, std::string& line) {
  size_t begin = 0;
  size_t end = raw.size();
  while (begin < end && IsTrimmed(raw[begin])) ++begin;
  while (end > begin && IsTrimmed(raw[end - 1])) --end;
  if (begin == end) return false;
  // Mail programs that wrap long lines mark the break with a trailing '*'.
  if (raw[end - 1] == '*') {
    line.append(raw, begin, end - 1 - begin);
    return false;
  }
  line.append(raw, begin, end - begin);
  return true;
}

}  // namespace

bool ReadCourseTextLine(std::istream& in, std::string& line) {
  line.clear();
  std::string raw;
  using Traits = std::istream::traits_type;
  // Straight from the buffer: a checked get per byte costs more than the
  // rest of the line reading.
  std::streambuf* buffer = in.good() ? in.rdbuf() : nullptr;
  Traits::int_type next;
  while (buffer != nullptr && (next = buffer->sbumpc()) != Traits::eof()) {
    // High bits are dropped, so 0x8A and 0x8D end lines too.
    const char c = char(next & 0x7F);
    if (c != '\r' && c != '\n') {
      raw.push_back(c);
      continue;
    }
    if (AddPhysicalLine(raw, line)) return true;
    raw.clear();
  }
  // As a get at the end leaves the stream.
  in.setstate(std::ios::eofbit | std::ios::failbit);
  AddPhysicalLine(raw, line);
  return !line.empty();
}

bool NextCourseTextItem(const std::string& line, size_t& pos, std::string& item) {
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  if (pos >= line.size()) return false;
  const size_t begin = pos;
  while (pos < line.size() && !IsSeparator(line[pos])) {
    if (line[pos++] == '=') break;
  }
  item.assign(line, begin, pos - begin);
  return true;
}

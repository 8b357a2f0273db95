// Feeds arbitrary bytes to the course readers: as a course text file, read
// into a fresh course and merged into it, and as the serial byte string
// itself, so that the shape records are reached without the fuzzer having
// to get through Base64 and zlib. Whatever a read accepts must be writable
// and read back.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/message_sink_native.h"
#include "model/course.h"

namespace {

void ReadText(CCourse& course, const std::string& bytes, bool merge) {
  std::istringstream in(bytes);
  course.ReadCourseText(in, merge);
}

// A course the program wrote is always one it can read.
void CheckWrittenCourseReads(CCourse& course) {
  const std::string written = course.Serialize(false);
  CCourse copy(L"Copy", L"");
  if (!copy.Deserialize(written, false)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    CCourse course(L"Fuzz", L"");
    ReadText(course, bytes, false);
    ReadText(course, bytes, true);
    CheckWrittenCourseReads(course);
  }
  {
    CCourse course(L"Fuzz", L"");
    course.Deserialize(bytes, false);
    course.Deserialize(bytes, true);
    CheckWrittenCourseReads(course);
  }
  // Every failed read shows a message; the sink would keep them all.
  ResetMessageSink();
  return 0;
}

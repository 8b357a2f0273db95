// Feeds arbitrary bytes to the course readers: as a course text file, read
// into a fresh course and merged into it, and as the serial byte string
// itself, so that the shape records are reached without the fuzzer having
// to get through Base64 and zlib. Whatever a read accepts must be writable
// and read back; what a merge into it makes must be writable. (Reading the
// merged course back would read the same records once more, at twice the
// labels to place, which took a third of every input's time.)
// Once the first read has placed the coordinate labels, the coordinates
// are hidden: the read-back would place the very same labels again, and the
// merge each of them twice over beside its double, which took half to two
// thirds of every input's time while reaching nothing new in the readers.
// The stored points are written and read all the same. (Hidden on the
// member, not through the setter, which would also change the setting that
// later inputs' courses start from.)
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

void ReadSerial(CCourse& course, const std::string& bytes, bool merge) {
  course.Deserialize(bytes, merge);
}

// A course the program wrote is always one it can read.
void CheckWrittenCourseReads(CCourse& course) {
  const std::string written = course.Serialize(false);
  CCourse copy(L"Copy", L"");
  if (!copy.Deserialize(written, false)) std::abort();
}

// Reads the bytes into a fresh course, reads back what that read left,
// merges the bytes into it and writes what the merge made.
void ReadMergeWrite(void (*read)(CCourse&, const std::string&, bool), const std::string& bytes) {
  CCourse course(L"Fuzz", L"");
  read(course, bytes, false);
  course.ShowObsCoords = false;
  CheckWrittenCourseReads(course);
  read(course, bytes, true);
  (void)course.Serialize(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadMergeWrite(ReadText, bytes);
  ReadMergeWrite(ReadSerial, bytes);
  // Every failed read shows a message; the sink would keep them all.
  ResetMessageSink();
  return 0;
}

#include "model/course_text.h"

#include <istream>
#include <ostream>
#include <string_view>

#include "core/base64.h"
#include "core/compression.h"
#include "core/message_box.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/course_serial.h"
#include "model/course_text_lines.h"

namespace {

constexpr int kBodyLineWidth = 64;

// No word of it may look like the start of the body to the reader: no
// capital after a word's first character, and a '.' within the first 16
// characters of every word of 17 or more.
constexpr char kViewerAddress[] = "www.zandrel.example/viewer";

// An item with a capital after its first character, or a long one without
// a '.' near its start, cannot be a word of the header lines.
bool StartsBody(std::string_view item) {
  for (size_t i = 1; i < item.size(); ++i)
    if (item[i] >= 'A' && item[i] <= 'Z') return true;
  return item.size() >= 17 && item.find('.') >= 16;
}

}  // namespace

void CCourse::WriteCourseText(std::ostream& out, bool selectionOnly) {
  BeginEdit(0);
  std::string packed;
  CompressString(Serialize(selectionOnly), packed, true, std::string());
  out << " \r\n"
      << " \r\n"
      << "Begin Zandrel \r\n"
      << "Version " << kCourseFormatVersion << " \r\n"
      << "For a free viewer, go to " << kViewerAddress << " \r\n"
      << Base64EncodeString(packed, kBodyLineWidth) << " \r\n"
      << "End Zandrel \r\n"
      << " \r\n";
}

bool CCourse::ReadCourseText(std::istream& in, bool merge) {
  BeginEdit(0);
  // Afterwards only the merged shapes are selected.
  if (merge) RemoveShapesOutside(false);

  bool begun = false;
  bool armed = false;
  bool done = false;
  bool success = false;
  std::string line;
  std::string item;
  while (!done && ReadCourseTextLine(in, line)) {
    for (size_t pos = 0; !done && NextCourseTextItem(line, pos, item);) {
      if (item == "Begin") {
        begun = true;
        armed = false;
        continue;
      }
      if (!begun) continue;  // whatever precedes the course, such as a mail's text
      if (item == "Version" || item == "ZandrelVersion") {
        armed = true;
        continue;
      }
      if (item == "Dimensions") {
        // The older format reads on from its size line, whatever it meets.
        ReadCourseText2000(in, line.substr(pos - item.size()), merge);
        success = done = true;
        continue;
      }
      if (!armed) continue;
      if (item == "2000") {
        armed = false;  // the size line decides
        continue;
      }
      done = true;
      success = item == "Empty" || ReadCourseTextV3(in, line, merge);
    }
  }

  if (!begun) {
    ShowMessage(GetUiText(2568), MessageKind::Error);
  } else if (!success) {
    if (GetUiText(2006) == L"en") {
      ShowMessage(L"The course you attempted to open can only be opened with a more current "
                  L"version of Zandrel than this one.",
                  MessageKind::Error);
    } else {
      ShowMessage(GetUiText(2557), MessageKind::Error);
    }
  }
  return success;
}

bool CCourse::ReadCourseTextV3(std::istream& in, const std::string& line, bool merge) {
  std::string body;
  body.reserve(2048);
  bool started = false;
  std::string current = line;
  do {
    size_t pos = 0;
    size_t begin = 0;
    // Straight from the line into the body: the body is most of the file.
    while (NextCourseTextItemAt(current, pos, begin)) {
      const std::string_view item(current.data() + begin, pos - begin);
      if (!started) {
        // Left over from a version line joined to its neighbours.
        if (item == "ZandrelVersion" || item == "3For" || !StartsBody(item)) continue;
        started = true;
      }
      if (item == "End") {
        std::string bytes;
        if (!UncompressString(Base64Decode(body), bytes, std::string())) return false;
        return Deserialize(bytes, merge);
      }
      body.append(item);
    }
  } while (ReadCourseTextLine(in, current));
  return false;
}

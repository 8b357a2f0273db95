/*
 * Writes a course as text, picture, PostScript or equipment list, or puts it on the clipboard as a
 * bitmap. Text formats are built whole in memory and written in one call; pictures are drawn into
 * a DIB, then saved or copied.
 */
#include "app/course_export.h"

#include <sstream>
#include <vector>

#include "app/course_window.h"
#include "core/clipboard_win32.h"
#include "core/color_palette.h"
#include "core/dib_graphics.h"
#include "core/eps_graphics.h"
#include "core/files.h"
#include "model/course.h"

namespace {
constexpr int32_t kEpsHatchUnit = 20;
}  // namespace

bool WriteCourseFile(CCourse& course, const std::wstring& path) {
  std::ostringstream text;
  course.WriteCourseText(text, false);
  const std::string bytes = text.str();
  return WriteWholeFile(path, bytes.data(), bytes.size());
}

bool WriteCoursePicture(CCourse& course, const std::wstring& path, CPoint pixels, bool gif) {
  CDIBGraphics picture(pixels.x, pixels.y, GetPalette());
  DrawCourseFitted(picture, course, false);
  return gif ? picture.SaveGif(path) : picture.SaveBmp(path);
}

bool WriteCoursePostScript(CCourse& course, const std::wstring& path, int32_t unitsPerInch) {
  const CRect extent = course.GetCourseExtent(true, true);
  std::string text;
  {
    // The graphics object writes into text, so the inner block ends it before text is read.
    CEPSGraphics graphics(text, extent.left, extent.top, extent.right, extent.bottom, unitsPerInch, kEpsHatchUnit);
    course.Draw(graphics, false, false, true);
    graphics.WriteTrailer();
  }
  return WriteWholeFile(path, text.data(), text.size());
}

bool WriteEquipmentListFile(CCourse& course, const std::wstring& path) {
  std::wostringstream list;
  // The byte-order mark goes through the loop below like any other unit and comes out as FF FE.
  list << L'\xFEFF';
  course.WriteEquipmentList(list, false);
  const std::wstring text = list.str();
  // Little-endian whatever the machine.
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (wchar_t unit : text) {
    // Low byte first: the letter A, 0x0041, becomes 41 00.
    bytes.push_back(uint8_t(unit & 0xFF));
    bytes.push_back(uint8_t((unit >> 8) & 0xFF));
  }
  return WriteWholeFile(path, bytes.data(), bytes.size());
}

void PutCourseBitmapOnClipboard(HWND owner, CCourse& course, CPoint pixels, bool selectionOnly) {
  // The picture is drawn before the clipboard is opened, so other programs are locked out only for
  // the copy.
  CDIBGraphics picture(pixels.x, pixels.y, GetPalette());
  DrawCourseFitted(picture, course, selectionOnly);
  const COpenClipboard clipboard(owner);
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();
  picture.CopyToClipboard();
}

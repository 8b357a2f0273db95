#pragma once
#include <windows.h>

#include <string>

#include "core/geometry.h"

class CCourse;

// What Save As and Copy as bitmap write once the user has chosen the name
// and the size. Each answers whether every byte reached its place; a file
// that fails keeps its previous contents.

// The course text of the whole course.
bool WriteCourseFile(CCourse& course, const std::wstring& path);
// The whole course fitted into a picture of that many pixels, as GIF or BMP.
bool WriteCoursePicture(CCourse& course, const std::wstring& path, CPoint pixels, bool gif);
// The whole course as Encapsulated PostScript at that scale.
bool WriteCoursePostScript(CCourse& course, const std::wstring& path, int32_t unitsPerInch);
// The equipment list as UTF-16 little-endian text with its byte-order mark.
bool WriteEquipmentListFile(CCourse& course, const std::wstring& path);
// The course (or its selection) fitted into a picture of that many pixels,
// on the clipboard as CF_DIB; nothing when the clipboard cannot be opened.
void PutCourseBitmapOnClipboard(HWND owner, CCourse& course, CPoint pixels, bool selectionOnly);

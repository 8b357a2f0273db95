// Saving the course to its file and the Save As dialog, which also exports
// pictures and the equipment list by the extension chosen.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "app/course_export.h"
#include "app/course_window.h"
#include "app/recent_files.h"
#include "app/save_file_names.h"
#include "core/message_box.h"
#include "core/text_buffers.h"
#include "dialogs/picture_size_dlg.h"
#include "model/course.h"

namespace {
constexpr size_t kFileBufferSize = 1024;
constexpr int32_t kUnitsPerPixel = 16;
// Against 16 units per pixel this makes 1536 / 16 = 96 pixels per inch.
constexpr int32_t kUnitsPerInch = 1536;

// The answers of SaveCourseAs. Only kSavedCourse means that the course now belongs to the chosen
// file; after kExported it keeps its path and its unsaved changes. With kFailed the user has
// already seen the message.
enum SaveAsAnswer : int32_t { kSavedCourse = 0, kExported = 1, kCancelled = 2, kFailed = 3 };

void ReportWriteFailure(const std::wstring& path) {
  ShowMessage(FormatUiText1(2570, path), MessageKind::Error);
}

// GIF or BMP at the size the user picks; false answers cancelled.
bool ExportPicture(CCourse& course, const std::wstring& path, bool gif, bool& written) {
  const CRect extent = course.GetCourseExtent(true, true);
  CBitmapDlg dialog(gif ? L"FileGIF" : L"FileBMP", extent.right - extent.left, extent.bottom - extent.top,
                    kUnitsPerPixel, true);
  if (dialog.DoModal() != 1) return false;
  written = WriteCoursePicture(course, path, dialog.GetPixelSize(), gif);
  return true;
}

// Gives two answers, as ExportPicture does: the return value tells whether the dialog was
// confirmed, and written, set only in that case, whether the file came out.
bool ExportPostScript(CCourse& course, const std::wstring& path, bool& written) {
  const CRect extent = course.GetCourseExtent(true, true);
  CVectorImageDlg dialog(L"FileEPS", extent.right - extent.left, extent.bottom - extent.top, kUnitsPerInch,
                         course.Metric, true);
  if (dialog.DoModal() != 1) return false;
  // The zoom becomes course units per inch: 100 percent gives 1536, and 200 percent gives 768,
  // which doubles the picture.
  written = WriteCoursePostScript(course, path, ScaleForZoomPercent(dialog.zoom));
  return true;
}
}  // namespace

// Reports its own failure, so a caller only has to stop on false.
bool CCourseWindow::SaveCourseFile() {
  const std::wstring path = m_course->GetFilePath();
  if (WriteCourseFile(*m_course, path)) return true;
  ReportWriteFailure(path);
  return false;
}

void CCourseWindow::OnSave(CLS::Id id) {
  if (m_course->GetFilePath().empty()) {
    OnSaveAs(id);
    return;
  }
  if (!SaveCourseFile()) return;
  // Reached only after a successful write; a failed save leaves the course marked as modified.
  m_course->ResetChangeCount(false);
  UpdateTitle();
}

void CCourseWindow::OnSaveAs(CLS::Id) {
  Activate();
  if (SaveCourseAs() != kSavedCourse) return;
  // SaveAsCourseFile has set the new path by now, so it is the new file that enters the list.
  CRecentFiles::Get().Add(m_course->GetFilePath());
  m_course->ResetChangeCount(false);
  UpdateTitle();
}

int32_t CCourseWindow::SaveCourseAs() {
  const std::wstring proposed = ProposeSaveName(m_course->GetFilePath(), m_course->GetName());
  std::vector<wchar_t> file(kFileBufferSize, L'\0');
  std::vector<wchar_t> fileTitle(kFileBufferSize, L'\0');
  // Copies at most 1023 characters into the zeroed buffer, so a terminating zero always remains
  // for the dialog.
  proposed.copy(file.data(), kFileBufferSize - 1);
  const std::wstring filter = SaveFilter();

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetHandle();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = DWORD(kFileBufferSize);
  dialog.lpstrFileTitle = fileTitle.data();
  dialog.nMaxFileTitle = DWORD(kFileBufferSize);
  // A course without a file starts in the current folder.
  dialog.lpstrInitialDir = m_course->GetFilePath().empty() ? L"." : nullptr;
  dialog.lpstrDefExt = L"vuv";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (!GetSaveFileNameW(&dialog)) {
    // The dialog call fails both on Cancel and on an error; an extended error of 0 means that the
    // user cancelled, which needs no message.
    if (CommDlgExtendedError() == 0) return kCancelled;
    ReportWriteFailure(proposed);
    return kFailed;
  }
  std::wstring path = file.data();
  std::wstring fileName = fileTitle.data();
  // Should the dialog leave the name without folder empty, the path has it.
  if (fileName.empty()) fileName = path.substr(path.find_last_of(L"\\/") + 1);
  const std::wstring extension = FileExtension(fileName);

  bool written = false;
  if (EqualNoCase(extension, L"gif") || EqualNoCase(extension, L"bmp")) {
    if (!ExportPicture(*m_course, path, EqualNoCase(extension, L"gif"), written)) return kCancelled;
  } else if (EqualNoCase(extension, L"eps")) {
    if (!ExportPostScript(*m_course, path, written)) return kCancelled;
  } else if (EqualNoCase(extension, L"txt")) {
    written = WriteEquipmentListFile(*m_course, path);
  } else {
    // Any other extension is kept and the course's own added behind it: "jump.abc" becomes
    // "jump.abc.vuv". Path and file name both get it, since they are stored together as the
    // course's path and name.
    if (!EqualNoCase(extension, L"vuv")) {
      path += L".vuv";
      fileName += L".vuv";
    }
    // Returned at once, as SaveAsCourseFile reports its own failure and does not use written.
    return SaveAsCourseFile(path, fileName);
  }
  if (written) return kExported;
  ReportWriteFailure(path);
  return kFailed;
}

// Writes the course to path and deals with other windows that show the same file, compared without
// case. Modified ones are closed before the write, and a refusal there ends the save; unmodified
// ones are closed only after the write has succeeded, so a failed write leaves them open.
int32_t CCourseWindow::SaveAsCourseFile(const std::wstring& path, const std::wstring& fileName) {
  std::vector<CCourseWindow*> showingPath;
  for (CCourseWindow* other : GetOtherCourseWindows())
    if (EqualNoCase(other->GetCourse().GetFilePath(), path)) showingPath.push_back(other);
  // A window with unsaved changes asks before anything is written, so that
  // Cancel there still keeps everything as it was.
  std::vector<CCourseWindow*> unchanged;
  for (CCourseWindow* other : showingPath) {
    if (!other->GetCourse().IsModified())
      unchanged.push_back(other);
    else if (!other->Close())
      return kCancelled;
  }
  if (!WriteCourseFile(*m_course, path)) {
    ReportWriteFailure(path);
    return kFailed;
  }
  // Only after the write, so that on failure the course still belongs to its old file.
  m_course->SetNameAndPath(fileName, path);
  // Their file now holds this course.
  for (CCourseWindow* other : unchanged) other->Close();
  return kSavedCourse;
}

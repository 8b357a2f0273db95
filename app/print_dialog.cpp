#include "app/print_dialog.h"

#include "app/course_print_dlg.h"
#include "app/menu_builder.h"
#include "app/printer_job.h"

int32_t RunPrintDialog(CPageList& pages, HGLOBAL& deviceNames, HGLOBAL& deviceMode) {
  CCoursePrintDlg dialog(pages, deviceNames, deviceMode);
  const int32_t copies = dialog.Run();
  // The dialog may have freed or reallocated the handles it was given, so
  // nothing is freed here: what it handed back is the printer from now on.
  deviceNames = dialog.GetDeviceNames();
  deviceMode = dialog.GetDeviceMode();
  dialog.ReleasePreview();
  return copies;
}

void PrintCourseWindow(CCourse& course) {
  CPageList pages{&course};
  const int32_t copies = RunPrintDialog(pages, ProgramDevNames(), ProgramDevMode());
  if (copies <= 0 || pages.empty()) return;
  CPrinterJob job;
  job.InitFromHandles(ProgramDevNames(), ProgramDevMode());
  PrintCourses(pages, job, copies);
  job.Release();
}

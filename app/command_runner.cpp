/*
 * Carries out one request at a time through the host and decides whether the program closes
 * afterwards. A DDE string is parsed and then takes the same path as the command line. New and
 * open requests set m_keepRunning, which is never cleared, so later print requests leave the frame
 * open.
 */
#include "app/command_runner.h"

#include "app/command_line.h"
#include "app/file_association.h"
#include "app/page_layout.h"
#include "app/printer_job.h"
#include "core/message_box.h"
#include "core/ui_text.h"

namespace {

constexpr CLS::Id kNotUnderstoodText = 2560;

}  // namespace

bool CCommandLineRunner::PrintCourseFile(const CCommandLine& request) {
  // The file must be opened first, because the course to print is then taken from the active
  // window.
  if (!m_host.OpenCourseFile(request.GetFiles())) return false;
  CCourse* course = m_host.ActiveCourse();
  if (!course) return false;
  const CPageList pages{course};
  CPrinterJob job;
  // A named printer comes from outside the program; the job opens it only
  // when it is installed.
  if (request.GetMode() == kModePrintTo)
    job.InitNamed(request.GetDriver(), request.GetPrinterName(), request.GetPort());
  else
    job.InitDefault();
  PrintCourses(pages, job, 1);
  job.Release();
  return true;
}

bool CCommandLineRunner::RunCommandLineAction(const CCommandLine& request) {
  bool answer = false;
  switch (request.GetMode()) {
    case kModeNewCourse:
      m_keepRunning = true;
      m_host.NewCourse();
      return true;
    case kModeOpen:
      m_keepRunning = true;
      return m_host.OpenCourseFile(request.GetFiles());
    // Leaves m_keepRunning unset, so a print request that arrives next over DDE closes the frame
    // when it is done.
    case kModeWaitForDde:
      return true;
    case kModePrint:
    case kModePrintTo:
      answer = PrintCourseFile(request);
      break;
    case kModeInstall:
      RegisterFileAssociation();
      break;
    default:
      ShowMessage(GetUiText(kNotUnderstoodText), MessageKind::Error);
      break;
  }
  if (!m_keepRunning) m_host.CloseFrame();
  return answer;
}

bool CCommandLineRunner::RunDdeCommand(const std::wstring& command) {
  CCommandLine request;
  request.ParseDdeCommand(command);
  const bool answer = RunCommandLineAction(request);
  // Done after failed requests too.
  m_host.BringFrameForward();
  return answer;
}

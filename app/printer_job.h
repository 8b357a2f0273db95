#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class CDCGraphics;
class CGraphics;

// One print, or one preview rendering: the printer's device context, the
// sheet measured in a resolution of the job's own (the larger of the
// printer's horizontal and vertical dots per inch), and the document and
// page in progress. Without a printer it describes a US Letter sheet at
// 300 dots per inch, so a layout can still be computed.
class CPrinterJob {
 public:
  CPrinterJob();
  ~CPrinterJob();
  CPrinterJob(const CPrinterJob&) = delete;
  CPrinterJob& operator=(const CPrinterJob&) = delete;

  void InitDefault();
  // The default printer through the common print dialog, shown to no one.
  // Tells the user when there is none; false then.
  bool OpenDefaultPrinterDC();
  // A printer named from outside the program (command line, DDE). Only the
  // device name is used to open it: it must name an installed printer, and
  // the driver text is never handed to CreateDC, which would load it as a
  // library.
  void InitNamed(const std::wstring& driver, const std::wstring& device, const std::wstring& port);
  // The printer the print dialog chose; either handle may be null.
  void InitFromHandles(HGLOBAL deviceNames, HGLOBAL deviceMode);
  void ComputePageMetrics();

  bool StartDocument(const std::wstring& jobName);
  // The surface of the new page, owned by the job until EndPage; null when
  // no page could be started.
  CGraphics* StartPage();
  void EndPage();
  void EndDocument();
  void Release();

  bool HasPrinter() const { return m_dc != nullptr; }

  int32_t resolution;
  int32_t physicalWidth;
  int32_t physicalHeight;
  int32_t printableWidth;
  int32_t printableHeight;
  int32_t printableOffsetX;
  int32_t printableOffsetY;
  bool printToFile = false;

 private:
  void SetLetterMetrics();
  void CreateNamedDC(const std::wstring& device, const DEVMODEW* mode);

  HDC m_dc = nullptr;
  std::unique_ptr<CDCGraphics> m_pageGraphics;
  bool m_documentStarted = false;
  int32_t m_windowExtentX;
  int32_t m_windowExtentY;
  int32_t m_viewportExtentX;
  int32_t m_viewportExtentY;
};

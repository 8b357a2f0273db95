/*
 * Holds a printer's device context and describes its sheet in square units, whatever the printer's
 * two resolutions are. An Init method opens the context and then calls ComputePageMetrics; after
 * that the order is StartDocument, StartPage and EndPage for a page, EndDocument and Release. The
 * methods share m_dc: while it is null the sheet is the built-in Letter one and StartDocument
 * returns false.
 */
#include "app/printer_job.h"

#include <commdlg.h>
#include <winspool.h>

#include "core/dc_graphics.h"
#include "core/message_box.h"
#include "core/ui_text.h"

namespace {

constexpr int32_t kLetterDpi = 300;
// Serves both ways: a printer port with this name sets printToFile, and StartDocument passes it as
// the output, for which Windows asks the user for a file name.
constexpr wchar_t kFilePort[] = L"FILE:";

void ReportUnusablePrinter(const std::wstring& device, DWORD error) {
  ShowMessage(FormatUiText2(2579, device, std::to_wstring(error)), MessageKind::Error);
}

// Locked for as long as the object lives.
class CGlobalLock {
 public:
  // A null handle is accepted and makes Get return null. The memory is only locked here, not
  // freed.
  explicit CGlobalLock(HGLOBAL memory)
      : m_memory(memory), m_data(memory ? GlobalLock(memory) : nullptr) {}
  ~CGlobalLock() {
    if (m_data) GlobalUnlock(m_memory);
  }
  CGlobalLock(const CGlobalLock&) = delete;
  CGlobalLock& operator=(const CGlobalLock&) = delete;

  template <typename T>
  T* Get() const {
    return static_cast<T*>(m_data);
  }

 private:
  HGLOBAL m_memory;
  void* m_data;
};

}  // namespace

CPrinterJob::CPrinterJob() { SetLetterMetrics(); }

CPrinterJob::~CPrinterJob() { Release(); }

// 8.5 x 11 inches at 300 dots per inch give 2550 x 3300, all of it printable.
void CPrinterJob::SetLetterMetrics() {
  resolution = kLetterDpi;
  physicalWidth = printableWidth = 2550;
  physicalHeight = printableHeight = 3300;
  printableOffsetX = printableOffsetY = 0;
  m_windowExtentX = m_windowExtentY = kLetterDpi;
  m_viewportExtentX = m_viewportExtentY = kLetterDpi;
}

void CPrinterJob::InitDefault() {
  printToFile = false;
  OpenDefaultPrinterDC();
  ComputePageMetrics();
}

bool CPrinterJob::OpenDefaultPrinterDC() {
  PRINTDLGW dialog = {};
  dialog.lStructSize = sizeof dialog;
  // PD_RETURNDEFAULT requires both handles to be null on entry, which the zeroed structure
  // ensures. The handles that come back belong to the caller, so they are freed below and only the
  // context is kept.
  dialog.Flags = PD_RETURNDC | PD_RETURNDEFAULT;
  const BOOL chosen = PrintDlgW(&dialog);
  // The dialog's own error says more than the thread's when it failed.
  const DWORD error = chosen ? GetLastError() : CommDlgExtendedError();
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  if (!dialog.hDC) {
    ShowMessage(FormatUiText1(2580, std::to_wstring(error ? error : GetLastError())),
                MessageKind::Error);
    return false;
  }
  // The old context goes only once a new one exists, so a failure leaves the job's printer as it
  // was.
  if (m_dc) DeleteDC(m_dc);
  m_dc = dialog.hDC;
  return true;
}

// Leaves m_dc unchanged on failure. The callers release it first, so they can tell failure by a
// null m_dc and fall back to the default printer. A null mode selects the driver's default
// settings.
void CPrinterJob::CreateNamedDC(const std::wstring& device, const DEVMODEW* mode) {
  // A name that no installed printer answers to is refused before any driver
  // is touched.
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(device.c_str()), &printer, nullptr)) {
    ReportUnusablePrinter(device, GetLastError());
    return;
  }
  ClosePrinter(printer);
  HDC dc = CreateDCW(L"WINSPOOL", device.c_str(), nullptr, mode);
  if (!dc) {
    ReportUnusablePrinter(device, GetLastError());
    return;
  }
  if (m_dc) DeleteDC(m_dc);
  m_dc = dc;
}

void CPrinterJob::InitNamed(const std::wstring&, const std::wstring& device,
                            const std::wstring& port) {
  Release();
  CreateNamedDC(device, nullptr);
  // The port belongs to the named printer, not to the default one.
  printToFile = m_dc && port == kFilePort;
  if (!m_dc) OpenDefaultPrinterDC();
  ComputePageMetrics();
}

void CPrinterJob::InitFromHandles(HGLOBAL deviceNames, HGLOBAL deviceMode) {
  Release();
  printToFile = false;
  if (deviceNames) {
    CGlobalLock names(deviceNames);
    CGlobalLock mode(deviceMode);
    if (const DEVNAMES* dn = names.Get<DEVNAMES>()) {
      // The offsets in DEVNAMES count characters from the start of the structure, not bytes, hence
      // the wchar_t base.
      const wchar_t* base = names.Get<wchar_t>();
      const std::wstring device = base + dn->wDeviceOffset;
      CreateNamedDC(device, mode.Get<DEVMODEW>());
      printToFile = m_dc && std::wstring(base + dn->wOutputOffset) == kFilePort;
    }
  }
  if (!m_dc) {
    OpenDefaultPrinterDC();
    printToFile = false;
  }
  ComputePageMetrics();
}

// Also drops the page surface and the document flag, so it must not run while a document is being
// printed.
void CPrinterJob::ComputePageMetrics() {
  m_pageGraphics.reset();
  m_documentStarted = false;
  const int32_t x = m_dc ? GetDeviceCaps(m_dc, LOGPIXELSX) : 0;
  const int32_t y = m_dc ? GetDeviceCaps(m_dc, LOGPIXELSY) : 0;
  // Without a usable resolution the divisions below would fail, so such a context is dropped and
  // the job carries on as if it had no printer.
  if (x <= 0 || y <= 0) {
    if (m_dc) DeleteDC(m_dc);
    m_dc = nullptr;
    SetLetterMetrics();
    return;
  }
  // The coarser axis is scaled up. At 600 x 300 dots per inch d is 600, and a sheet 3300 dots high
  // becomes 3300 * 600 / 300 = 6600 units.
  const int32_t d = x > y ? x : y;
  resolution = d;
  m_windowExtentX = m_windowExtentY = d;
  m_viewportExtentX = x;
  m_viewportExtentY = y;
  // Truncating, as the sheet is measured in whole units of the job.
  const auto scaled = [this, d](int index, int32_t dpi) {
    return static_cast<int32_t>(int64_t{GetDeviceCaps(m_dc, index)} * d / dpi);
  };
  physicalWidth = scaled(PHYSICALWIDTH, x);
  physicalHeight = scaled(PHYSICALHEIGHT, y);
  printableWidth = scaled(HORZRES, x);
  printableHeight = scaled(VERTRES, y);
  printableOffsetX = scaled(PHYSICALOFFSETX, x);
  printableOffsetY = scaled(PHYSICALOFFSETY, y);
}

bool CPrinterJob::StartDocument(const std::wstring& jobName) {
  if (!m_dc) return false;
  DOCINFOW info = {};
  info.cbSize = sizeof info;
  info.lpszDocName = jobName.c_str();
  if (printToFile) info.lpszOutput = kFilePort;
  m_documentStarted = StartDocW(m_dc, &info) > 0;
  return m_documentStarted;
}

CGraphics* CPrinterJob::StartPage() {
  if (!m_dc || ::StartPage(m_dc) <= 0) return nullptr;
  // Logical units of 1/resolution inch with the origin at the sheet's corner.
  SetMapMode(m_dc, MM_ANISOTROPIC);
  SetViewportOrgEx(m_dc, 0, 0, nullptr);
  SetWindowOrgEx(m_dc, printableOffsetX, printableOffsetY, nullptr);
  SetViewportExtEx(m_dc, m_viewportExtentX, m_viewportExtentY, nullptr);
  SetWindowExtEx(m_dc, m_windowExtentX, m_windowExtentY, nullptr);
  m_pageGraphics = std::make_unique<CDCGraphics>(m_dc, false);
  // With the bounds equal to the sheet in job units, the page layout's scaling onto the device
  // changes nothing when printing.
  m_pageGraphics->SetDeviceBounds(CRect(0, 0, physicalWidth, physicalHeight));
  return m_pageGraphics.get();
}

void CPrinterJob::EndPage() {
  // The surface draws on m_dc, so it goes before the page is closed.
  m_pageGraphics.reset();
  if (m_dc) ::EndPage(m_dc);
}

void CPrinterJob::EndDocument() {
  // Closes a page left open. The flag keeps EndDoc from running for a document that did not start
  // or has already ended.
  if (m_pageGraphics) EndPage();
  if (m_dc && m_documentStarted) EndDoc(m_dc);
  m_documentStarted = false;
}

// Can be called repeatedly. The sheet measurements keep their last values.
void CPrinterJob::Release() {
  m_pageGraphics.reset();
  if (m_dc) DeleteDC(m_dc);
  m_dc = nullptr;
}

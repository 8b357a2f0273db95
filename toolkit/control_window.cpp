/*
 * Hosts controls in a window and runs modal dialogs from a template built in memory. A child's id
 * is its index in the control table, so command and notify messages reach their control without a
 * search. DoModal opens the window, DialogBoxProc passes WM_INITDIALOG to OnInitDialog, and there
 * the layout is measured, placed and created. Closing ends the modal loop and DoModal returns the
 * stored result. The control objects outlive the window: they release their handles on WM_DESTROY,
 * and the next opening fills the table afresh.
 */
#include "toolkit/control_window.h"

#include <algorithm>

#include "core/ui_text.h"
#include "core/web_access.h"
#include "toolkit/gui_metrics.h"

// The empty places at the front make kFirstId the first id handed out; the forwarding methods skip
// them as null.
CControlWindow::CControlWindow(bool resizable) : m_resizable(resizable), m_controls(kFirstId, nullptr) {}

HWND CControlWindow::CreateChild(const wchar_t* className, DWORD style, const CRect& rect, CControl* control,
                                 const std::wstring& text, DWORD exStyle) {
  // Taken before the push, so that it is the index the control is about to get.
  const size_t id = m_controls.size();
  // Entered before the window exists, so that a message the child sends during its creation
  // already finds its control.
  m_controls.push_back(control);
  const HWND child = CreateWindowExW(exStyle, className, text.c_str(), style, rect.left, rect.top,
                                     rect.right - rect.left, rect.bottom - rect.top, m_window,
                                     reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), control);
  // A window made with CreateWindowExW starts with the system font; the template's font reaches
  // only the template's own items.
  if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetGuiMetrics().GetDialogFont()), FALSE);
  return child;
}

void CControlWindow::ForwardCommand(int32_t code, int32_t id, HWND child) {
  // Ids can also come from elsewhere, so those outside the table or in an empty place are dropped.
  // The sign is tested before the cast, which would turn a negative id into a huge one.
  if (id < 0 || size_t(id) >= m_controls.size() || !m_controls[size_t(id)]) return;
  m_controls[size_t(id)]->OnCommand(code, child);
}

void CControlWindow::ForwardNotify(const NMHDR& header) {
  const UINT_PTR id = header.idFrom;
  if (id >= m_controls.size() || !m_controls[id]) return;
  m_controls[id]->OnNotify(header);
}

void CControlWindow::ResetControls() {
  // Only the pointers are dropped, the controls themselves stay. Ids start again at kFirstId each
  // time the dialog opens.
  m_controls.assign(kFirstId, nullptr);
  m_mnemonics.Clear();
}

void CControlWindow::ReleaseControls() {
  // A spinner holds two ids; releasing it twice does no harm.
  for (CControl* control : m_controls)
    if (control) control->ReleaseWindow();
}

namespace {
CEventListener<const std::wstring&>& HelpListener() {
  // Built on first use, so it does not depend on the order in which static objects are
  // initialised; all dialogs share it.
  static CEventListener<const std::wstring&> listener;
  return listener;
}
}  // namespace

void SetHelpListener(CEventListener<const std::wstring&> listener) { HelpListener() = listener; }

CDialogTemplate::CDialogTemplate(const std::wstring& title, bool caption, bool systemModal, int16_t x, int16_t y,
                                 int16_t cx, int16_t cy) {
  m_words.reserve(512);
  // Version 1 and the signature 0xFFFF mark an extended template. Its fields must follow in
  // exactly this order, as Windows reads them by position.
  AddWord(1);
  AddWord(0xFFFF);
  AddLong(0);  // help id
  AddLong(0);  // extended style
  DWORD style = caption ? 0x80C800C4u : 0x80000044u;
  if (systemModal) style |= DS_SYSMODAL;
  AddLong(style);
  AddWord(0);  // the item count, written by GetData
  AddWord(uint16_t(x));
  AddWord(uint16_t(y));
  AddWord(uint16_t(cx));
  AddWord(uint16_t(cy));
  AddWord(0);  // no menu
  AddWord(0);  // the standard dialog class
  AddString(title);
  const CGuiMetrics& metrics = GetGuiMetrics();
  AddWord(uint16_t(metrics.GetPointSize()));
  AddWord(uint16_t(metrics.GetWeight()));
  // Italic goes in the low byte and the character set in the high byte: italic with set 2 gives
  // 0x0201.
  AddWord(uint16_t((metrics.IsItalic() ? 1 : 0) | (metrics.GetCharSet() & 0xFF) << 8));
  AddString(metrics.GetGuiFontFace());
}

void CDialogTemplate::AddWord(uint16_t word) {
  // Growing may move the buffer, so a pointer from GetData holds only until the next word is
  // added.
  if (m_words.size() == m_words.capacity()) m_words.reserve(m_words.size() + 512);
  m_words.push_back(word);
}

void CDialogTemplate::AddLong(uint32_t value) {
  // The low word goes first, as in memory: 0x12345678 is stored as 0x5678, 0x1234.
  AddWord(uint16_t(value & 0xFFFF));
  AddWord(uint16_t(value >> 16));
}

void CDialogTemplate::AddString(const std::wstring& text) {
  for (const wchar_t c : text) AddWord(uint16_t(c));
  AddWord(0);
}

void CDialogTemplate::AddItem(int32_t id, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t classAtom,
                              const std::wstring& title, DWORD style, DWORD removeStyles) {
  // Items start on 32-bit boundaries.
  if (m_words.size() % 2) AddWord(0);
  AddLong(0);  // help id
  AddLong(0);  // extended style
  // The removal comes last, so that it can take away even WS_VISIBLE, as AddPlaceholder does.
  AddLong((style | WS_CHILD | WS_VISIBLE) & ~removeStyles);
  AddWord(uint16_t(x));
  AddWord(uint16_t(y));
  AddWord(uint16_t(cx));
  AddWord(uint16_t(cy));
  AddLong(uint32_t(id));
  // Announces that the class follows as an atom and not as a name.
  AddWord(0xFFFF);
  AddWord(classAtom);
  AddString(title);
  AddWord(0);  // no creation data
  ++m_itemCount;
}

// Reserves an id with an item that is hidden, disabled and placed outside the dialog.
void CDialogTemplate::AddPlaceholder(int32_t id, uint16_t classAtom, DWORD style) {
  AddItem(id, -100, -100, 10, 10, classAtom, L"", style | WS_DISABLED, WS_VISIBLE);
}

const DLGTEMPLATE* CDialogTemplate::GetData() {
  // Eight words precede the item count: version, signature and three longs of two words each.
  m_words[8] = uint16_t(m_itemCount);
  return reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
}

CDialogBox::CDialogBox(const std::wstring& title)
    : CControlWindow(false),
      m_title(title),
      m_ok(GetUiText(2014), true),
      m_help(GetUiText(2013), false),
      m_cancel(GetUiText(2012), false) {
  // Enter and Esc reach OK and Cancel as IDOK and IDCANCEL through the dialog manager, so the two
  // use up no access key.
  m_ok.SetTakesMnemonic(false);
  m_cancel.SetTakesMnemonic(false);
  m_help.SetPriority(10);
}

CDialogBox::~CDialogBox() = default;

void CDialogBox::OnOK() {
  // Set before closing, as this is the value DoModal returns.
  m_result = 1;
  Close();
}

void CDialogBox::OnHelp() { HelpListener().Invoke(m_helpTopic); }

void CDialogBox::OnCancel() {
  m_result = 2;
  Close();
}

void CDialogBox::SetContent(CSizeConstraint* content) {
  m_ok.SetListener(MakeMemberListener(this, &CDialogBox::OnOKClicked));
  m_help.SetListener(MakeMemberListener(this, &CDialogBox::OnHelpClicked));
  m_cancel.SetListener(MakeMemberListener(this, &CDialogBox::OnCancelClicked));
  // Decided here once, so the help topic has to be set before this call.
  const bool helpShown = !m_helpTopic.empty() && CWebAccess::Get().HasHtmlHandler();
  // One place more than there are buttons stays empty and stretchable: a
  // row then stands a gap left of the margin, a column at the top.
  const int32_t count = int32_t(m_okPresent) + int32_t(helpShown) + int32_t(m_cancelPresent) + 1;
  m_layout = std::make_unique<CDialogLayout>(count, m_placement != 0 && m_placement != 1);
  // Advances only for buttons that are present, so they stand without holes. OK and Cancel without
  // Help give a count of 3, fill places 0 and 1 and leave 2 empty.
  int32_t place = 0;
  if (m_okPresent) m_layout->SetButton(place++, &m_ok);
  if (helpShown) m_layout->SetButton(place++, &m_help);
  if (m_cancelPresent) m_layout->SetButton(place++, &m_cancel);
  m_layout->SetContent(content);
  // Points into m_layout, which owns the object; a second call replaces both.
  m_root = m_layout.get();
}

INT_PTR CALLBACK DialogBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    CDialogBox* dialog = reinterpret_cast<CDialogBox*>(lParam);
    dialog->m_window = window;
    dialog->OnInitDialog();
    // A nonzero answer lets the dialog manager set the focus itself.
    return dialog->WantsDefaultFocus();
  }
  CDialogBox* dialog = reinterpret_cast<CDialogBox*>(GetWindowLongPtrW(window, DWLP_USER));
  // Some messages arrive before WM_INITDIALOG has stored the pointer; they get the default
  // handling.
  if (!dialog) return 0;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // The dialog manager sends IDOK for Enter whatever the button's
          // state; a disabled OK is a value not yet fit to accept.
          if (dialog->IsOKEnabled()) dialog->OnOK();
          break;
        case IDCANCEL: dialog->OnCancel(); break;
        case IDHELP: dialog->OnHelp(); break;
        default:
          dialog->ForwardCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
          break;
      }
      break;
    case WM_NOTIFY:
      dialog->ForwardNotify(*reinterpret_cast<const NMHDR*>(lParam));
      break;
    case WM_DESTROY:
      // The children go next; the controls keep what they hold.
      dialog->ReleaseControls();
      // The handle belongs to a child that is about to be destroyed.
      dialog->m_defaultButton = nullptr;
      break;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the window's last message. Clearing both links here leaves the object
      // ready for another DoModal.
      dialog->m_window = nullptr;
      SetWindowLongPtrW(window, DWLP_USER, 0);
      break;
    default:
      break;
  }
  return 0;
}

int32_t CDialogBox::DoModal(bool systemModal) {
  // Stays 0 when the dialog cannot be created, which differs from both OK (1) and Cancel (2).
  m_result = 0;
  PrepareControls();
  // The position and size are provisional; OnInitDialog sets the real ones.
  CDialogTemplate dialogTemplate(m_title, true, systemModal, 0, 0, 100, 100);
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.GetData(), GetActiveWindow(), DialogBoxProc,
                          reinterpret_cast<LPARAM>(this));
  return m_result;
}

bool CDialogBox::IsOKEnabled() const {
  const HWND ok = m_ok.GetWindow();
  // Without a window for OK there is nothing to disable, so accepting is allowed.
  return !ok || IsWindowEnabled(ok);
}

void CDialogBox::Close() {
  // The 0 is not used. EndDialog destroys the window only after the running message has been
  // handled, so callers may still use it until then.
  if (m_window) EndDialog(m_window, 0);
}

void CDialogBox::OnInitDialog() {
  ResetControls();
  if (!m_root) {
    m_ok.SetListener(MakeMemberListener(this, &CDialogBox::OnOKClicked));
    // A dialog without content consists of the OK button alone.
    m_root = &m_ok;
  }
  // The steps below depend on their order: sizes before the rectangle, and access keys assigned
  // over the whole tree before the child windows are created.
  m_root->ComputeSize();
  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME);
  const int32_t fy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t cap = GetSystemMetrics(SM_CYCAPTION);
  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int32_t workWidth = work.right - work.left;
  const int32_t workHeight = work.bottom - work.top;
  // Placement coordinates count from the work area, so this centres the
  // dialog in it.
  const int32_t w = std::min(m_root->GetWidth().preferred + 2 * fx, workWidth);
  const int32_t x = (workWidth - w) / 2;
  const int32_t h = std::min(m_root->GetHeight().preferred + 2 * fy + cap, workHeight);
  const int32_t y = (workHeight - h) / 2;
  // When the work area caps the window, the content still gets its minimum size and may reach past
  // the window's edge.
  const int32_t clientWidth = std::max(w - 2 * fx, m_root->GetWidth().minimum);
  const int32_t clientHeight = std::max(h - 2 * fy - cap, m_root->GetHeight().minimum);
  m_root->SetRect(CRect(0, 0, clientWidth, clientHeight));
  m_root->RegisterMnemonics(*this);
  m_mnemonics.Assign();
  m_root->Create(*this);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(m_window, &placement);
  placement.flags = 0;
  // SetWindowPlacement also shows the window with this command, after the children have been
  // created.
  placement.showCmd = SW_SHOWNORMAL;
  placement.rcNormalPosition = RECT{x, y, x + w, y + h};
  SetWindowPlacement(m_window, &placement);
  // Posted, so that it is handled once the modal loop runs and the initialisation is complete.
  if (m_defaultButton) PostMessageW(m_window, DM_SETDEFID, WPARAM(GetDlgCtrlID(m_defaultButton)), 0);
  SetForegroundWindow(m_window);
  UpdateWindow(m_window);
}

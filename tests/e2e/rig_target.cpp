// A stand-in with the window structure the rig looks for (an MDI frame of
// class "Zandrel 3" with course windows, a toolbar, a palette strip with its
// own toolbar and rule-set list, a status bar), so that the rig's self-test
// checks every ztest subcommand without the program. Each command it gets
// is written into the status bar: "frame 2049", "palette 2472".
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

HWND g_status;
HWND g_client;
HWND g_paletteToolbar;

void Note(const std::wstring& text) { SetWindowTextW(g_status, text.c_str()); }

// Makes a toolbar with one button for each entry of commands, in that order, so a button's index
// is its place in the array. CCS_NORESIZE keeps the 118 by 60 size given here; without it the
// control would fit itself to its parent's width.
HWND MakeToolbar(HWND parent, int id, const int* commands, int count, bool checkable) {
  HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_WRAPABLE | CCS_NORESIZE,
                                 0, 0, 118, 60, parent, HMENU(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
  // The control must learn the size of TBBUTTON before a button is added, since it tells by it
  // which version of the structure it is handed.
  SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBADDBITMAP bitmap = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  SendMessageW(toolbar, TB_ADDBITMAP, 0, LPARAM(&bitmap));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button = {};
    button.iBitmap = i;
    button.idCommand = commands[i];
    // Odd ids start disabled, so that the self-test sees both states.
    button.fsState = commands[i] % 2 ? 0 : TBSTATE_ENABLED;
    button.fsStyle = checkable ? BTNS_CHECK : BTNS_BUTTON;
    SendMessageW(toolbar, TB_ADDBUTTONSW, 1, LPARAM(&button));
  }
  return toolbar;
}

// Tells two speakers apart: a list selection by its notification code, a button by the toolbar's
// handle in lParam. A WM_COMMAND 2472 whose lParam is 0 matches neither and leaves the status bar
// as it was.
LRESULT CALLBACK PaletteProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    if (HIWORD(wParam) == CBN_SELCHANGE)
      Note(L"rule set " + std::to_wstring(SendMessageW(HWND(lParam), CB_GETCURSEL, 0, 0)));
    else if (HWND(lParam) == g_paletteToolbar)
      Note(L"palette " + std::to_wstring(LOWORD(wParam)));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK CourseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE)
    CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 300, 200, window,
                    HMENU(1), GetModuleHandleW(nullptr), nullptr);
  // The Static child holds the keyboard focus in place of the course window, so giving the focus
  // to the course window ends with the child having it.
  if (message == WM_SETFOCUS) SetFocus(GetDlgItem(window, 1));
  return DefMDIChildProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const int main[] = {2049, 2052, 2059};
      MakeToolbar(window, 1, main, 3, false);
      HWND palette = CreateWindowExW(0, L"Zandrel 3 shape toolbar", L"", WS_CHILD | WS_VISIBLE, 0, 30, 118, 300,
                                     window, HMENU(2), GetModuleHandleW(nullptr), nullptr);
      // These ids are even, so MakeToolbar enables them; in the frame's toolbar 2049 and 2059 are
      // odd and start disabled.
      const int tools[] = {2472, 2444, 2468};
      g_paletteToolbar = MakeToolbar(palette, 3, tools, 3, true);
      HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 60, 118, 200,
                                   palette, HMENU(4), GetModuleHandleW(nullptr), nullptr);
      SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(L"AKC"));
      SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(L"UKC"));
      g_status = CreateWindowExW(0, STATUSCLASSNAMEW, L"ready", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                                 HMENU(5), GetModuleHandleW(nullptr), nullptr);
      CLIENTCREATESTRUCT client = {nullptr, 65000};
      g_client = CreateWindowExW(0, L"MDICLIENT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 120, 30, 500, 400,
                                 window, HMENU(6), GetModuleHandleW(nullptr), &client);
      // WM_MDICREATE activates the child it makes, so Course 2 ends up as the active course
      // window.
      for (const wchar_t* title : {L"Course 1", L"Course 2"}) {
        MDICREATESTRUCTW create = {L"CDocWindow", title, GetModuleHandleW(nullptr), 0, 0, 300, 200, 0, 0};
        SendMessageW(g_client, WM_MDICREATE, 0, LPARAM(&create));
      }
      return 0;
    }
    case WM_COMMAND:
      Note(L"frame " + std::to_wstring(LOWORD(wParam)));
      return 0;
    // A fixed minimum that ztest minmax reads back as "min 320 245"; the other fields keep what
    // the sender put in them.
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {320, 245};
      return 0;
    // The status bar places itself along the bottom when it gets WM_SIZE. Returning before
    // DefFrameProcW keeps the MDI client at 500 by 400 instead of letting it fill the frame.
    case WM_SIZE:
      SendMessageW(g_status, WM_SIZE, 0, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefFrameProcW(window, g_client, message, wParam, lParam);
}

void Register(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The toolbar and status bar classes must exist before the frame's WM_CREATE makes windows of
  // them, and so must the classes registered below.
  InitCommonControls();
  Register(L"Zandrel 3", FrameProc);
  Register(L"Zandrel 3 shape toolbar", PaletteProc);
  Register(L"CDocWindow", CourseProc);
  HWND frame = CreateWindowExW(0, L"Zandrel 3", L"Zandrel 3 stand-in", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10,
                               10, 700, 500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(frame, SW_SHOW);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // MDI shortcuts such as Ctrl+F4 are taken out here, before the ordinary key translation.
    if (TranslateMDISysAccel(g_client, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

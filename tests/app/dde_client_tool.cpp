// A DDE client of its own, for the server tests: dde_client_tool S VERB
// FILE asks the shell to run the verb on the file (its exit code 0 when
// the shell said it did), and dde_client_tool A|W|R
// APPLICATION TOPIC COMMAND connects as an ANSI or Unicode DDEML client, or
// as a raw Unicode client of the DDE messages themselves ("*" asks for any
// application or topic), sends the execute string and ends with 0 when it
// was accepted, 1 when it was refused and 2 when no server answered the
// connection.
#include <windows.h>
#include <dde.h>
#include <ddeml.h>
#include <shellapi.h>

#include <cstring>
#include <string>

namespace {

struct CRawConversation {
  HWND server = nullptr;
  bool acknowledged = false;
  bool accepted = false;
};

LRESULT CALLBACK RawClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* conversation = reinterpret_cast<CRawConversation*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_DDE_ACK && conversation) {
    if (!conversation->server) {
      // The answer to the initiate, sent: its atoms are ours to delete.
      conversation->server = reinterpret_cast<HWND>(wParam);
      GlobalDeleteAtom(LOWORD(lParam));
      GlobalDeleteAtom(HIWORD(lParam));
    } else {
      UINT_PTR status = 0, commands = 0;
      UnpackDDElParam(WM_DDE_ACK, lParam, &status, &commands);
      FreeDDElParam(WM_DDE_ACK, lParam);
      GlobalFree(reinterpret_cast<HGLOBAL>(commands));
      conversation->acknowledged = true;
      conversation->accepted = (status & 0x8000) != 0;
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunRawClient(const wchar_t* application, const wchar_t* topic, const std::wstring& command) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = RawClientProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"raw dde client";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  CRawConversation conversation;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&conversation));
  const ATOM app = lstrcmpW(application, L"*") ? GlobalAddAtomW(application) : 0;
  const ATOM top = lstrcmpW(topic, L"*") ? GlobalAddAtomW(topic) : 0;
  SendMessageW(HWND_BROADCAST, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(window), MAKELPARAM(app, top));
  if (app) GlobalDeleteAtom(app);
  if (top) GlobalDeleteAtom(top);
  if (!conversation.server) return 2;
  const SIZE_T bytes = (command.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
  memcpy(GlobalLock(memory), command.c_str(), bytes);
  GlobalUnlock(memory);
  PostMessageW(conversation.server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(window),
               PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
  const DWORD start = GetTickCount();
  while (!conversation.acknowledged && GetTickCount() - start < 10000) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  PostMessageW(conversation.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(window), 0);
  return conversation.acknowledged && conversation.accepted ? 0 : 1;
}

HDDEDATA CALLBACK Ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

std::string Ansi(const wchar_t* text) {
  char bytes[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && argv[1][0] == L'S') {
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_DDEWAIT | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = argv[2];
    info.lpFile = argv[3];
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) ? 0 : 1;
  }
  if (argc != 5) return 3;
  if (argv[1][0] == L'R') return RunRawClient(argv[2], argv[3], argv[4]);
  const bool ansi = argv[1][0] == L'A';
  DWORD instance = 0;
  if ((ansi ? DdeInitializeA(&instance, Ignore, APPCMD_CLIENTONLY, 0)
            : DdeInitializeW(&instance, Ignore, APPCMD_CLIENTONLY, 0)) != DMLERR_NO_ERROR)
    return 3;
  auto name = [&](const wchar_t* text) -> HSZ {
    if (!lstrcmpW(text, L"*")) return nullptr;
    return ansi ? DdeCreateStringHandleA(instance, Ansi(text).c_str(), CP_WINANSI)
                : DdeCreateStringHandleW(instance, text, CP_WINUNICODE);
  };
  HCONV conversation = DdeConnect(instance, name(argv[2]), name(argv[3]), nullptr);
  int result = 2;
  if (conversation) {
    std::string bytes;
    if (ansi) {
      bytes = Ansi(argv[4]);
      bytes.push_back('\0');
    } else {
      const std::wstring text = argv[4];
      bytes.assign(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    }
    HDDEDATA answer = DdeClientTransaction(reinterpret_cast<BYTE*>(&bytes[0]), DWORD(bytes.size()), conversation,
                                           nullptr, 0, XTYP_EXECUTE, 10000, nullptr);
    result = answer ? 0 : 1;
    DdeDisconnect(conversation);
  }
  DdeUninitialize(instance);
  return result;
}

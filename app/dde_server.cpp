/*
 * Takes commands from the shell or another copy of the program over DDE, and can send one itself.
 * HandleMessage passes the frame's messages on once Start has put the server in s_server: an
 * initiate with matching names is acknowledged, an execute string goes to the runner and its
 * result back to the client, a terminate is returned. The atoms are made at the first initiate and
 * kept until DeleteDdeAtoms. PostDdeExecute is the sending side: it posts the execute straight to
 * a frame, without an initiate, and pumps messages until AckWindowProc has noted the answer in a
 * CAckWait.
 */
#include "app/dde_server.h"

#include <dde.h>

#include <cstring>

#include "app/command_runner.h"
#include "app/file_association.h"
#include "app/program_identity.h"
#include "core/text_buffers.h"

namespace {

constexpr wchar_t kTopic[] = L"System";
constexpr UINT kAckAccepted = 0x8000;

CDdeServer* s_server = nullptr;

// One more reference to the atom's name, as the answer to an initiate gives
// the client atoms of its own to delete.
ATOM AddAtomReference(ATOM atom) {
  wchar_t name[260] = {};
  if (!GlobalGetAtomNameW(atom, name, 259)) return 0;
  // Adding a name that exists returns the same atom with its count raised, so the client's delete
  // does not take away the server's own reference.
  return GlobalAddAtomW(name);
}

}  // namespace

std::wstring ExecutableBaseName(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"/\\");
  // "C:\my.dir\ZAN.EXE" gives "ZAN.EXE" here and "ZAN" below. A name without a dot stays whole,
  // since rfind then returns npos.
  const std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
  // The last dot of the file name itself, not of a folder above it.
  return name.substr(0, name.rfind(L'.'));
}

std::vector<std::wstring> DdeApplicationNames() {
  return {GetProductName(), ExecutableBaseName(GetShortExePath()), L"agility", L"qx2000", L"Zandrel"};
}

CDdeServer::~CDdeServer() {
  DeleteDdeAtoms();
  // Cleared only by the object that holds the place, so destroying one that Start turned down
  // leaves the active server registered.
  if (s_server == this) s_server = nullptr;
}

bool CDdeServer::Start() {
  if (s_server != nullptr && s_server != this) return false;
  s_server = this;
  return true;
}

void CDdeServer::InitDdeAtoms() {
  // The topic atom marks the whole set as made, so repeated initiates do not pile up references.
  if (m_topic != 0) return;
  m_topic = GlobalAddAtomW(kTopic);
  for (const std::wstring& name : DdeApplicationNames())
    if (!name.empty()) m_applications.push_back(GlobalAddAtomW(name.c_str()));
}

// Gives back one reference for each atom added, as global atoms are not released when a process
// ends. Topic and list are reset, so the destructor's call after an earlier one finds nothing left
// to delete.
void CDdeServer::DeleteDdeAtoms() {
  if (m_topic != 0) GlobalDeleteAtom(m_topic);
  m_topic = 0;
  for (ATOM atom : m_applications) GlobalDeleteAtom(atom);
  m_applications.clear();
}

bool CDdeServer::HandleMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s_server != this) return false;
  switch (message) {
    case WM_DDE_INITIATE:
      // An initiate carries its two atoms directly in the halves of lParam, with no packing to
      // undo. An execute's lParam goes on whole, because its acknowledgement reuses it.
      OnDdeInitiate(frame, reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
      return true;
    case WM_DDE_EXECUTE:
      OnDdeExecute(frame, reinterpret_cast<HWND>(wParam), lParam);
      return true;
    case WM_DDE_TERMINATE:
      // Each side ends a conversation with a terminate of its own; wParam holds the window of the
      // partner.
      PostMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(frame), 0);
      return true;
    default:
      return false;
  }
}

void CDdeServer::OnDdeInitiate(HWND frame, HWND client, ATOM application, ATOM topic) {
  // While the extension is handed over, the other program answers the shell.
  if (IsAssociationHandedOver()) return;
  InitDdeAtoms();
  if (m_applications.empty() || m_topic == 0) return;
  // Global atoms compare their names without case, so equal atoms are
  // equal names.
  ATOM ours = m_applications.front();
  // An application of 0 asks for any server and is answered with the first name. Otherwise the
  // atom must be one of ours, or the initiate stays unanswered. A topic of 0 likewise matches
  // ours.
  if (application != 0) {
    ours = 0;
    for (ATOM candidate : m_applications)
      if (candidate == application) ours = candidate;
    if (ours == 0) return;
  }
  if (topic != 0 && topic != m_topic) return;
  const ATOM answeredApplication = AddAtomReference(ours);
  const ATOM answeredTopic = AddAtomReference(m_topic);
  // Sent, not posted, as the protocol wants it for the answer to an initiate, while the client is
  // still inside its own send.
  SendMessageW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(frame), MAKELPARAM(answeredApplication, answeredTopic));
}

// Runs one execute string and acknowledges it. If the memory is missing or cannot be locked, the
// command stays empty but still goes to the runner, so the client gets its answer in that case
// too.
void CDdeServer::OnDdeExecute(HWND frame, HWND client, LPARAM commands) {
  std::wstring command;
  const HGLOBAL memory = reinterpret_cast<HGLOBAL>(commands);
  if (const void* data = memory ? GlobalLock(memory) : nullptr) {
    // Read no further than the block, whatever it holds.
    const SIZE_T size = GlobalSize(memory);
    if (IsWindowUnicode(client)) {
      const auto* units = static_cast<const wchar_t*>(data);
      // Whole units only: a block of 7 bytes gives 3, and the odd byte is not read.
      const SIZE_T count = size / sizeof(wchar_t);
      SIZE_T length = 0;
      while (length < count && units[length] != 0) ++length;
      command.assign(units, length);
    } else {
      const auto* bytes = static_cast<const char*>(data);
      SIZE_T length = 0;
      while (length < size && bytes[length] != 0) ++length;
      CAnsiTextBuffer text(length);
      memcpy(text.Data(), bytes, length);
      command = text.ToWide();
    }
    GlobalUnlock(memory);
  }
  // Run before the acknowledgement, which has to carry the result; the client waits for as long as
  // the command takes.
  const bool accepted = m_runner.RunDdeCommand(command);
  // The memory handle goes back with the acknowledgement, and the client frees it, as
  // AckWindowProc does on the sending side.
  PostMessageW(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(frame),
               ReuseDDElParam(commands, WM_DDE_EXECUTE, WM_DDE_ACK, accepted ? kAckAccepted : 0,
                              static_cast<UINT_PTR>(commands)));
  SetForegroundWindow(frame);
}

namespace {

// The sending side of a hand-over: a hidden Unicode window that waits for
// the acknowledgement.
struct CAckWait {
  bool answered = false;
  bool accepted = false;
};

LRESULT CALLBACK AckWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DDE_ACK) {
    auto* wait = reinterpret_cast<CAckWait*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    UINT_PTR status = 0, commands = 0;
    // Both values are taken out before the packed lParam is freed. The command memory has come
    // back with the answer and is released here.
    UnpackDDElParam(WM_DDE_ACK, lParam, &status, &commands);
    FreeDDElParam(WM_DDE_ACK, lParam);
    if (commands) GlobalFree(reinterpret_cast<HGLOBAL>(commands));
    if (wait) {
      wait->answered = true;
      wait->accepted = (status & kAckAccepted) != 0;
    }
    PostMessageW(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(window), 0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

DdeExecuteResult PostDdeExecute(HWND frame, const std::wstring& command, DWORD timeoutMs) {
  static const wchar_t kClass[] = L"Zandrel DDE client";
  // Set only on success, so a failed registration is tried again at the next call.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = AckWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClass;
    registered = RegisterClassW(&windowClass) != 0;
  }
  HWND window = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  if (!window) return DdeExecuteResult::kNoServer;
  CAckWait wait;
  // The window procedure writes through this pointer to a local variable, so the window must be
  // destroyed before the function returns.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&wait));
  // The terminating zero is included: a command of 10 characters takes 22 bytes.
  const SIZE_T bytes = (command.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
  DdeExecuteResult result = DdeExecuteResult::kNoServer;
  if (memory) {
    if (void* data = GlobalLock(memory)) {
      memcpy(data, command.c_str(), bytes);
      GlobalUnlock(memory);
    }
    // Once posted, the memory is no longer this function's to free, as the receiver may still have
    // to read it. Only a failed post leaves it here to release.
    if (PostMessageW(frame, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(window),
                     PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)))) {
      const DWORD start = GetTickCount();
      MSG message;
      // The unsigned difference stays right when the tick count wraps round to 0. Waiting in
      // slices of 50 ms brings the loop back to check the timeout even if no message arrives.
      while (!wait.answered && GetTickCount() - start < timeoutMs) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (!wait.answered) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      }
      // Running out of time counts as refused, not as kNoServer, because the post did reach a
      // message queue.
      result = !wait.answered ? DdeExecuteResult::kRefused
                              : wait.accepted ? DdeExecuteResult::kAccepted : DdeExecuteResult::kRefused;
    } else {
      GlobalFree(memory);
    }
  }
  DestroyWindow(window);
  return result;
}

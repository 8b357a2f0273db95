#include "app/dde_server.h"

#include <algorithm>

#include "app/command_runner.h"
#include "app/file_association.h"
#include "app/program_identity.h"

namespace {

constexpr wchar_t kTopic[] = L"System";

CDdeServer* s_server = nullptr;

HDDEDATA CALLBACK IgnoreEverything(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

}  // namespace

CDdeInstance::~CDdeInstance() {
  if (!m_id) return;
  for (HSZ text : m_strings) DdeFreeStringHandle(m_id, text);
  DdeUninitialize(m_id);
}

bool CDdeInstance::Initialize(PFNCALLBACK callback, DWORD flags) {
  return m_id == 0 && DdeInitializeW(&m_id, callback, flags, 0) == DMLERR_NO_ERROR;
}

HSZ CDdeInstance::MakeString(const std::wstring& text) {
  HSZ handle = m_id ? DdeCreateStringHandleW(m_id, text.c_str(), CP_WINUNICODE) : nullptr;
  if (handle) m_strings.push_back(handle);
  return handle;
}

std::wstring ExecutableBaseName(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"/\\");
  const std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
  // The last dot of the file name itself, not of a folder above it.
  return name.substr(0, name.rfind(L'.'));
}

std::vector<std::wstring> DdeApplicationNames() {
  return {GetProductName(), ExecutableBaseName(GetShortExePath()), L"agility", L"qx2000", L"Zandrel"};
}

bool CDdeServer::Start() {
  if (s_server) return false;
  s_server = this;
  if (!m_dde.Initialize(Callback, APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_POKES | CBF_FAIL_REQUESTS |
                                      CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS |
                                      CBF_SKIP_CONNECT_CONFIRMS | CBF_SKIP_DISCONNECTS)) {
    s_server = nullptr;
    return false;
  }
  m_topic = m_dde.MakeString(kTopic);
  for (const std::wstring& name : DdeApplicationNames()) {
    HSZ application = name.empty() ? nullptr : m_dde.MakeString(name);
    // The base name may repeat one of the others in another case.
    if (!application || FindApplication(application)) continue;
    m_applications.push_back(application);
    DdeNameService(m_dde.Id(), application, nullptr, DNS_REGISTER);
  }
  return m_topic && !m_applications.empty();
}

CDdeServer::~CDdeServer() {
  if (s_server != this) return;
  if (m_dde.Id()) DdeNameService(m_dde.Id(), nullptr, nullptr, DNS_UNREGISTER);
  s_server = nullptr;
}

bool CDdeServer::IsOurTopic(HSZ topic) const {
  return m_topic && DdeCmpStringHandles(topic, m_topic) == 0;
}

HSZ CDdeServer::FindApplication(HSZ application) const {
  const auto found = std::find_if(m_applications.begin(), m_applications.end(),
                                  [application](HSZ ours) { return DdeCmpStringHandles(application, ours) == 0; });
  return found == m_applications.end() ? nullptr : *found;
}

HDDEDATA CDdeServer::OnWildConnect(HSZ topic, HSZ application) {
  if (m_applications.empty() || (topic && !IsOurTopic(topic))) return nullptr;
  // Any application: the first of our names answers.
  HSZ ours = application ? FindApplication(application) : m_applications.front();
  if (!ours) return nullptr;
  HSZPAIR pairs[2] = {{ours, m_topic}, {nullptr, nullptr}};
  return DdeCreateDataHandle(m_dde.Id(), reinterpret_cast<BYTE*>(pairs), sizeof pairs, 0, nullptr, 0, 0);
}

// The text arrives as UTF-16 whatever the client is: DDEML widens the
// execute strings of ANSI clients for a Unicode server.
HDDEDATA CDdeServer::OnExecute(HDDEDATA data) {
  const DWORD size = DdeGetData(data, nullptr, 0, 0);
  std::vector<wchar_t> units(size / sizeof(wchar_t) + 1, L'\0');
  if (size) DdeGetData(data, reinterpret_cast<BYTE*>(units.data()), size, 0);
  const std::wstring command(units.data());
  const bool answered = m_runner.RunDdeCommand(command);
  return reinterpret_cast<HDDEDATA>(answered ? DDE_FACK : DDE_FNOTPROCESSED);
}

HDDEDATA CALLBACK CDdeServer::Callback(UINT type, UINT, HCONV, HSZ first, HSZ second, HDDEDATA data, ULONG_PTR,
                                       ULONG_PTR) {
  CDdeServer* server = s_server;
  if (!server) return nullptr;
  // While the extension is handed over, the other program answers the shell.
  const bool answering = !IsAssociationHandedOver();
  switch (type) {
    case XTYP_CONNECT:
      // DDEML has already matched the application against our names.
      return reinterpret_cast<HDDEDATA>(answering && server->IsOurTopic(first) ? TRUE : FALSE);
    case XTYP_WILDCONNECT:
      return answering ? server->OnWildConnect(first, second) : nullptr;
    case XTYP_EXECUTE:
      return server->OnExecute(data);
    default:
      return nullptr;
  }
}

DdeExecuteResult SendDdeExecute(const std::wstring& application, const std::wstring& command, DWORD timeoutMs) {
  CDdeInstance dde;
  if (!dde.Initialize(IgnoreEverything, APPCMD_CLIENTONLY)) return DdeExecuteResult::kNoServer;
  HCONV conversation = DdeConnect(dde.Id(), dde.MakeString(application), dde.MakeString(kTopic), nullptr);
  if (!conversation) return DdeExecuteResult::kNoServer;
  std::vector<wchar_t> text(command.begin(), command.end());
  text.push_back(L'\0');
  HDDEDATA answer = DdeClientTransaction(reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * sizeof(wchar_t)),
                                         conversation, nullptr, 0, XTYP_EXECUTE, timeoutMs, nullptr);
  DdeDisconnect(conversation);
  return answer ? DdeExecuteResult::kAccepted : DdeExecuteResult::kRefused;
}

// A DDE client of its own, for the server tests: dde_client_tool A|W
// APPLICATION TOPIC COMMAND connects as an ANSI or Unicode DDEML client
// ("*" asks for any application or topic), sends the execute string and
// ends with 0 when it was accepted, 1 when it was refused and 2 when no
// server answered the connection.
#include <windows.h>
#include <ddeml.h>

#include <string>

namespace {

HDDEDATA CALLBACK Ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

std::string Ansi(const wchar_t* text) {
  char bytes[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) return 3;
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

// A library named like the system's internet library, left beside the test
// program where anyone could leave one: the program must never load it.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL WINAPI InternetGetConnectedState(LPDWORD flags, DWORD) {
  if (flags) *flags = 0;
  return TRUE;
}

// Another copy of the program starting up, for the single-instance test:
// parses its own command line and ends with 0 when it found a running copy
// (and handed it the request), 1 when it would have been the first.
#include <windows.h>

#include "app/command_line.h"
#include "app/single_instance.h"

int wmain() {
  CCommandLine request;
  request.Parse(GetCommandLineW());
  return CheckSingleInstance(request) ? 1 : 0;
}

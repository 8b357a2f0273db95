/*
 * Runs the application with the given show command, then returns 0.
 */
#include <windows.h>

#include "app/frame_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  RunApplication(showCommand);
  return 0;
}

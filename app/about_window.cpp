// Placeholder until the About window is built.
#include "app/about_window.h"

HWND ShowAboutWindow(bool) { return nullptr; }
void ShowAbout(CLS::Id) {}
HWND GetSplashWindow() { return nullptr; }

#pragma once
#include <windows.h>

#include "core/ui_text.h"

// The "About Zandrel" window, modeless and without owner: as a splash with
// no caption that closes itself after 1250 ms, or as the About window with
// an OK button. Answers the window.
HWND ShowAboutWindow(bool splash);
// Command 2207.
void ShowAbout(CLS::Id id);
// The splash while it is shown, else null: no message box is ever owned by it.
HWND GetSplashWindow();

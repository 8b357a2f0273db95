#pragma once
#include <windows.h>

#include <cstdint>

#include "core/ui_text.h"

// The "About Zandrel" window, modeless and without owner: as a splash with
// no caption that closes itself after 1250 ms, or as the About window with
// an OK button. Answers the window.
HWND ShowAboutWindow(bool splash);
// Command 2207.
void ShowAbout(CLS::Id id);
// The splash while it is shown, else null: no message box is ever owned by it.
HWND GetSplashWindow();

class CGraphics;
// The version and credit texts over the lower picture and the band below
// it, in tenths of a pixel; the right-aligned texts end near the client's
// right edge.
void PaintAboutText(CGraphics& graphics, int32_t clientRight);

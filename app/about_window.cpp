/*
 * Shows one popup window in two forms: a splash that a timer closes, and a captioned box with an
 * OK button. The first showing loads two bitmaps and registers the window class; after creation
 * the window procedure takes over, painting the pictures with text over them and destroying the
 * window on the timer or on OK. The splash's handle stays in a global until WM_DESTROY, so that
 * other code can tell whether a splash is up.
 */
#include "app/about_window.h"

#include <string>

#include "app/help_pages.h"
#include "core/dc_graphics.h"
#include "core/message_box.h"
#include "toolkit/controls.h"
#include "toolkit/gui_metrics.h"

namespace {

constexpr wchar_t kAboutClass[] = L"About Zandrel";
constexpr UINT_PTR kSplashTimer = 1000;
constexpr UINT kSplashMilliseconds = 1250;
constexpr int32_t kPictureWidth = 486;
constexpr int32_t kTopPictureHeight = 281;
constexpr int32_t kBandPictureHeight = 35;
constexpr int32_t kPicturesHeight = kTopPictureHeight + kBandPictureHeight;
constexpr int32_t kSplashExtraHeight = 12;

HWND g_splash = nullptr;

// The two pictures, loaded at the first showing and kept to the end.
struct CAboutPictures {
  CGdiObject<HBITMAP> top;
  CGdiObject<HBITMAP> band;
};

CAboutPictures& Pictures() {
  static CAboutPictures pictures;
  return pictures;
}

bool IsEnglishInterface() { return GetUiText(2006) == L"en"; }

// A picture that failed to load is skipped and its area left alone. The previous bitmap is
// selected back because a bitmap can sit in only one device context at a time, and this one is
// needed again at the next paint.
void BlitPicture(HDC dc, HDC memory, HBITMAP picture, int32_t y, int32_t height) {
  if (!picture) return;
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(dc, 0, y, kPictureWidth, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HDC memory = CreateCompatibleDC(dc);
  BlitPicture(dc, memory, Pictures().top.Get(), 0, kTopPictureHeight);
  BlitPicture(dc, memory, Pictures().band.Get(), kTopPictureHeight, kBandPictureHeight);
  DeleteDC(memory);
  // Finishes the batched picture blits before the text is drawn over them.
  GdiFlush();
  RECT client;
  GetClientRect(window, &client);
  {
    // The inner block ends the graphics object while dc is still valid; EndPaint releases it.
    CDCGraphics graphics(dc, false);
    graphics.SetDeviceBounds(CRect(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom));
    PaintAboutText(graphics, client.right);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK AboutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) DestroyWindow(window);
      KillTimer(window, kSplashTimer);
      return 0;
    case WM_DESTROY:
      KillTimer(window, kSplashTimer);
      // An About box uses the same procedure, so its closing must not clear the handle of a splash
      // that is still up.
      if (window == g_splash) {
        g_splash = nullptr;
        SetWindowNotOwningMessages(nullptr);
      }
      return 0;
    // Only the splash starts a timer, so the timer's id needs no check.
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Prepare() {
  // The static's initialiser runs once, at the first showing. A failed registration is not tried
  // again; window creation then fails and the caller gets null.
  static const bool prepared = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Pictures().top.Reset(LoadBitmapW(instance, MAKEINTRESOURCEW(183)));
    Pictures().band.Reset(LoadBitmapW(instance, MAKEINTRESOURCEW(184)));
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = AboutWndProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kAboutClass;
    return RegisterClassW(&windowClass) != 0;
  }();
  (void)prepared;
}

}  // namespace

void PaintAboutText(CGraphics& graphics, int32_t clientRight) {
  const CRect bounds = graphics.GetDeviceBounds();
  graphics.fillColor = CColor(0, 101, 202);
  graphics.textColor = CColor(255, 255, 255);
  // The pictures end at 281 + 35 = 316. A splash is 328 high, so a full repaint fills rows 316 to
  // 328, while a repaint that stays within the pictures skips the fill.
  if (bounds.bottom > kPicturesHeight) {
    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(bounds.left, kPicturesHeight, bounds.right, bounds.bottom));
    graphics.EndPath();
  }
  // Tenths of a pixel.
  graphics.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(0, 0), 1, 10));
  graphics.textAlignH = 0;
  graphics.textAlignV = 5;
  graphics.font = CTextFont(60, false);
  // In tenths, 2860 is pixel 286, five pixels below the top picture's end at 281.
  graphics.DrawText(L"TM", 280, 2860);
  graphics.font = CTextFont(100, true);
  graphics.DrawText(FormatUiText1(2218, GetVersionText()), 400, 2940);
  graphics.DrawText(GetUiText(2219), 400, 3060);
  // This line sits at pixel 318, below the pictures, on the band filled above.
  if (!IsEnglishInterface()) graphics.DrawText(GetUiText(2220), 400, 3180);
  graphics.textAlignH = 2;
  // From the client edge, not the paint rectangle's: a partial repaint
  // would otherwise draw these texts somewhere else.
  const int32_t right = clientRight * 10 - 70;
  // With a client 486 wide, right is 4860 - 70 = 4790, or pixel 479, so both texts end 7 pixels
  // inside the edge.
  graphics.DrawText(GetUiText(2221), right, 2940);
  graphics.DrawText(GetUiText(2222), right, 3060);
}

HWND ShowAboutWindow(bool splash) {
  Prepare();
  const std::wstring title = splash ? std::wstring(kAboutClass) : GetUiText(2217);
  int32_t buttonWidth = 0;
  int32_t buttonHeight = 0;
  if (!splash) {
    // This button is never shown; it only measures the caption, so that the system button created
    // below gets a fitting size.
    CTextButton measure(GetUiText(2014), false);
    measure.ComputeSize();
    buttonWidth = measure.GetWidth().preferred;
    buttonHeight = measure.GetHeight().preferred;
  }
  // 316 for the English interface, else 328, which leaves 12 pixels for the extra line.
  const int32_t buttonTop = kPicturesHeight + (IsEnglishInterface() ? 0 : kSplashExtraHeight);
  int32_t width = kPictureWidth;
  int32_t height = kPicturesHeight + kSplashExtraHeight;
  DWORD style = WS_POPUP | WS_VISIBLE;
  if (!splash) {
    width = kPictureWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    // Caption and frame are added because CreateWindowExW takes the outer size; the 15 leaves a
    // margin under the button.
    height = buttonTop + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME) + buttonHeight + 15;
    style |= WS_CAPTION;
  }
  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int32_t x = (work.right - work.left - width) / 2;
  const int32_t y = (work.bottom - work.top - height) / 2;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, kAboutClass, title.c_str(), style, x, y, width, height,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;
  if (splash) {
    g_splash = window;
    // It closes itself on its timer, and would take an owned box with it.
    SetWindowNotOwningMessages(window);
    SetTimer(window, kSplashTimer, kSplashMilliseconds, nullptr);
  } else {
    const std::wstring caption = GetUiText(2014);
    // The child's id is IDOK, so a click reaches the window procedure as the WM_COMMAND that
    // destroys the window.
    HWND button = CreateWindowExW(0, L"BUTTON", caption.c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                                  (kPictureWidth - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight,
                                  window, reinterpret_cast<HMENU>(INT_PTR(IDOK)), instance, nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetGuiMetrics().GetDialogFont()), TRUE);
  }
  ShowWindow(window, SW_SHOWNORMAL);
  // Paints at once instead of waiting for the caller to get back to its message loop.
  UpdateWindow(window);
  return window;
}

void ShowAbout(CLS::Id) { ShowAboutWindow(false); }

HWND GetSplashWindow() { return g_splash; }

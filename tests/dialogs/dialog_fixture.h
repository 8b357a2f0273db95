#pragma once
// What the dialog tests share: settings of their own for each test run, and
// small helpers that drive a dialog's controls by id from inside its modal
// loop, the way the user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "tests/toolkit/dialog_driver.h"
#include "toolkit/control_window.h"

namespace dialog_test {

inline std::wstring Widen(const char* text) { return std::wstring(text, text + strlen(text)); }

// Each test run reads and writes a fresh settings key, so nothing an earlier
// run stored is ever read.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Dialogs\\" + Widen(info->test_suite_name()) + L"." +
                              Widen(info->name()) + L"." + std::to_wstring(run)),
              0);
  }
  void TearDown() override { CloseSettingsKey(); }
};

// A dialog that has ended is hidden until its modal loop returns.
inline bool IsOpen(HWND dialog) { return IsWindowVisible(dialog) != FALSE; }

// Runs the dialog with the script acting inside its modal loop; gives the
// dialog's result. A script that leaves the dialog open gets it cancelled.
inline int32_t RunDialog(CDialogBox& dialog, std::function<void(HWND)> script) {
  CDialogDriver driver([&](HWND window) {
    script(window);
    if (IsOpen(window)) SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  return dialog.DoModal();
}

inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
inline std::wstring TextOf(HWND dialog, int id) { return GetWindowString(Item(dialog, id)); }
inline void Type(HWND dialog, int id, const std::wstring& text) { SetWindowTextW(Item(dialog, id), text.c_str()); }
inline void Press(HWND dialog, int id) { Click(Item(dialog, id)); }
inline bool IsTicked(HWND dialog, int id) {
  return SendMessageW(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
inline bool IsOn(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }
// The OK and Cancel commands of the dialog manager.
inline void PressOK(HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); }

// Picks the list entry at a position as the user would, with its notification.
inline void Choose(HWND dialog, int id, int position) {
  SendMessageW(Item(dialog, id), CB_SETCURSEL, WPARAM(position), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(Item(dialog, id)));
}
inline std::wstring ChosenText(HWND dialog, int id) {
  const HWND list = Item(dialog, id);
  const LRESULT entry = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (entry == CB_ERR) return L"";
  std::wstring text(size_t(SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(entry), 0)) + 1, L'\0');
  SendMessageW(list, CB_GETLBTEXT, WPARAM(entry), LPARAM(&text[0]));
  text.resize(text.size() - 1);
  return text;
}

inline int CountChildren(HWND dialog) { return int(ChildrenOf(dialog).size()); }

// With ZANDREL_DIALOG_SHOTS naming a folder, saves the dialog as a BMP
// there, for looking at the layout.
inline void SaveShot(HWND dialog, const char* name) {
  const char* folder = getenv("ZANDREL_DIALOG_SHOTS");
  if (!folder) return;
  RECT rect = {};
  GetWindowRect(dialog, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  BITMAPINFOHEADER header = {sizeof(header), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Wine's PrintWindow leaves the children out; the screen has them.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = DWORD((width * 3 + 3) & ~3);
  header.biSizeImage = stride * DWORD(height);
  BITMAPFILEHEADER file = {0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(header) + header.biSizeImage), 0, 0,
                           DWORD(sizeof(BITMAPFILEHEADER) + sizeof(header))};
  if (FILE* out = fopen((std::string(folder) + "/" + name + ".bmp").c_str(), "wb")) {
    fwrite(&file, sizeof(file), 1, out);
    fwrite(&header, sizeof(header), 1, out);
    fwrite(bits, 1, header.biSizeImage, out);
    fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace dialog_test

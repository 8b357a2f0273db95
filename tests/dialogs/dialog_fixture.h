#pragma once
// What the dialog tests share: settings of their own for each test, the
// dialogs installed behind the model's seams, and a way to work a modal
// dialog from inside its loop.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "dialogs/shape_dlg.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "tests/toolkit/dialog_driver.h"

namespace dialog_test {

inline std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallShapeDialogs();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Dialogs\\" + Widen(info->test_suite_name()) +
                              L"." + Widen(info->name()) + L"." + std::to_wstring(run)),
              0);
  }
  void TearDown() override { CloseSettingsKey(); }

  // A course of the rule set with that id, imperial unless asked otherwise.
  static void Prepare(CCourse& course, int32_t specList, bool metric = false) {
    course.SetSpecList(specList);
    course.SetMetric(metric);
  }
};

// A dialog that has ended is hidden until its modal loop returns.
inline bool IsOpen(HWND dialog) { return IsWindowVisible(dialog) != FALSE; }

// Runs the dialog with the script acting inside its modal loop; the script
// ends by pressing OK or Cancel, and a script that leaves the dialog open
// gets it cancelled. Returns the dialog's result.
inline int32_t RunDialog(CDialogBox& dialog, std::function<void(HWND)> script) {
  CDialogDriver driver([&](HWND window) {
    script(window);
    if (IsOpen(window)) SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  });
  return dialog.DoModal();
}

// A placed shape of the kind, as an edit of it sees it.
inline std::unique_ptr<CShape> NewShape(CCourse& course, int32_t typeId) {
  CShapeType* type = FindShapeTypeById(typeId);
  std::unique_ptr<CShape> shape(type->CreateShape());
  shape->Setup(&course, type, CPlacement(), kOrdinary);
  shape->InitNew();
  return shape;
}

inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
inline std::wstring TextOf(HWND dialog, int id) { return GetWindowString(Item(dialog, id)); }
inline bool IsChecked(HWND dialog, int id) {
  return SendMessageW(Item(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
inline bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }
inline void ClickItem(HWND dialog, int id) { Click(Item(dialog, id)); }
inline void Type(HWND dialog, int id, const std::wstring& text) { SetWindowTextW(Item(dialog, id), text.c_str()); }
inline void PressOK(HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); }
inline void PressCancel(HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }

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

// The child windows as "id class text" lines, for finding one's way in a
// new dialog.
inline std::string Describe(HWND dialog) {
  std::string out;
  for (const CChild& child : ChildrenOf(dialog)) {
    char line[256];
    std::snprintf(line, sizeof line, "%d %ls \"%ls\" %s\n", child.id, child.className.c_str(), child.text.c_str(),
                  IsWindowEnabled(child.window) ? "" : "(disabled)");
    out += line;
  }
  return out;
}

// The dialog as a 24-bit BMP, as the screen shows it, for looking at its
// layout.
inline void SavePicture(HWND dialog, const std::string& path) {
  RECT rect = {};
  GetWindowRect(dialog, &rect);
  const int32_t width = rect.right - rect.left;
  const int32_t height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Wine's PrintWindow leaves out the children; the screen has them all.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  BitBlt(dc, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const int32_t stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + stride * height;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, stride * height, 1, out);
    std::fclose(out);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// With ZANDREL_DIALOG_SHOTS naming a folder, saves the dialog there as
// NAME.bmp, for looking at the layout.
inline void SaveShot(HWND dialog, const char* name) {
  if (const char* folder = std::getenv("ZANDREL_DIALOG_SHOTS"))
    SavePicture(dialog, std::string(folder) + "/" + name + ".bmp");
}

}  // namespace dialog_test

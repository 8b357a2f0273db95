// The menus on a machine without any handler for web pages or mail: this
// process sees an empty classes root before anything asks about the web.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "app/menu_builder.h"
#include "core/web_access.h"
#include "tests/app/menu_description.h"
#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

namespace {

// Builds the menu bar and toolbar in a process where none of the three web handlers is found, then
// checks which entries are left. CWebAccess is asked only after the classes root has been
// redirected, and BuildMenus runs after that.
TEST(MenusWithoutWebHandlers, HelpHoldsOnlyAboutAndThereIsNoWebMenu) {
  HKEY empty = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Tavrin\\ZandrelTest\\NoClasses", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &empty, nullptr),
            ERROR_SUCCESS);
  // The override holds for this process only, so the user's real classes stay as they are.
  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, empty), ERROR_SUCCESS);
  ASSERT_FALSE(CWebAccess::Get().HasHtmlHandler());
  ASSERT_FALSE(CWebAccess::Get().HasHttpHandler());
  ASSERT_FALSE(CWebAccess::Get().HasMailHandler());

  InitCommonControls();
  HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 100, nullptr, nullptr, nullptr, nullptr);
  CMenu menuBar(2000, 2000, nullptr, kMenuBar);
  CToolbar toolbar(2000, 2000);
  toolbar.Create(holder, true, false);
  BuildMenus(nullptr, menuBar, toolbar, nullptr);
  // 2174, the web menu, would stand between 2160 and 2188.
  EXPECT_EQ(DescribeMenu(menuBar), "2047 2095 2136 2160 2188 2201");
  auto* help = dynamic_cast<CMenu*>(menuBar.FindById(2201));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(DescribeMenu(*help), "2207");
  EXPECT_EQ(toolbar.FindButton(2203), nullptr);

  // A null key puts the real classes root back before the substitute key is closed.
  RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  RegCloseKey(empty);
  DestroyWindow(holder);
}

}  // namespace

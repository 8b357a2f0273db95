/*
 * Checks the command table through what BuildMenus makes of it: submenus, help text ids, toolbar
 * buttons, accelerators and enabled states. The FrameMenus tests build with no course window and
 * read the result back as strings of ids, while the CourseMenus tests ask a real course window for
 * its menu bar and context menu. Expected entries that depend on the machine's web or mail
 * handlers are worked out through CWebAccess. The accelerator entries are state outside the
 * fixture, so SetUp empties them before it builds.
 */
#include "app/menu_builder.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "app/course_window.h"
#include "core/web_access.h"
#include "model/course.h"
#include "tests/app/menu_description.h"
#include "toolkit/accelerators.h"
#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

namespace {

// Writes the buttons as DescribeMenu writes a menu: ids in order, with "|" where GetChild answers
// null for a separator. Ids 2049 and 2053, a separator and 2072 give "2049 2053 | 2072".
std::string DescribeToolbar(const CToolbar& toolbar) {
  std::string text;
  for (size_t i = 0; i < toolbar.GetChildCount(); ++i) {
    if (!text.empty()) text += ' ';
    CToolbarItem* child = toolbar.GetChild(i);
    text += child ? std::to_string(child->GetId()) : "|";
  }
  return text;
}

// Answers null both for an unknown id and for an entry that is no submenu, so a test can use it to
// ask whether an optional menu is there.
CMenu* Submenu(CMenu& menuBar, CLS::Id id) { return dynamic_cast<CMenu*>(menuBar.FindById(id)); }

CCommand* Command(CMenu& menuBar, CLS::Id id) { return dynamic_cast<CCommand*>(menuBar.FindById(id)); }

// A hidden window to hold the toolbar.
class CHolder {
 public:
  CHolder() : m_window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 100, nullptr, nullptr, nullptr, nullptr)) {}
  ~CHolder() { DestroyWindow(m_window); }
  HWND Get() const { return m_window; }

 private:
  HWND m_window;
};

// The frame's copy of the table: no course window.
class FrameMenus : public testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    // Takes out entries left by earlier builds; otherwise the accelerator test would count more
    // than its 20.
    TakeAcceleratorEntries();
    toolbar.Create(holder.Get(), true, false);
    toolbar.AddSeparator(6);
    BuildMenus(nullptr, menuBar, toolbar, nullptr);
    // The enabled and checked states the tests read are those after both updates, which must
    // follow BuildMenus.
    menuBar.Update();
    toolbar.Update();
  }

  // Declared before the toolbar so that it is destroyed after it: the toolbar is created inside
  // this window.
  CHolder holder;
  CMenu menuBar{2000, 2000, nullptr, kMenuBar};
  CToolbar toolbar{2000, 2000};
};

std::string RecentFileIds() {
  std::string ids;
  // Sixteen ids, each with a space before it, so the result can follow a "|" directly: "| 2078
  // 2079" and so on up to 2093.
  for (int id = 2078; id <= 2093; ++id) ids += " " + std::to_string(id);
  return ids;
}

TEST_F(FrameMenus, EachSubmenuHoldsItsCommandsInOrder) {
  const CWebAccess& web = CWebAccess::Get();
  std::string bar = "2047 2095 2136 2160";
  // Either handler is enough for the web menu 2174, while the first two Help entries below depend
  // on the HTML handler.
  if (web.HasHttpHandler() || web.HasMailHandler()) bar += " 2174";
  bar += " 2188 2201";
  EXPECT_EQ(DescribeMenu(menuBar), bar);
  struct {
    CLS::Id menu;
    std::string entries;
  } cases[] = {
      // 2069 is offered only on old systems; 2071 is an accelerator only.
      {2047, "2049 2051 2053 2057 2059 2061 2063 2065 2067 | 2072 2074 | 2076 |" + RecentFileIds()},
      {2095, "2097 2100 | 2103 2105 2107 2109 2111 2113 | 2115 2117 | 2119 2122 | 2124 2126 2128 | 2130 2132 2134"},
      {2136, "2142 2150 2152 | 2144 2146 2156 | 2154 2148 2158 | 2138 2140"},
      {2160, "2162 2164 | 2166 2168 2170 2172"},
      {2188, "2190 2192 | 2194 2196 2198"},
      {2201, web.HasHtmlHandler() ? "2203 2205 | 2207" : "2207"},
  };
  for (const auto& c : cases) {
    CMenu* menu = Submenu(menuBar, c.menu);
    ASSERT_NE(menu, nullptr) << c.menu;
    EXPECT_EQ(DescribeMenu(*menu), c.entries) << c.menu;
    // A submenu's help text has the id after its own, so 2047 goes with 2048.
    EXPECT_EQ(menu->GetHelpTextId(), c.menu + 1);
  }
  // Null on a machine with neither handler, where the bar was already checked to lack this menu.
  if (CMenu* web = Submenu(menuBar, 2174)) {
    EXPECT_EQ(DescribeMenu(*web), "2178 2180 2182 2184 2186");
  }
  // FindById also looks inside the submenus, as the lookups of single commands rely on, so null
  // here means that no submenu holds 2071.
  EXPECT_EQ(menuBar.FindById(2071), nullptr);
}

TEST_F(FrameMenus, HelpTextsFollowTheTable) {
  // The help id is not always the next number: 2097 goes with 2099 and 2100 with 2102. The first
  // and last recent file entries, 2078 and 2093, share 2094.
  const struct {
    CLS::Id id;
    CLS::Id help;
  } cases[] = {{2049, 2050}, {2097, 2099}, {2100, 2102}, {2119, 2120}, {2078, 2094},
               {2093, 2094}, {2207, 2208}, {2138, 2139}, {2172, 2173}};
  for (const auto& c : cases) {
    CCommand* command = Command(menuBar, c.id);
    ASSERT_NE(command, nullptr) << c.id;
    EXPECT_EQ(command->GetHelpTextId(), c.help) << c.id;
  }
}

TEST_F(FrameMenus, CourseCommandsAreGreyedWithoutACourseWindow) {
  const CLS::Id greyed[] = {2051, 2057, 2059, 2061, 2063, 2065, 2072, 2097, 2100, 2103, 2105, 2107, 2109,
                            2111, 2113, 2115, 2117, 2119, 2122, 2124, 2126, 2128, 2130, 2132, 2134, 2142,
                            2150, 2152, 2144, 2146, 2156, 2154, 2148, 2158, 2162, 2164, 2166, 2168, 2170,
                            2172, 2190, 2192, 2194, 2196, 2198};
  for (CLS::Id id : greyed) EXPECT_FALSE(Command(menuBar, id)->IsEnabled()) << id;
  // These need no course, so they stay enabled in the frame.
  const CLS::Id offered[] = {2049, 2053, 2074, 2076, 2138, 2140, 2207};
  for (CLS::Id id : offered) EXPECT_TRUE(Command(menuBar, id)->IsEnabled()) << id;
  EXPECT_TRUE(Command(menuBar, 2138)->IsChecked());
  EXPECT_TRUE(Command(menuBar, 2140)->IsChecked());
  // The submenus of course commands only are greyed as a whole.
  EXPECT_FALSE(Submenu(menuBar, 2095)->IsEnabled());
  EXPECT_FALSE(Submenu(menuBar, 2160)->IsEnabled());
  // 2047 mixes both kinds: 2051 is greyed but 2049 is not, so the submenu must still open.
  EXPECT_TRUE(Submenu(menuBar, 2047)->IsEnabled());
}

TEST_F(FrameMenus, MainToolbarButtonsAndTheirState) {
  // Type 2 is RT_BITMAP. Without the bitmap 2063 the full button list cannot be expected, and the
  // next test checks the part that does not need it.
  if (!FindResourceW(nullptr, MAKEINTRESOURCEW(2063), MAKEINTRESOURCEW(2)))
    GTEST_SKIP() << "the program's pictures are not linked into this test";
  EXPECT_EQ(DescribeToolbar(toolbar),
            "2049 2053 2059 2063 | 2072 | 2097 2100 | 2103 2105 2111 2113 | 2142 2150 2152 2144 2148 | "
            "2162 2164 2166 2168 | 2194 2196"
            + std::string(CWebAccess::Get().HasHtmlHandler() ? " | 2203" : ""));
  // Asks the Windows control itself, which shows that the state from Update() has reached the real
  // buttons.
  const HWND window = toolbar.GetWindow();
  for (CLS::Id id : {2059, 2072, 2097, 2103, 2105, 2111, 2113, 2162, 2063, 2194})
    EXPECT_FALSE(SendMessageW(window, TB_ISBUTTONENABLED, id, 0)) << id;
  for (CLS::Id id : {2049, 2053}) EXPECT_TRUE(SendMessageW(window, TB_ISBUTTONENABLED, id, 0)) << id;
}

TEST_F(FrameMenus, StandardButtonsWithoutThePictures) {
  // The buttons made from the common controls' own images are there
  // whatever pictures the program carries, in the table's order.
  std::string standard;
  // Buttons outside the list, such as 2063, are passed over, so the expected string is the same
  // with and without the program's pictures.
  for (size_t i = 0; i < toolbar.GetChildCount(); ++i) {
    CToolbarItem* child = toolbar.GetChild(i);
    if (!child) continue;
    const CLS::Id id = child->GetId();
    if (id == 2049 || id == 2053 || id == 2059 || id == 2072 || id == 2097 || id == 2100 || id == 2103 ||
        id == 2105 || id == 2111 || id == 2113)
      standard += (standard.empty() ? "" : " ") + std::to_string(id);
  }
  EXPECT_EQ(standard, "2049 2053 2059 2072 2097 2100 2103 2105 2111 2113");
}

TEST_F(FrameMenus, AcceleratorsInTableOrderThenTheFixedOnes) {
  const std::vector<ACCEL> entries = TakeAcceleratorEntries();
  // The first twelve rows come in table order, up to 2115. The other eight are fixed, such as
  // Alt+Backspace as a second key for 2097 beside Ctrl+Z. The last two lack FVIRTKEY, so their key
  // is a character and "/" and "?" each need a row. F1 is expected to lead to 2203 whatever
  // handlers the machine has.
  const struct {
    BYTE flags;
    WORD key;
    WORD command;
  } want[] = {
      {FVIRTKEY | FCONTROL, 'N', 2049},
      {FVIRTKEY | FCONTROL, 'O', 2053},
      {FVIRTKEY | FCONTROL, 'S', 2059},
      {FVIRTKEY | FCONTROL | FSHIFT, 'P', 2071},
      {FVIRTKEY | FCONTROL, 'P', 2072},
      {FVIRTKEY | FCONTROL, 'Z', 2097},
      {FVIRTKEY | FCONTROL, 'Y', 2100},
      {FVIRTKEY | FCONTROL, 'X', 2103},
      {FVIRTKEY | FCONTROL, 'C', 2105},
      {FVIRTKEY | FCONTROL, 'V', 2111},
      {FVIRTKEY, VK_DELETE, 2113},
      {FVIRTKEY | FCONTROL, 'A', 2115},
      {FVIRTKEY | FALT, VK_BACK, 2097},
      {FVIRTKEY | FSHIFT, VK_DELETE, 2103},
      {FVIRTKEY | FCONTROL, VK_INSERT, 2105},
      {FVIRTKEY | FSHIFT, VK_INSERT, 2111},
      {FVIRTKEY, VK_F1, 2203},
      {FVIRTKEY | FSHIFT, VK_F1, 2203},
      {FALT, L'/', 2207},
      {FALT, L'?', 2207},
  };
  // Must stop the test on a mismatch, because the loop uses one index for both arrays.
  ASSERT_EQ(entries.size(), std::size(want));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].fVirt, want[i].flags) << i;
    EXPECT_EQ(entries[i].key, want[i].key) << i;
    EXPECT_EQ(entries[i].cmd, want[i].command) << i;
  }
}

// A course window's own copy: bound to it, with its context menu.
TEST(CourseMenus, ContextMenuAndBoundCommands) {
  InitCommonControls();
  auto* window = new CCourseWindow(new CCourse(L"", L""));
  CMenu& context = window->GetContextMenu();
  EXPECT_EQ(DescribeMenu(context), "2103 2105 2107 2111 2113 | 2119 | 2124 2126 2128 | 2142 2150 2152 2144 2146 2154 2148");
  CMenu& menuBar = window->GetMenuBar();
  // Course commands of a window are live; those that need no state are on.
  for (CLS::Id id : {2051, 2057, 2059, 2061, 2105, 2115, 2124, 2154, 2190})
    EXPECT_TRUE(Command(menuBar, id)->IsEnabled()) << id;
  EXPECT_TRUE(Command(menuBar, 2063)->IsEnabled());
  // The menu bar and the context menu hold separate entries for 2105, so each must have a listener
  // of its own.
  EXPECT_FALSE(Command(menuBar, 2105)->GetActionListener().IsNull());
  EXPECT_FALSE(Command(context, 2105)->GetActionListener().IsNull());
  window->Destroy();
}

// Every entry of a course window's menu bar, its submenus and its context
// menu carries an access key, as the frame's own menu bar does; only an
// entry all of whose letters other entries took goes without.
TEST(CourseMenus, EveryEntryHasAnAccessKey) {
  InitCommonControls();
  auto* window = new CCourseWindow(new CCourse(L"", L""));
  // Works in two passes, since an entry may lose its letter to one further down: the first
  // collects the labels and the access keys in use, the second looks at labels without a key. A
  // label "Copy" without "&" passes only if C, O, P and Y are all taken in the same menu.
  const auto checkEntries = [](HMENU menu, const std::wstring& where) {
    std::vector<std::wstring> labels;
    std::wstring taken;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      if (GetMenuStringW(menu, i, text, 256, MF_BYPOSITION) == 0) continue;  // a separator
      const std::wstring caption(text);
      // Drops the shortcut text after the tab, so that the letters of "Ctrl+S" do not count as
      // candidates. Without a tab, find answers npos and the whole caption stays.
      labels.push_back(caption.substr(0, caption.find(L'\t')));
      const size_t amp = labels.back().find(L'&');
      if (amp != std::wstring::npos && amp + 1 < labels.back().size())
        taken += static_cast<wchar_t>(towupper(labels.back()[amp + 1]));
    }
    for (const std::wstring& label : labels) {
      if (label.find(L'&') != std::wstring::npos) continue;
      for (wchar_t c : label) {
        if (!iswalnum(c)) continue;
        EXPECT_NE(taken.find(static_cast<wchar_t>(towupper(c))), std::wstring::npos)
            << where << L": " << label << L" could have had " << std::wstring(1, c);
      }
    }
    // More than half of the labels must have a key: of five labels at least three. An empty menu
    // fails as well, since 0 is not greater than 0.
    EXPECT_GT(taken.size(), labels.size() / 2) << where;
    return labels.size();
  };
  const HMENU bar = window->GetMenuBar().GetHandle();
  EXPECT_GT(checkEntries(bar, L"menu bar"), 5u);
  // GetSubMenu answers null for an entry that opens nothing. Each submenu is checked by itself,
  // because access keys need to differ only within one menu.
  for (int i = 0; i < GetMenuItemCount(bar); ++i)
    if (const HMENU submenu = GetSubMenu(bar, i)) checkEntries(submenu, L"submenu " + std::to_wstring(i));
  EXPECT_GT(checkEntries(window->GetContextMenu().GetHandle(), L"context menu"), 5u);
  window->Destroy();
}

}  // namespace

/*
 * Builds small menu trees and drives them through real Win32 menus, a toolbar and a status bar,
 * reading results back from Windows rather than from the toolkit's own objects. Commands are bound
 * to plain source structs: a run listener counts executions, and an update listener copies the
 * source's flags into the command. Changing a flag therefore shows in the menu only after an
 * Update or a dispatched command has pulled it. Accelerators collect in a table shared between
 * tests, so a fixture or test empties it with TakeAcceleratorEntries before relying on its
 * contents.
 */
#include "toolkit/menus.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/accelerators.h"
#include "toolkit/toolbar.h"

namespace {
// Stands in for the application state behind one command; tests flip the flags directly and count
// runs in ran.
struct CSource {
  bool enabled = true, checked = false, visible = true;
  int ran = 0;
  // Called by the command's update listener; all three flags are written each time, so no earlier
  // state survives a pull.
  void Pull(CCommand* command) {
    command->SetEnabled(enabled);
    command->SetChecked(checked);
    command->SetVisible(visible);
  }
  void Run(CLS::Id) { ++ran; }
};

// The item argument is a position or a command id, depending on byPosition. The caption is copied
// to text because dwTypeData in the returned struct points at the local buffer and must not be
// read by callers. Captions beyond 127 characters are cut.
MENUITEMINFOW InfoOf(HMENU menu, UINT item, bool byPosition, std::wstring* text = nullptr) {
  wchar_t buffer[128] = {};
  MENUITEMINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
  info.dwTypeData = buffer;
  info.cch = 128;
  GetMenuItemInfoW(menu, item, byPosition, &info);
  if (text) *text = buffer;
  return info;
}

// A menu bar with one popup holding three commands.
struct CTree {
  // Must be declared before file, whose initializer already adds a submenu to it.
  CMenu bar{2000, 2000, nullptr, kMenuBar};
  CMenu* file = CreateSubmenu(bar, 2047, 2048, kMenuPopup);
  // The listeners keep working on these members by address, so a CTree has to stay where it was
  // built.
  CSource open, save, other;
  CToolbar toolbar{2000, 2000};

  CTree() {
    AddCommand(file, nullptr, nullptr, 2053, 2054, MakeMemberListener(&open, &CSource::Run),
               MakeMemberListener(&open, &CSource::Pull), kAccelCtrl, 'O', false);
    // The second call in a row is deliberate: the tests expect it to add nothing, leaving open,
    // separator, save and other at positions 0 to 3.
    file->AddSeparator();
    file->AddSeparator();
    AddCommand(file, nullptr, nullptr, 2059, 2060, MakeMemberListener(&save, &CSource::Run),
               MakeMemberListener(&save, &CSource::Pull), kAccelNone, 0, true);
    // This command has an empty run listener, which lets a test dispatch an id that has nothing to
    // execute.
    AddCommand(file, nullptr, nullptr, 2300, 2301, CEventListener<CLS::Id>(),
               MakeMemberListener(&other, &CSource::Pull), kAccelNone, 0, false);
    // Discards the Ctrl+O entry added above, so that it does not remain in the shared table.
    TakeAcceleratorEntries();
    bar.RefreshTexts();
  }
};
}  // namespace

TEST(Menus, EntriesSeparatorsAndLabels) {
  CTree tree;
  ASSERT_NE(tree.file, nullptr);
  // These ids are refused with a null result, and the count of 1 below shows that no entry was
  // left behind in the bar.
  EXPECT_EQ(CreateSubmenu(tree.bar, 2001, 2001, kMenuPopup), nullptr);
  EXPECT_EQ(CreateSubmenu(tree.bar, 2055, 2055, kMenuPopup), nullptr);
  ASSERT_EQ(GetMenuItemCount(tree.bar.GetHandle()), 1);
  ASSERT_EQ(GetMenuItemCount(tree.file->GetHandle()), 4);  // one separator only

  std::wstring text;
  MENUITEMINFOW info = InfoOf(tree.bar.GetHandle(), 0, true, &text);
  EXPECT_EQ(info.hSubMenu, tree.file->GetHandle());
  // Access keys: each caption starts with a capital letter no other shares.
  EXPECT_EQ(text, L"&" + GetUiText(2047));
  InfoOf(tree.file->GetHandle(), 2053, false, &text);
  // The accelerator follows a tab, which Windows uses to align it in a column of its own.
  EXPECT_EQ(text, L"&" + GetUiText(2053) + L"\t" + FormatUiText1(2041, L"O"));
  EXPECT_TRUE(InfoOf(tree.file->GetHandle(), 1, true).fType & MFT_SEPARATOR);
  EXPECT_TRUE(InfoOf(tree.file->GetHandle(), 2059, false).fType & MFT_RADIOCHECK);

  // The search from the bar descends into submenus and yields the same node as asking the entry
  // itself; child 2 is save because the separator counts as child 1.
  EXPECT_EQ(tree.bar.FindById(2059), tree.file->GetChild(2)->Node().FindById(2059));
  EXPECT_EQ(tree.bar.FindByHandle(tree.file->GetHandle()), tree.file);
}

TEST(Menus, HiddenLeafTakesNoRoomAndComesBackWithItsState) {
  CTree tree;
  tree.save.checked = true;
  tree.save.enabled = false;
  tree.save.visible = false;
  tree.bar.Update();
  MENUITEMINFOW info = InfoOf(tree.file->GetHandle(), 2059, false);
  // A hidden entry stays in the menu and is still found by its id. It becomes owner-drawn, so
  // Windows asks for its size with WM_MEASUREITEM, which the dispatcher answers with 0 by 0.
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
  EXPECT_TRUE(info.fState & MFS_GRAYED);

  tree.save.visible = true;
  tree.bar.Update();
  std::wstring text;
  info = InfoOf(tree.file->GetHandle(), 2059, false, &text);
  EXPECT_FALSE(info.fType & MFT_OWNERDRAW);
  EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
  EXPECT_TRUE(info.fState & MFS_CHECKED);
  EXPECT_TRUE(info.fState & MFS_GRAYED);
  // No tab part here, since save was added with kAccelNone.
  EXPECT_EQ(text, L"&" + GetUiText(2059));
}

TEST(Menus, SubmenuWithNoEnabledEntryIsGreyInItsParent) {
  CTree tree;
  tree.open.enabled = tree.save.enabled = tree.other.enabled = false;
  tree.bar.Update();
  EXPECT_FALSE(tree.file->IsEnabled());
  EXPECT_TRUE(InfoOf(tree.bar.GetHandle(), 0, true).fState & MFS_GRAYED);
  // Still the same submenu after its entry was rewritten.
  tree.bar.RefreshTexts();
  EXPECT_EQ(InfoOf(tree.bar.GetHandle(), 0, true).hSubMenu, tree.file->GetHandle());
  EXPECT_TRUE(InfoOf(tree.bar.GetHandle(), 0, true).fState & MFS_GRAYED);
  // One enabled entry out of three is enough to make the submenu available again.
  tree.save.enabled = true;
  tree.bar.Update();
  EXPECT_FALSE(InfoOf(tree.bar.GetHandle(), 0, true).fState & MFS_GRAYED);
}

TEST(Menus, DispatchRunsTheCommandAndPullsTheState) {
  CTree tree;
  LRESULT result = -1;
  // No Update follows, so the grey state checked below can only come from the pull made by the
  // dispatch.
  tree.open.enabled = false;
  EXPECT_TRUE(DispatchCommandMessage(WM_COMMAND, 2053, 0, tree.bar, tree.toolbar, nullptr, result));
  EXPECT_EQ(tree.open.ran, 1);
  // The state was pulled after the command ran.
  EXPECT_TRUE(InfoOf(tree.file->GetHandle(), 2053, false).fState & MFS_GRAYED);
  // A known id counts as handled even without a run listener, whereas 2105 belongs to nothing in
  // this tree and is reported as unhandled.
  EXPECT_TRUE(DispatchCommandMessage(WM_COMMAND, 2300, 0, tree.bar, tree.toolbar, nullptr, result));
  EXPECT_FALSE(DispatchCommandMessage(WM_COMMAND, 2105, 0, tree.bar, tree.toolbar, nullptr, result));
  EXPECT_FALSE(DispatchCommandMessage(WM_PAINT, 0, 0, tree.bar, tree.toolbar, nullptr, result));

  MEASUREITEMSTRUCT measure = {};
  // Starts from a nonzero size so that the zeros below prove the handler wrote both fields.
  measure.itemWidth = measure.itemHeight = 50;
  EXPECT_TRUE(DispatchCommandMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), tree.bar,
                                     tree.toolbar, nullptr, result));
  EXPECT_EQ(measure.itemWidth, 0u);
  EXPECT_EQ(measure.itemHeight, 0u);
}

namespace {
// A window holding a toolbar and a status bar whose first part shows the
// texts.
struct CBars {
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  // A child of parent, so destroying parent in the destructor takes the status bar with it.
  HWND status = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", parent, 60000);
  CToolbar toolbar{2000, 2000};
  CBars() { toolbar.Create(parent, true, false); }
  ~CBars() { DestroyWindow(parent); }
  std::wstring StatusText() const {
    // SB_GETTEXTW is given no buffer length, so texts must stay below 256 characters.
    wchar_t text[256] = {};
    SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return text;
  }
};
}  // namespace

TEST(Menus, AddCommandPlacesEntriesButtonsAndAccelerators) {
  CBars bars;
  CMenu bar{2000, 2000, nullptr, kMenuBar};
  CMenu* edit = CreateSubmenu(bar, 2095, 2096, kMenuPopup);
  CMenu context{2000, 2000, nullptr, kMenuContext};
  // Drops entries left by earlier tests; the exact count below depends on it.
  TakeAcceleratorEntries();
  const CEventListener<CLS::Id> none;
  const CEventListener<CCommand*> noUpdate;
  AddCommand(edit, &bars.toolbar, &context, 2105, 2106, none, noUpdate, kAccelCtrl, 'C', false);
  AddCommand(edit, &bars.toolbar, nullptr, 2300, 2301, none, noUpdate, kAccelNone, 0, false);
  AddCommand(edit, &bars.toolbar, nullptr, 2071, 2072, none, noUpdate, kAccelCtrl, 'W', false);
  AddCommand(edit, nullptr, nullptr, 2203, 2204, none, noUpdate, kAccelCtrl, 'H', false);
  AddCommand(edit, nullptr, nullptr, 2069, 2070, none, noUpdate, kAccelNone, 0, false);

  // Copy: in both menus, a button with its standard picture; the command
  // without a picture has no button; 2071 lives only in the table.
  EXPECT_NE(edit->FindById(2105), nullptr);
  EXPECT_NE(context.FindById(2105), nullptr);
  EXPECT_NE(edit->FindById(2300), nullptr);
  EXPECT_EQ(edit->FindById(2071), nullptr);
  EXPECT_EQ(edit->FindById(2069), nullptr);  // the association is not handed over here
  ASSERT_EQ(bars.toolbar.GetChildCount(), 1u);
  EXPECT_EQ(bars.toolbar.GetChild(0)->GetId(), 2105);
  EXPECT_EQ(bars.toolbar.GetChild(0)->GetImageIndex(), 1);
  // The help command keeps no accelerator, and its entry shows none.
  auto* help = dynamic_cast<CCommand*>(edit->FindById(2203));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->GetAccelKind(), kAccelNone);

  const std::vector<ACCEL> entries = TakeAcceleratorEntries();
  // Of the three accelerators requested, Ctrl+C and Ctrl+W are kept in the order they were added
  // and Ctrl+H is dropped, which gives the 2; eight further entries follow them.
  ASSERT_EQ(entries.size(), 2u + 8u);
  EXPECT_EQ(entries[0].cmd, 2105);
  EXPECT_EQ(entries[1].cmd, 2071);
  EXPECT_EQ(entries[1].key, 'W');
}

TEST(Menus, StatusTextsFollowTheMenuAndTheToolbar) {
  CBars bars;
  CTree tree;
  // Uses the toolbar from bars, which has a window, instead of the tree's own.
  auto dispatch = [&](UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    return DispatchCommandMessage(message, wParam, lParam, tree.bar, bars.toolbar, bars.status, result);
  };
  // The low word is a command id for a plain entry but a position for a popup. Flags of 0xFFFF
  // with a null menu are how Windows reports closing. Text 2000 is the idle text, which a system
  // menu entry also gets although 2059 matches a command.
  const struct {
    WPARAM wParam;
    HMENU menu;
    CLS::Id text;
  } selections[] = {
      {MAKEWPARAM(2053, MF_STRING), tree.file->GetHandle(), 2054},  // a command: its help
      {MAKEWPARAM(0, MF_POPUP), tree.bar.GetHandle(), 2000},        // a title in the bar
      {MAKEWPARAM(2059, MF_STRING | MF_SYSMENU), tree.file->GetHandle(), 2000},
      {MAKEWPARAM(0xFFFF, 0xFFFF), nullptr, 2000},  // the menu closed
  };
  for (const auto& s : selections) {
    EXPECT_TRUE(dispatch(WM_MENUSELECT, s.wParam, reinterpret_cast<LPARAM>(s.menu)));
    EXPECT_EQ(bars.StatusText(), GetUiText(s.text)) << LOWORD(s.wParam);
  }
  // A submenu entry shows the submenu's help.
  CMenu* nested = CreateSubmenu(*tree.file, 2095, 2096, kMenuPopup);
  ASSERT_NE(nested, nullptr);
  // The nested submenu was appended after the four existing entries, so the count is 5 and its
  // position 4.
  const int position = GetMenuItemCount(tree.file->GetHandle()) - 1;
  dispatch(WM_MENUSELECT, MAKEWPARAM(position, MF_POPUP), reinterpret_cast<LPARAM>(tree.file->GetHandle()));
  EXPECT_EQ(bars.StatusText(), GetUiText(2096));
  dispatch(WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(bars.StatusText(), GetUiText(2000));

  // A toolbar tooltip shows the button's help while it is up.
  auto item = std::make_unique<CToolbarItem>(2053, 2054, bars.toolbar, kAccelNone, 0);
  item->SetImageIndex(0);
  bars.toolbar.Append(std::move(item));
  // For this notification idFrom carries the button's command id, from which the help text 2054 is
  // found.
  NMHDR header = {bars.toolbar.GetWindow(), 2053, UINT(TTN_SHOW)};
  EXPECT_TRUE(dispatch(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)));
  EXPECT_EQ(bars.StatusText(), GetUiText(2054));
  header.code = UINT(TTN_POP);
  dispatch(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(bars.StatusText(), GetUiText(2000));
}

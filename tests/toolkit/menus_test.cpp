#include "toolkit/menus.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/accelerators.h"
#include "toolkit/toolbar.h"

namespace {
struct CSource {
  bool enabled = true, checked = false, visible = true;
  int ran = 0;
  void Pull(CCommand* command) {
    command->SetEnabled(enabled);
    command->SetChecked(checked);
    command->SetVisible(visible);
  }
  void Run(CLS::Id) { ++ran; }
};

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
  CMenu bar{2000, 2000, nullptr, kMenuBar};
  CMenu* file = CreateSubmenu(bar, 2047, 2048, kMenuPopup);
  CSource open, save, other;
  CToolbar toolbar{2000, 2000};

  CTree() {
    AddCommand(file, nullptr, nullptr, 2053, 2054, MakeMemberListener(&open, &CSource::Run),
               MakeMemberListener(&open, &CSource::Pull), kAccelCtrl, 'O', false);
    file->AddSeparator();
    file->AddSeparator();
    AddCommand(file, nullptr, nullptr, 2059, 2060, MakeMemberListener(&save, &CSource::Run),
               MakeMemberListener(&save, &CSource::Pull), kAccelNone, 0, true);
    AddCommand(file, nullptr, nullptr, 2300, 2301, CEventListener<CLS::Id>(),
               MakeMemberListener(&other, &CSource::Pull), kAccelNone, 0, false);
    TakeAcceleratorEntries();
    bar.RefreshTexts();
  }
};
}  // namespace

TEST(Menus, EntriesSeparatorsAndLabels) {
  CTree tree;
  ASSERT_NE(tree.file, nullptr);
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
  EXPECT_EQ(text, L"&" + GetUiText(2053) + L"\t" + FormatUiText1(2041, L"O"));
  EXPECT_TRUE(InfoOf(tree.file->GetHandle(), 1, true).fType & MFT_SEPARATOR);
  EXPECT_TRUE(InfoOf(tree.file->GetHandle(), 2059, false).fType & MFT_RADIOCHECK);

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
  tree.save.enabled = true;
  tree.bar.Update();
  EXPECT_FALSE(InfoOf(tree.bar.GetHandle(), 0, true).fState & MFS_GRAYED);
}

TEST(Menus, DispatchRunsTheCommandAndPullsTheState) {
  CTree tree;
  LRESULT result = -1;
  tree.open.enabled = false;
  EXPECT_TRUE(DispatchCommandMessage(WM_COMMAND, 2053, 0, tree.bar, tree.toolbar, nullptr, result));
  EXPECT_EQ(tree.open.ran, 1);
  // The state was pulled after the command ran.
  EXPECT_TRUE(InfoOf(tree.file->GetHandle(), 2053, false).fState & MFS_GRAYED);
  EXPECT_TRUE(DispatchCommandMessage(WM_COMMAND, 2300, 0, tree.bar, tree.toolbar, nullptr, result));
  EXPECT_FALSE(DispatchCommandMessage(WM_COMMAND, 2105, 0, tree.bar, tree.toolbar, nullptr, result));
  EXPECT_FALSE(DispatchCommandMessage(WM_PAINT, 0, 0, tree.bar, tree.toolbar, nullptr, result));

  MEASUREITEMSTRUCT measure = {};
  measure.itemWidth = measure.itemHeight = 50;
  EXPECT_TRUE(DispatchCommandMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), tree.bar,
                                     tree.toolbar, nullptr, result));
  EXPECT_EQ(measure.itemWidth, 0u);
  EXPECT_EQ(measure.itemHeight, 0u);
}

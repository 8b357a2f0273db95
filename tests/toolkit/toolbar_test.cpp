#include "toolkit/toolbar.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// A top-level window to hold the toolbar.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    m_toolbar.Create(m_parent, true, false);
  }
  void TearDown() override { DestroyWindow(m_parent); }

  // A button whose update listener copies the fields of this fixture.
  CToolbarItem& AddButton(CLS::Id id, CLS::Id helpTextId, int32_t accelKind = kAccelNone,
                          uint16_t key = 0) {
    auto item = std::make_unique<CToolbarItem>(id, helpTextId, m_toolbar, accelKind, key);
    item->SetImageIndex(0);
    CToolbarItem& added = *item;
    m_toolbar.Append(std::move(item));
    return added;
  }

  TBBUTTON ButtonAt(int index) {
    TBBUTTON button = {};
    SendMessageW(m_toolbar.GetWindow(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    return button;
  }
  bool Ask(UINT message, CLS::Id id) {
    return SendMessageW(m_toolbar.GetWindow(), message, WPARAM(id), 0) != 0;
  }

  HWND m_parent = nullptr;
  CToolbar m_toolbar{2000, 2000};
};

struct CState {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
};

// Update listeners are member listeners on a small receiver, as the owners
// of the program install them.
struct CStateSource {
  CState state;
  void Pull(CCommand* command) {
    command->SetEnabled(state.enabled);
    command->SetChecked(state.checked);
    command->SetVisible(state.visible);
  }
};
}  // namespace

TEST_F(ToolbarTest, PendingSeparatorComesBeforeTheNextButtonOnly) {
  m_toolbar.AddSeparator(6);
  AddButton(2049, 2050);
  m_toolbar.RequestSeparator();
  m_toolbar.RequestSeparator();
  AddButton(2053, 2054);
  AddButton(2059, 2060);

  ASSERT_EQ(SendMessageW(m_toolbar.GetWindow(), TB_BUTTONCOUNT, 0, 0), 5);
  const struct {
    int style;
    int bitmap;
    int command;
  } expected[] = {{TBSTYLE_SEP, 6, 0}, {TBSTYLE_BUTTON, 0, 2049}, {TBSTYLE_SEP, 8, 0},
                  {TBSTYLE_BUTTON, 0, 2053}, {TBSTYLE_BUTTON, 0, 2059}};
  for (int i = 0; i < 5; ++i) {
    const TBBUTTON button = ButtonAt(i);
    EXPECT_EQ(button.fsStyle & TBSTYLE_SEP, expected[i].style) << i;
    EXPECT_EQ(button.iBitmap, expected[i].bitmap) << i;
    if (expected[i].command) {
      EXPECT_EQ(button.idCommand, expected[i].command) << i;
    }
  }
  // The null child stands for the separator in the command tree too.
  ASSERT_EQ(m_toolbar.GetChildCount(), 4u);
  EXPECT_EQ(m_toolbar.GetChild(1), nullptr);
  EXPECT_EQ(m_toolbar.FindById(2053), m_toolbar.GetChild(2));
  EXPECT_EQ(m_toolbar.FindById(2000), &m_toolbar);
  EXPECT_EQ(m_toolbar.FindById(2105), nullptr);
}

TEST_F(ToolbarTest, UpdatePullsButtonStatesIntoTheWindow) {
  CStateSource first, second;
  CToolbarItem& a = AddButton(2049, 2050);
  CToolbarItem& b = AddButton(2053, 2054);
  a.SetUpdateListener(MakeMemberListener(&first, &CStateSource::Pull));
  b.SetUpdateListener(MakeMemberListener(&second, &CStateSource::Pull));

  first.state = {false, true, true};
  second.state = {false, false, false};
  EXPECT_TRUE(m_toolbar.Update());
  EXPECT_FALSE(Ask(TB_ISBUTTONENABLED, 2049));
  EXPECT_TRUE(Ask(TB_ISBUTTONCHECKED, 2049));
  EXPECT_TRUE(Ask(TB_ISBUTTONHIDDEN, 2053));
  // No enabled button disables the toolbar, which stays visible.
  EXPECT_FALSE(m_toolbar.IsEnabled());
  EXPECT_TRUE(m_toolbar.IsVisible());

  second.state = {true, false, true};
  m_toolbar.Update();
  EXPECT_FALSE(Ask(TB_ISBUTTONHIDDEN, 2053));
  EXPECT_TRUE(Ask(TB_ISBUTTONENABLED, 2053));
  EXPECT_TRUE(m_toolbar.IsEnabled());
}

TEST_F(ToolbarTest, TooltipNotifications) {
  CToolbarItem& plain = AddButton(2053, 2054, kAccelCtrl, 'O');
  plain.SetText(L"Open...");
  CToolbarItem& longer = AddButton(2059, 2060);
  longer.SetText(std::wstring(60, L'x'));

  struct {
    CLS::Id id;
    std::wstring text;
  } cases[] = {{2053, L"Open " + FormatUiText1(2044, L"O")}, {2059, std::wstring(40, L'x')}};
  for (const auto& c : cases) {
    NMTTDISPINFOW info = {};
    info.hdr.code = TTN_GETDISPINFOW;
    info.hdr.idFrom = UINT_PTR(c.id);
    wmemset(info.szText, L'#', 80);
    CLS::Id textId = 0;
    EXPECT_FALSE(m_toolbar.OnNotify(&info.hdr, &textId));
    EXPECT_EQ(std::wstring(info.lpszText), c.text) << c.id;
  }

  NMHDR header = {};
  header.idFrom = 2053;
  header.code = UINT(TTN_SHOW);
  CLS::Id textId = 0;
  EXPECT_TRUE(m_toolbar.OnNotify(&header, &textId));
  EXPECT_EQ(textId, 2054);
  header.code = UINT(TTN_POP);
  EXPECT_TRUE(m_toolbar.OnNotify(&header, &textId));
  EXPECT_EQ(textId, 2000);
  // A button the toolbar does not have gives no text.
  header.idFrom = 2111;
  header.code = UINT(TTN_SHOW);
  EXPECT_FALSE(m_toolbar.OnNotify(&header, &textId));
}

namespace {
// A 4-bit packed DIB of two pixels, indexes 3 and 5, with colour table
// entries 3 and 9 light grey.
std::vector<uint8_t> GreyPicture() {
  std::vector<uint8_t> dib(40 + 16 * 4 + 4, 0);
  BITMAPINFOHEADER header = {};
  header.biSize = 40;
  header.biWidth = 2;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = 4;
  std::memcpy(dib.data(), &header, 40);
  auto set = [&](int index, uint8_t r, uint8_t g, uint8_t b) {
    dib[40 + index * 4] = b, dib[41 + index * 4] = g, dib[42 + index * 4] = r;
  };
  set(3, 0xC0, 0xC0, 0xC0);
  set(9, 0xC0, 0xC0, 0xC0);
  set(5, 0x12, 0x34, 0x56);
  dib[40 + 64] = 0x35;
  return dib;
}

COLORREF PixelOf(HBITMAP bitmap, int x) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const COLORREF color = GetPixel(memory, x, 0);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return color;
}
}  // namespace

TEST(ToolbarBitmap, LightGreyBecomesTheButtonFace) {
  const std::vector<uint8_t> dib = GreyPicture();
  HBITMAP bitmap = CreateToolbarBitmap(dib.data(), dib.size());
  ASSERT_NE(bitmap, nullptr);
  BITMAP info = {};
  GetObjectW(bitmap, sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(PixelOf(bitmap, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(PixelOf(bitmap, 1), RGB(0x12, 0x34, 0x56));
  DeleteObject(bitmap);
}

TEST(ToolbarBitmap, DamagedPicturesGiveNone) {
  const std::vector<uint8_t> good = GreyPicture();
  struct {
    const char* what;
    size_t offset;  // of a 32-bit field to overwrite, or the size to cut to
    uint32_t value;
    bool cut;
  } cases[] = {
      {"header only", 40, 0, true},
      {"pixels missing", good.size() - 1, 0, true},
      {"header size beyond the data", 0, 4000, false},
      {"no width", 4, 0, false},
      {"no height", 8, 0, false},
      {"huge width", 4, 0x7FFFFFFF, false},
      {"more colours than the depth holds", 32, 17, false},
      {"unknown compression", 16, 3, false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> dib = good;
    if (c.cut)
      dib.resize(c.offset);
    else
      std::memcpy(dib.data() + c.offset, &c.value, 4);
    HBITMAP bitmap = CreateToolbarBitmap(dib.data(), dib.size());
    EXPECT_EQ(bitmap, nullptr) << c.what;
    if (bitmap) DeleteObject(bitmap);
  }
  EXPECT_EQ(CreateToolbarBitmap(nullptr, 0), nullptr);
  // The test program has no toolbar pictures.
  EXPECT_EQ(LoadToolbarBitmap(2049), nullptr);
}

/*
 * Feeds command buttons, separators and pictures into a Windows toolbar control and keeps the
 * control in step with its commands. Until Create has made the window, additions queue in two
 * waiting lists, which Create replays: pictures first, because the buttons refer to them by index.
 * Afterwards the same add methods send straight to the control, and a command's change hooks send
 * new states on. Pictures come from bitmap resources, checked, recoloured and converted to the
 * screen's format.
 */
#include "toolkit/toolbar.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "toolkit/screen_dc.h"

CToolbarItem::CToolbarItem(CLS::Id id, CLS::Id helpTextId, CToolbar& toolbar, int32_t accelKind,
                           uint16_t key)
    : CCommand(id, helpTextId, accelKind, key), m_toolbar(toolbar) {}

void CToolbarItem::OnCheckedChanged() {
  // Without a window the button takes its states when it is added.
  if (!m_toolbar.GetWindow()) return;
  SendMessageW(m_toolbar.GetWindow(), TB_CHECKBUTTON, WPARAM(GetId()), MAKELPARAM(IsChecked(), 0));
}

void CToolbarItem::OnEnabledChanged() {
  if (!m_toolbar.GetWindow()) return;
  SendMessageW(m_toolbar.GetWindow(), TB_ENABLEBUTTON, WPARAM(GetId()), MAKELPARAM(IsEnabled(), 0));
}

void CToolbarItem::OnVisibleChanged() {
  if (!m_toolbar.GetWindow()) return;
  SendMessageW(m_toolbar.GetWindow(), TB_HIDEBUTTON, WPARAM(GetId()), MAKELPARAM(!IsVisible(), 0));
  SendMessageW(m_toolbar.GetWindow(), TB_AUTOSIZE, 0, 0);
}

CToolbar::CToolbar(CLS::Id id, CLS::Id helpTextId) : CCommandNode(id, helpTextId) {}

CToolbar::~CToolbar() {
  // A parent destroys its child windows along with itself, so the handle may already be dead here.
  if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
}

void CToolbar::Create(HWND parent, bool visible, bool wrapable) {
  DWORD style = WS_CHILD | TBSTYLE_TOOLTIPS;
  if (visible) style |= WS_VISIBLE;
  if (wrapable) style |= TBSTYLE_WRAPABLE;
  m_window = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(INT_PTR(NewWindowId())),
                             GetModuleHandleW(nullptr), nullptr);
  // The control must know the structure size before any button is added.
  SendMessageW(m_window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBADDBITMAP standard = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  SendMessageW(m_window, TB_ADDBITMAP, 15, reinterpret_cast<LPARAM>(&standard));
  if (!m_window) return;

  std::vector<std::pair<int32_t, int32_t>> indexes;  // handed out, real
  for (const CWaitingBitmap& waiting : m_waitingBitmaps) {
    TBADDBITMAP added = {nullptr, reinterpret_cast<UINT_PTR>(waiting.bitmap)};
    indexes.emplace_back(waiting.index,
                         int32_t(SendMessageW(m_window, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&added))));
  }
  m_waitingBitmaps.clear();
  std::vector<CWaiting> waiting;
  waiting.swap(m_waiting);
  for (const CWaiting& entry : waiting) {
    if (!entry.item) {
      AddSeparator(entry.separatorWidth);
      continue;
    }
    // Swaps the handed-out index for the real one. The break matters: with pairs 15 to 16 and 16
    // to 17, a button moved from 15 to 16 would otherwise match again and end at 17.
    for (const auto& index : indexes)
      if (entry.item->GetImageIndex() == index.first) {
        entry.item->SetImageIndex(index.second);
        break;
      }
    AddButton(*entry.item);
  }
}

TBBUTTON CToolbar::SeparatorButton(int32_t width) {
  TBBUTTON button = {};
  // For a separator this field holds the width in pixels, not an image.
  button.iBitmap = width;
  button.fsStyle = TBSTYLE_SEP;
  return button;
}

void CToolbar::AddSeparator(int32_t width) {
  if (!m_window) {
    m_waiting.push_back({width, nullptr});
    return;
  }
  const TBBUTTON button = SeparatorButton(width);
  SendMessageW(m_window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
}

void CToolbar::AddLeadingSeparator(int32_t width) {
  if (!m_window) {
    m_waiting.insert(m_waiting.begin(), {width, nullptr});
    return;
  }
  const TBBUTTON button = SeparatorButton(width);
  SendMessageW(m_window, TB_INSERTBUTTONW, 0, reinterpret_cast<LPARAM>(&button));
}

int32_t CToolbar::AddBitmap(CLS::Id id) {
  HBITMAP bitmap = LoadToolbarBitmap(id);
  if (!bitmap) return -1;
  m_bitmaps.push_back(std::make_unique<CGdiObject<HBITMAP>>(bitmap));
  if (!m_window) {
    // An index of its own after the 15 standard images, made real when the
    // window takes the picture.
    const int32_t index = 15 + int32_t(m_waitingBitmaps.size());
    m_waitingBitmaps.push_back({bitmap, index});
    return index;
  }
  TBADDBITMAP added = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
  return int32_t(SendMessageW(m_window, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&added)));
}

void CToolbar::Append(std::unique_ptr<CToolbarItem> item) {
  // A requested separator is made only when a button follows: two requests in a row give one, and
  // a trailing request gives none. The null child keeps its place in the child list.
  if (m_pendingSeparator) {
    m_children.push_back(nullptr);
    AddGroupSeparator();
    m_pendingSeparator = false;
  }
  // The waiting list may keep a raw pointer to the item; moving the unique_ptr afterwards leaves
  // the item's address unchanged.
  AddButton(*item);
  m_children.push_back(std::move(item));
}

void CToolbar::AddButton(CToolbarItem& item) {
  // If loading fails the index stays -1, so a queued button is tried once more when Create adds
  // it.
  if (item.GetImageIndex() == -1) item.SetImageIndex(AddBitmap(item.GetId()));
  if (!m_window) {
    m_waiting.push_back({0, &item});
    return;
  }
  TBBUTTON button = {};
  button.iBitmap = item.GetImageIndex();
  button.idCommand = item.GetId();
  // A new command is enabled, unticked and visible; one that waited for
  // the window may have been updated meanwhile.
  button.fsState = BYTE((item.IsEnabled() ? TBSTATE_ENABLED : 0) | (item.IsChecked() ? TBSTATE_CHECKED : 0) |
                        (item.IsVisible() ? 0 : TBSTATE_HIDDEN));
  button.fsStyle = TBSTYLE_BUTTON;
  SendMessageW(m_window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
}

bool CToolbar::Update() {
  bool anyEnabled = false;
  for (auto& child : m_children) {
    if (!child) continue;
    child->Update();
    anyEnabled |= child->IsEnabled();
  }
  m_enabled = anyEnabled;
  return true;
}

CCommandNode* CToolbar::FindById(CLS::Id id) {
  if (id == GetId()) return this;
  return FindButton(id);
}

CToolbarItem* CToolbar::FindButton(CLS::Id id) {
  for (auto& child : m_children)
    if (child && child->GetId() == id) return child.get();
  return nullptr;
}

// For these tooltip codes idFrom is the id of the button concerned. textId is written only when
// the answer is true; supplying the tooltip text itself answers false.
bool CToolbar::OnNotify(NMHDR* header, CLS::Id* textId) {
  CToolbarItem* button = FindButton(CLS::Id(header->idFrom));
  switch (header->code) {
    case TTN_GETDISPINFOW:
      if (button) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The tooltip shows at most 40 characters of its 80-character buffer.
        const std::wstring text = button->GetTooltipText().substr(0, 40);
        std::copy(text.begin(), text.end(), info->szText);
        info->szText[text.size()] = 0;
        info->lpszText = info->szText;
      }
      return false;
    case TTN_SHOW:
      if (!button) return false;
      *textId = button->GetHelpTextId();
      return true;
    case TTN_POP:
      *textId = 2000;
      return true;
    default:
      return false;
  }
}

namespace {
// A memory context with one bitmap selected into it, selected out again
// before the context goes.
class CMemoryDC {
 public:
  CMemoryDC(HDC compatible, HBITMAP bitmap)
      : m_dc(CreateCompatibleDC(compatible)), m_initial(SelectObject(m_dc, bitmap)) {}
  ~CMemoryDC() {
    SelectObject(m_dc, m_initial);
    DeleteDC(m_dc);
  }
  CMemoryDC(const CMemoryDC&) = delete;
  CMemoryDC& operator=(const CMemoryDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  // Declared before m_initial because members are initialised in this order and the selection
  // needs the context.
  HDC m_dc;
  HGDIOBJ m_initial;
};

// Builds the little-endian value byte by byte, so p needs no alignment. The top byte is widened
// before its shift, since 0x80 or more would reach the sign bit of an int.
uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

HBITMAP CreateToolbarBitmap(const uint8_t* data, size_t size) {
  if (!data || size < sizeof(BITMAPINFOHEADER)) return nullptr;
  const uint32_t headerSize = ReadU32(data);
  const int32_t width = int32_t(ReadU32(data + 4));
  const int32_t height = int32_t(ReadU32(data + 8));
  const uint16_t bits = ReadU16(data + 14);
  const uint32_t compression = ReadU32(data + 16);
  const uint32_t imageSize = ReadU32(data + 20);
  const uint32_t colorsUsed = ReadU32(data + 32);
  // Toolbar pictures are small; anything else is not one.
  if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > size) return nullptr;
  // A negative height means rows stored top down. The bounds also keep the negation and the size
  // arithmetic below from overflowing.
  if (width <= 0 || width > 1024 || height == 0 || height < -1024 || height > 1024) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  const bool rle = (compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4);
  if (compression != BI_RGB && !rle) return nullptr;
  const uint32_t maxColors = bits <= 8 ? 1u << bits : 256;
  if (colorsUsed > maxColors) return nullptr;
  // Zero colours used means a full table for up to 8 bits: at 4 bits, 16 entries or 64 bytes, so
  // with a 40-byte header the pixels start at 104.
  const uint32_t colors = bits <= 8 && colorsUsed == 0 ? maxColors : colorsUsed;
  const size_t infoSize = size_t(headerSize) + size_t(colors) * 4;
  if (infoSize > size) return nullptr;
  const int32_t rows = height < 0 ? -height : height;
  // Rows are padded to whole 32-bit units: 17 pixels at 4 bits are 68 bits, which round up to 3
  // units or 12 bytes.
  const size_t rowsSize = size_t((int64_t(width) * bits + 31) / 32 * 4) * size_t(rows);
  if (rle && height < 0) return nullptr;
  // Compressed rows have no computable length, so the header's own size counts for them. The
  // subtraction cannot wrap, as infoSize is at most size.
  if ((rle ? size_t(imageSize) : rowsSize) > size - infoSize) return nullptr;

  // Only the header and colour table are copied, since the table is edited and the input is const;
  // the pixels are read from the input.
  std::vector<uint8_t> info(data, data + infoSize);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (uint32_t i = 0; i < std::min<uint32_t>(colors, 16); ++i) {
    uint8_t* entry = info.data() + headerSize + i * 4;
    if (entry[0] == 0xC0 && entry[1] == 0xC0 && entry[2] == 0xC0) {
      entry[0] = GetBValue(face);
      entry[1] = GetGValue(face);
      entry[2] = GetRValue(face);
      break;
    }
  }

  CScreenDC screen;
  HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), width, rows);
  if (!bitmap) return nullptr;
  {
    // The inner scope takes the bitmap out of the memory context before it is returned; while
    // selected there it could not be selected into another.
    CMemoryDC memory(screen.Get(), bitmap);
    StretchDIBits(memory.Get(), 0, 0, width, rows, 0, 0, width, rows, data + infoSize,
                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  }
  return bitmap;
}

HBITMAP LoadToolbarBitmap(CLS::Id id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
  if (!resource) return nullptr;
  HGLOBAL loaded = LoadResource(module, resource);
  if (!loaded) return nullptr;
  // A bitmap resource has no file header, so its bytes start at the info header, as the parser
  // expects.
  return CreateToolbarBitmap(static_cast<const uint8_t*>(LockResource(loaded)),
                             SizeofResource(module, resource));
}

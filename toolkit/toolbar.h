#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/dc_graphics.h"
#include "toolkit/command_tree.h"

class CToolbar;

// A button of a toolbar: its command id is the button id.
class CToolbarItem final : public CCommand {
 public:
  CToolbarItem(CLS::Id id, CLS::Id helpTextId, CToolbar& toolbar, int32_t accelKind, uint16_t key);

  int32_t GetImageIndex() const { return m_imageIndex; }
  void SetImageIndex(int32_t index) { m_imageIndex = index; }

 protected:
  // A button shows no caption.
  void OnTextChanged() override {}
  void OnCheckedChanged() override;
  void OnEnabledChanged() override;
  void OnVisibleChanged() override;

 private:
  CToolbar& m_toolbar;
  int32_t m_imageIndex = -1;  // -1: the picture is not loaded yet
};

// A row of command buttons in a ToolbarWindow32 that the toolbar owns.
class CToolbar final : public CCommandNode {
 public:
  CToolbar(CLS::Id id, CLS::Id helpTextId);
  // The window goes with the toolbar: in the frame's bar area it would
  // outlive a document window otherwise.
  ~CToolbar() override;

  // Buttons, separators and pictures added before the window exists wait
  // and go into it here, in the order they were added, with the states
  // their commands have by then.
  void Create(HWND parent, bool visible, bool wrapable);
  HWND GetWindow() const { return m_window; }

  void AddSeparator(int32_t width);
  void AddGroupSeparator() { AddSeparator(8); }
  // A separator before every button, whenever the buttons were added.
  void AddLeadingSeparator(int32_t width);
  // The picture of a command id as a new image; its index or -1.
  int32_t AddBitmap(CLS::Id id);
  void RequestSeparator() { m_pendingSeparator = true; }
  void Append(std::unique_ptr<CToolbarItem> item);

  // Every button pulls its state; the toolbar is enabled while any button
  // is and always visible.
  bool Update() override;
  CCommandNode* FindById(CLS::Id id) override;
  CToolbarItem* FindButton(CLS::Id id);

  // Tooltip notifications; answers whether a status text id was given.
  bool OnNotify(NMHDR* header, CLS::Id* textId);

  size_t GetChildCount() const { return m_children.size(); }
  // Null for a separator.
  CToolbarItem* GetChild(size_t index) const { return m_children[index].get(); }

 private:
  void AddButton(CToolbarItem& item);
  static TBBUTTON SeparatorButton(int32_t width);

  // What waits for the window: a separator of a width (null item) or a
  // button; and the pictures with the image indexes handed out for them.
  struct CWaiting {
    int32_t separatorWidth;
    CToolbarItem* item;
  };
  struct CWaitingBitmap {
    HBITMAP bitmap;
    int32_t index;
  };

  std::vector<std::unique_ptr<CToolbarItem>> m_children;
  bool m_pendingSeparator = false;
  HWND m_window = nullptr;
  std::vector<CWaiting> m_waiting;
  std::vector<CWaitingBitmap> m_waitingBitmaps;
  // The pictures added as images: kept alive for the toolbar's lifetime.
  std::vector<std::unique_ptr<CGdiObject<HBITMAP>>> m_bitmaps;
};

// The toolbar picture of a command id from the program's RT_BITMAP
// resources, or null when there is none.
HBITMAP LoadToolbarBitmap(CLS::Id id);
// The same from the bytes of a packed DIB (header, colour table, bits):
// light grey among the first 16 colours becomes the button face colour.
// Null when the bytes are not a whole picture.
HBITMAP CreateToolbarBitmap(const uint8_t* data, size_t size);

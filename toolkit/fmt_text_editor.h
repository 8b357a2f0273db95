#pragma once
#include <cstdint>
#include <memory>

#include "core/event_listener.h"
#include "core/fmt_text_doc.h"
#include "toolkit/menus.h"
#include "toolkit/panel.h"

// The editor of a formatted text: shows the document at a fixed zoom, turns
// mouse, keys and the context menu into document operations, and after each
// change repaints what changed, keeps the caret in view and tells its owner.
// The document is the owner's and outlives the control.
class CFmtTextControl : public CPanel {
 public:
  // Sizes in document units; a preferred size of 0 stretches that way.
  CFmtTextControl(CFmtTextDoc& document, int32_t zoom, int32_t minWidth, int32_t minHeight, int32_t prefWidth,
                  int32_t prefHeight);
  ~CFmtTextControl() override;

  void SetChangeListener(CEventListener<CFmtTextControl*> listener) { m_changeListener = listener; }
  void SetFocusListener(CEventListener<CFmtTextControl*> listener) { m_focusListener = listener; }
  // Shows the document's changes; with notify the change listener hears.
  void Refresh(bool notify);
  CMenu& GetContextMenu() { return *m_menu; }

  void ComputeSize() override;
  const CCursor* GetCursor(const CPanelMouseEvent& event) override;
  void Paint(CGraphics& graphics) override;
  void OnMouseDown(const CPanelMouseEvent& event, bool* startRubberBand, bool* autoScroll) override;
  void OnMouseMove(const CPanelMouseEvent& event) override;
  void OnRightButtonDown(const CPanelMouseEvent& event) override;
  void OnKeyDown(int32_t key, bool ctrl, bool shift) override;
  void OnCtrlLetter(wchar_t letter) override;
  void OnChar(wchar_t character) override;
  void OnSetFocus() override;
  // Return starts a paragraph and Tab types a tab, in a dialog as well.
  bool UsesDialogKey(int32_t key) const override { return key == kKeyReturn || key == kKeyTab; }

 private:
  void OnCommand(CLS::Id id);
  void OnUpdateCommand(CCommand* command);
  // The edit of a command id; answers whether it could act.
  bool RunCommand(CLS::Id id);
  void MoveToPoint(const CPanelMouseEvent& event, bool extend);
  // Key moves and deletions; answer whether something changed.
  bool MoveByKey(int32_t key, bool ctrl, bool extend);
  bool DeleteByKey(bool forward, bool ctrl);
  bool HasSelection() const { return m_document.GetSelectionStart() != m_document.GetSelectionEnd(); }

  CFmtTextDoc& m_document;
  bool m_hadFocusAtClick = false;
  std::unique_ptr<CMenu> m_menu;
  int32_t m_minWidth;
  int32_t m_minHeight;
  int32_t m_prefWidth;
  int32_t m_prefHeight;
  CEventListener<CFmtTextControl*> m_changeListener;
  CEventListener<CFmtTextControl*> m_focusListener;
};

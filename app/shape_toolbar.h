#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/event_listener.h"
#include "core/ui_text.h"
#include "toolkit/toolbar.h"

class CCommand;
class CSpecList;

// The strip at the left of the frame: the rule-set list and the buttons of
// the placeable shape kinds. One program-wide instance, shared by every
// course window; it knows nothing of courses and tells its two listeners
// when the user changes the rule set or the tool.
class CShapeToolbar {
 public:
  CShapeToolbar();
  CShapeToolbar(const CShapeToolbar&) = delete;
  CShapeToolbar& operator=(const CShapeToolbar&) = delete;

  void Create(HWND frame);
  void FillButtons();
  // Places the strip; answers its width, 118.
  int32_t Resize(int32_t top, int32_t height);
  void SetEnabled(bool enabled);
  void SetSpecList(const CSpecList* specList);
  void ClearTool();
  void SetSpecListListener(CEventListener<CShapeToolbar*> listener);
  void SetToolListener(CEventListener<CShapeToolbar*> listener);
  void ForgetWindows();

  int32_t GetTool() const { return m_tool; }
  bool IsSticky() const { return m_sticky; }
  bool IsEnabled() const { return m_enabled; }
  const CSpecList* GetCurrentSpecList() const { return m_specList; }
  // The rule sets in the list's order (sorted by display name).
  const std::array<const CSpecList*, 9>& GetSortedSpecLists() const { return m_specLists; }
  HWND GetWindow() const { return m_window; }
  HWND GetComboBox() const { return m_comboBox; }
  CToolbar& GetToolbar() { return m_toolbar; }
  // The order of nine names: code unit by code unit, a proper prefix before
  // the longer name, equal names in their given order. Entry k of the
  // answer is the index of the k-th name.
  static std::array<int, 9> SortIndexesByName(const std::array<std::wstring, 9>& names);

 private:
  static LRESULT CALLBACK ShapeToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void AddToolButton(CLS::Id command, CLS::Id text);
  void OnToolButton(CLS::Id id);
  void UpdateToolButton(CCommand* command);
  void OnArrowButton(CLS::Id id);
  void UpdateArrowButton(CCommand* command);
  void EnableComboBox(bool enabled);
  void SelectComboEntry();
  // Pulls the state of the button of that id, when there is one.
  void UpdateButton(CLS::Id id);

  std::array<const CSpecList*, 9> m_specLists{};
  CToolbar m_toolbar{2000, 2000};
  CEventListener<CLS::Id> m_buttonAction;
  CEventListener<CCommand*> m_buttonUpdate;
  const CSpecList* m_specList = nullptr;
  int32_t m_tool = 2000;
  bool m_sticky = false;
  bool m_enabled = false;
  CEventListener<CShapeToolbar*> m_specListListener;
  CEventListener<CShapeToolbar*> m_toolListener;
  HWND m_window = nullptr;
  HWND m_comboBox = nullptr;
};

// The program-wide palette, made on first use and never deleted.
CShapeToolbar& GetShapeToolbar();
int32_t GetCurrentTool();
void ClearCurrentTool();
// The nine rule sets ordered by display name, equal names in index order.
std::array<const CSpecList*, 9> SortSpecListsByName();

// Placeholder until the palette is built.
#include "app/shape_toolbar.h"

CShapeToolbar::CShapeToolbar() {}
void CShapeToolbar::Create(HWND) {}
void CShapeToolbar::FillButtons() {}
int32_t CShapeToolbar::Resize(int32_t, int32_t) { return 118; }
void CShapeToolbar::SetEnabled(bool enabled) { m_enabled = enabled; }
void CShapeToolbar::SetSpecList(const CSpecList* specList) { m_specList = specList; }
void CShapeToolbar::ClearTool() { m_tool = 2000, m_sticky = false; }
void CShapeToolbar::SetSpecListListener(CEventListener<CShapeToolbar*> listener) { m_specListListener = listener; }
void CShapeToolbar::SetToolListener(CEventListener<CShapeToolbar*> listener) { m_toolListener = listener; }
void CShapeToolbar::ForgetWindows() { m_window = m_comboBox = nullptr; }
CShapeToolbar& GetShapeToolbar() {
  static CShapeToolbar* palette = new CShapeToolbar;
  return *palette;
}
int32_t GetCurrentTool() { return GetShapeToolbar().GetTool(); }
void ClearCurrentTool() { GetShapeToolbar().ClearTool(); }
std::array<const CSpecList*, 9> SortSpecListsByName() { return {}; }

/*
 * Keeps one course text and an on/off flag in memory, backed by two settings. Every getter and
 * setter calls Load first, which reads the settings on the first call only, and each setter writes
 * its own setting straight after changing the cached value. The free functions act on the one
 * shared store.
 */
#include "app/course_template.h"

#include "core/settings.h"
#include "toolkit/command_tree.h"

namespace {
constexpr wchar_t kTemplateSetting[] = L"Template";
constexpr wchar_t kUseTemplateSetting[] = L"UseTemplate";
}  // namespace

CTemplateStore& CTemplateStore::Get() {
  static CTemplateStore store;
  return store;
}

void CTemplateStore::Load() {
  if (m_loaded) return;
  m_template = GetSettingAnsiString(kTemplateSetting, std::string());
  m_useTemplate = GetSettingInt(kUseTemplateSetting, 0) != 0;
  m_loaded = true;
}

bool CTemplateStore::GetUseTemplate() {
  Load();
  return m_useTemplate;
}

void CTemplateStore::SetUseTemplate(bool use) {
  Load();
  m_useTemplate = use;
  SetSettingInt(kUseTemplateSetting, use ? 1 : 0);
}

bool CTemplateStore::HasTemplate() {
  Load();
  return !m_template.empty();
}

const std::string& CTemplateStore::GetTemplate() {
  Load();
  return m_template;
}

void CTemplateStore::SetTemplate(const std::string& courseText) {
  Load();
  m_template = courseText;
  SetSettingAnsiString(kTemplateSetting, courseText);
}

void StoreCourseAsTemplate(const std::string& courseText) {
  CTemplateStore& store = CTemplateStore::Get();
  store.SetTemplate(courseText);
  store.SetUseTemplate(true);
}

void ToggleUseTemplate(CLS::Id) {
  CTemplateStore& store = CTemplateStore::Get();
  store.SetUseTemplate(!store.GetUseTemplate());
}

void UpdateUseTemplateCheck(CCommand* command) {
  CTemplateStore& store = CTemplateStore::Get();
  // Tick and enabled state are independent: with the flag on but an empty text, the command is
  // ticked and disabled at once.
  command->SetChecked(store.GetUseTemplate());
  command->SetEnabled(store.HasTemplate());
}

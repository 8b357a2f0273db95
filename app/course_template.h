#pragma once
#include <string>

#include "core/ui_text.h"

class CCommand;

// The new-course template: a whole course text that File > New starts from
// while it is switched on. Read from the settings on first use; every change
// is written at once.
class CTemplateStore {
 public:
  CTemplateStore() = default;

  // The program's one store.
  static CTemplateStore& Get();

  void Load();
  bool GetUseTemplate();
  void SetUseTemplate(bool use);
  bool HasTemplate();
  const std::string& GetTemplate();
  void SetTemplate(const std::string& courseText);

 private:
  std::string m_template;
  bool m_useTemplate = false;
  bool m_loaded = false;
};

// Save as template: stores the course text and switches the template on.
void StoreCourseAsTemplate(const std::string& courseText);
void ToggleUseTemplate(CLS::Id commandId);
// Ticked while the template is on; offered only once one is stored.
void UpdateUseTemplateCheck(CCommand* command);

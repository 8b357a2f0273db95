#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A caption that may get an access key. This version gives none: the
// captions are shown as they are until keys are chosen.
class CMnemonicItem {
 public:
  void SetText(const std::wstring& text) { m_text = text; }
  const std::wstring& GetText() const { return m_text; }
  void SetTakesMnemonic(bool takes) { m_takesMnemonic = takes; }
  void SetPriority(int32_t priority) { m_priority = priority; }
  int32_t GetPriority() const { return m_priority; }
  std::wstring GetDisplayText() const { return m_text; }

 private:
  std::wstring m_text;
  bool m_takesMnemonic = true;
  int32_t m_priority = 0;
};

// The items of one window or menu, in registration order; not owned.
class CMnemonicGroup {
 public:
  void Add(CMnemonicItem* item) { m_items.push_back(item); }
  void Assign() {}

 private:
  std::vector<CMnemonicItem*> m_items;
};

#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "core/event_listener.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// One value that is either one of a few standard values, each a radio of
// its own, or typed in: the last radio sits in a row with the input, which
// is enabled only while that radio is checked. Input is CIntInput or
// CDistanceInput.
template <typename Input>
class CChoiceGroup {
 public:
  template <typename... InputArgs>
  CChoiceGroup(const std::wstring& customCaption, InputArgs... inputArgs)
      : m_custom(customCaption, &m_grid), m_input(inputArgs...) {
    m_row.SetCell(0, 0, &m_custom);
    m_row.SetCell(1, 0, &SpacerH4);
    m_row.SetCell(2, 0, &m_input);
    m_custom.SetListener(MakeMemberListener(this, &CChoiceGroup::OnClick));
  }
  CChoiceGroup(const CChoiceGroup&) = delete;
  CChoiceGroup& operator=(const CChoiceGroup&) = delete;

  // Adds the radio of a standard value; all of them before Finish.
  CRadioButton& AddStandard(int32_t value, const std::wstring& caption) {
    m_values.push_back(value);
    m_standards.emplace_back(caption, &m_grid);
    m_standards.back().SetListener(MakeMemberListener(this, &CChoiceGroup::OnClick));
    return m_standards.back();
  }
  // One column: each standard radio and a gap, then the custom row.
  CGridLayout& Finish() {
    const int32_t n = int32_t(m_standards.size());
    m_grid.SetSize(1, 2 * n + 1);
    for (int32_t i = 0; i < n; ++i) {
      m_grid.SetCell(0, 2 * i, &m_standards[i]);
      m_grid.SetCell(0, 2 * i + 1, &SpacerV4);
    }
    m_grid.SetCell(0, 2 * n, &m_row);
    return m_grid;
  }

  // Shows the value in the input and checks the first standard radio equal
  // to it, else the custom one.
  void Show(int32_t value) {
    m_input.SetValue(value);
    CRadioButton* radio = &m_custom;
    for (size_t i = 0; i < m_values.size(); ++i) {
      if (m_values[i] == value) {
        radio = &m_standards[i];
        break;
      }
    }
    radio->SelectInGroup();
    m_input.Enable(radio == &m_custom);
  }
  // The checked standard value or the typed one; false (the input having
  // reported itself) for an invalid entry, or silently when nothing is
  // checked.
  bool Read(int32_t& value) {
    if (m_custom.IsChecked()) return m_input.GetValue(value, true);
    for (size_t i = 0; i < m_values.size(); ++i) {
      if (m_standards[i].IsChecked()) {
        value = m_values[i];
        return true;
      }
    }
    return false;
  }
  size_t GetStandardCount() const { return m_values.size(); }
  Input& GetInput() { return m_input; }
  // Puts the focus on the typed value for correcting it, when that is what
  // counts; false when a standard radio is checked.
  bool FocusInput() {
    if (!m_custom.IsChecked()) return false;
    m_input.SelectAll();
    return true;
  }

 private:
  void OnClick(CRadioButton* radio) { m_input.Enable(radio == &m_custom); }

  CGridLayout m_grid;
  CGridLayout m_row{3, 1};
  std::deque<int32_t> m_values;
  std::deque<CRadioButton> m_standards;
  CRadioButton m_custom;
  Input m_input;
};

/*
 * Implements small dialogs that are filled in their constructors and read by the caller after OK.
 * The category, class and zoom dialogs hand back their choice without storing it, while the set-up
 * and display mode dialogs also write theirs to the settings in OnOK. Where a list position or
 * button index stands for a value, the order in which the controls are created is part of the
 * meaning.
 */
#include "dialogs/select_dlg.h"

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/spec_list.h"
#include "model/velloran_mode.h"

namespace {
// The box of each category, 0 to 8.
constexpr int32_t kBoxOfCategory[9] = {7, 4, 3, 2, 2, 1, 0, 6, 5};

// Label, gap and the control, in the first row of a four-column grid.
void PlaceLabelled(CGridLayout& grid, CSizeConstraint* label, CSizeConstraint* control) {
  grid.SetCell(0, 0, label);
  grid.SetCell(1, 0, &SpacerH4);
  grid.SetCell(2, 0, control);
}
}  // namespace

// The order of the boxes must match kBoxOfCategory, which refers to them by index. They take the
// even grid rows 0 to 14, with spacers in the odd rows between them.
CSelectDlg::CSelectDlg()
    : CDialogBox(GetUiText(2381)),
      m_grid(1, 15),
      m_boxes{CCheckBox(GetUiText(2382)), CCheckBox(GetUiText(2383)), CCheckBox(GetUiText(2384)),
              CCheckBox(GetUiText(2385)), CCheckBox(GetUiText(2386)), CCheckBox(GetUiText(2387)),
              CCheckBox(GetUiText(2388)), CCheckBox(GetUiText(2389))} {
  for (int32_t i = 0; i < 8; ++i) {
    m_grid.SetCell(0, 2 * i, &m_boxes[i]);
    if (i < 7) m_grid.SetCell(0, 2 * i + 1, &SpacerV4);
  }
  SetHelpTopic(L"Select");
  SetContent(&m_grid);
}

bool CSelectDlg::IsCategoryChecked(int32_t category) const {
  // Guards the table lookup. Within the range, category 0 reads the last box, 7, and categories 3
  // and 4 both read box 2.
  if (category < 0 || category > 8) return false;
  return m_boxes[kBoxOfCategory[category]].IsChecked();
}

// percent starts as the current zoom, so it is unchanged for the caller unless a valid value is
// confirmed.
CZoomPercentDlg::CZoomPercentDlg(int32_t currentPercent)
    : CDialogBox(GetUiText(2442)),
      percent(currentPercent),
      m_grid(4, 2),
      m_label(GetUiText(2443)),
      m_input(25, 400, 25) {
  m_input.SetValue(currentPercent);
  PlaceLabelled(m_grid, &m_label, &m_input);
  SetContent(&m_grid);
}

void CZoomPercentDlg::OnOK() {
  int32_t value = 0;
  // A rejected value returns before the base OnOK, leaving percent as it was.
  if (!m_input.GetValue(value, true)) return;
  percent = value;
  CDialogBox::OnOK();
}

CUKCClassDlg::CUKCClassDlg()
    : CDialogBox(GetUiText(2431)), m_grid(4, 2), m_label(GetUiText(2432)), m_classes(false) {
  for (CLS::Id id = 2433; id <= 2435; ++id) m_classes.AddItem(GetUiText(id));
  m_classes.SetSelection(0);
  PlaceLabelled(m_grid, &m_label, &m_classes);
  SetHelpTopic(L"UKC");
  SetContent(&m_grid);
}

// Classes count from 1 and list entries from 0, so class 2 selects entry 1; GetUkcClass adds the
// one back.
void CUKCClassDlg::SetUkcClass(int32_t ukcClass) { m_classes.SetSelection(ukcClass - 1); }

int32_t CUKCClassDlg::GetUkcClass() const { return m_classes.GetSelection() + 1; }

CSetUpDlg::CSetUpDlg(const CCourse& course)
    : CDialogBox(GetUiText(2390)),
      ruleSetName(course.specList->GetName()),
      m_outer(1, 4),
      m_choiceRow(3, 1),
      m_choiceGroup(1, 11),
      m_label(GetUiText(2391)),
      m_choices{{GetUiText(2392), &m_choiceGroup}, {GetUiText(2393), &m_choiceGroup},
                {GetUiText(2394), &m_choiceGroup}, {GetUiText(2395), &m_choiceGroup},
                {GetUiText(2396), &m_choiceGroup}, {GetUiText(2397), &m_choiceGroup}} {
  m_label.SetTakesMnemonic(false);
  int32_t proposed = 0;
  // The proposal counts only while nothing is stored for this rule set. A rule set that uses a
  // baseline proposes 2 when the display origin is 1 in X but not in Y, and 1 otherwise, so an
  // origin of (1, 1) gives 1.
  if (course.specList->UsesBaselineByDefault())
    proposed = course.DisplayOriginX == 1 && course.DisplayOriginY != 1 ? 2 : 1;
  const int32_t choice = GetSettingInt(ruleSetName + L"SetUp", proposed);
  // A stored number outside 1 to 5 selects the first button, so one button is selected from the
  // start.
  m_choices[choice >= 1 && choice <= 5 ? choice : 0].SelectInGroup();
  for (int32_t i = 0; i < 6; ++i) {
    m_choiceGroup.SetCell(0, 2 * i, &m_choices[i]);
    if (i < 5) m_choiceGroup.SetCell(0, 2 * i + 1, &SpacerV4);
  }
  m_choiceRow.SetCell(0, 0, &SpacerH7To14);
  m_choiceRow.SetCell(1, 0, &m_choiceGroup);
  m_outer.SetCell(0, 0, &m_label);
  m_outer.SetCell(0, 1, &SpacerV7);
  m_outer.SetCell(0, 2, &m_choiceRow);
  SetHelpTopic(L"Baseline");
  SetContent(&m_outer);
}

// The first button is not looked at: when it is the checked one, choice keeps the value a new
// CSetUpOptions starts with.
CSetUpOptions CSetUpDlg::GetOptions() const {
  CSetUpOptions options;
  for (int32_t i = 1; i < 6; ++i)
    if (m_choices[i].IsChecked()) options.choice = i;
  return options;
}

void CSetUpDlg::OnOK() {
  SetSettingInt(ruleSetName + L"SetUp", GetOptions().choice);
  CDialogBox::OnOK();
}

CVelloranFeaturesDlg::CVelloranFeaturesDlg() : CDialogBox(L"Velloran features"), m_mode(L"Velloran mode") {
  m_mode.SetCheck(IsVelloranMode());
  SetButtonPlacement(3);
  SetContent(&m_mode);
}

// Writes the setting and nothing more; leaving the dialog without OK keeps the stored mode.
void CVelloranFeaturesDlg::OnOK() {
  SetSettingInt(L"VelloranMode", m_mode.IsChecked() ? 1 : 0);
  CDialogBox::OnOK();
}

/*
 * Edits a dog or handler figure, with the size handled in the shared base and the name and arm
 * poses in the handler's class. Constructors load the remembered values, and the setters can
 * replace them afterwards. While the dialog is open, each change of the size updates m_scale and
 * switches the OK button. On OK the base checks the size once more, then has the derived class
 * store its own values through WriteValues.
 */
#include "dialogs/figure_dlg.h"

#include <algorithm>

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/velloran_mode.h"

namespace {
constexpr int32_t kVelloranScale = 120;
}  // namespace

CFigureDlg::CFigureDlg(CCourse* course, int32_t commandId, CLS::Id scaleTextId)
    : CShapeDlg(course, commandId),
      m_scale(ReadValue(L"Scale", false, 100)),
      m_scaleRow(4, 1),
      m_scaleLabel(GetUiText(scaleTextId)),
      m_scaleInput(50, 1000, 10) {
  m_scaleRow.SetCell(0, 0, &m_scaleLabel);
  m_scaleRow.SetCell(1, 0, &SpacerH4);
  m_scaleRow.SetCell(2, 0, &m_scaleInput);
  if (IsVelloranMode()) {
    m_scale = kVelloranScale;
    m_scaleInput.Enable(false);
  }
  // One listener serves the spin buttons and the typed text, so both ways of changing the size
  // pass the same check.
  const CEventListener<CSpinner*> listener = MakeMemberListener(this, &CFigureDlg::OnScaleChanged);
  m_scaleInput.SetSpinListener(listener);
  m_scaleInput.SetTextChangeListener(listener);
  m_scaleInput.SetValue(m_scale);
}

void CFigureDlg::SetScale(int32_t scale) {
  m_scale = scale;
  m_scaleInput.SetValue(scale);
}

void CFigureDlg::RegisterDefaultButton(HWND button) {
  m_okButton = button;
  CShapeDlg::RegisterDefaultButton(button);
}

// Text that is no valid size leaves m_scale at the last good one. Replacing 100 by typing 120
// passes through 1 and 12, both below the minimum of 50: m_scale stays 100 and OK is disabled
// until the third digit. The button is null until RegisterDefaultButton has run, hence the test.
void CFigureDlg::OnScaleChanged(CSpinner*) {
  int32_t scale = 0;
  const bool valid = m_scaleInput.GetValue(scale, false);
  if (valid) m_scale = scale;
  if (m_okButton) EnableWindow(m_okButton, valid);
}

void CFigureDlg::OnOK() {
  // A size the user could not correct (one given by a shape or the
  // settings) closes the dialog unwritten; the shape keeps it.
  int32_t scale = 0;
  if (m_scaleInput.GetValue(scale, false)) {
    m_scale = scale;
    WriteValue(L"Scale", false, m_scale);
    WriteValues();
  }
  CShapeDlg::OnOK();
}

CHumanShapeDlg::CHumanShapeDlg(CCourse* course)
    : CFigureDlg(course, 2464, 2366),
      m_outer(1, 5),
      m_nameRow(4, 1),
      m_nameLabel(GetUiText(2360)),
      m_nameEdit(2, 10),
      m_arms(4, 3),
      m_leftArmLabel(GetUiText(2361)),
      m_leftArm(false),
      m_rightArmLabel(GetUiText(2362)),
      m_rightArm(false) {
  m_nameRow.SetCell(0, 0, &m_nameLabel);
  m_nameRow.SetCell(1, 0, &SpacerH4);
  m_nameRow.SetCell(2, 0, &m_nameEdit);
  // Both lists need their three entries before SetLeftArm and SetRightArm below can select one.
  for (CLS::Id id = 2363; id <= 2365; ++id) {
    m_leftArm.AddItem(GetUiText(id));
    m_rightArm.AddItem(GetUiText(id));
  }
  m_arms.SetCell(0, 0, &m_leftArmLabel);
  m_arms.SetCell(1, 0, &SpacerH4);
  m_arms.SetCell(2, 0, &m_leftArm);
  m_arms.SetCell(0, 1, &SpacerV4);
  m_arms.SetCell(0, 2, &m_rightArmLabel);
  m_arms.SetCell(1, 2, &SpacerH4);
  m_arms.SetCell(2, 2, &m_rightArm);
  SetLabel(GetSettingString(GetValuePrefix(true) + L"Label", L""));
  SetLeftArm(ReadValue(L"LeftArm", false, 1));
  SetRightArm(ReadValue(L"RightArm", false, 1));
  m_outer.SetCell(0, 0, &m_nameRow);
  m_outer.SetCell(0, 1, &SpacerV7);
  m_outer.SetCell(0, 2, &m_arms);
  m_outer.SetCell(0, 3, &SpacerV7);
  m_outer.SetCell(0, 4, &m_scaleRow);
  FinishLayout(&m_outer, 1);
}

void CHumanShapeDlg::SetLeftArm(int32_t pose) { m_leftArm.SetSelection(std::clamp(pose, 0, 2)); }

void CHumanShapeDlg::SetRightArm(int32_t pose) { m_rightArm.SetSelection(std::clamp(pose, 0, 2)); }

// Reached from CFigureDlg::OnOK only when the size is valid, so the name and poses are stored
// together with the scale or not at all.
void CHumanShapeDlg::WriteValues() {
  SetSettingString(GetValuePrefix(true) + L"Label", GetLabel());
  WriteValue(L"LeftArm", false, GetLeftArm());
  WriteValue(L"RightArm", false, GetRightArm());
}

// The scale row serves as the whole layout, and without a WriteValues of its own the scale is all
// that is stored.
CDogShapeDlg::CDogShapeDlg(CCourse* course) : CFigureDlg(course, 2456, 2310) { FinishLayout(&m_scaleRow, 1); }

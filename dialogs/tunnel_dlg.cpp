/*
 * Holds the dialogs of three shape kinds, each keeping its accepted values in members beside the
 * controls that show them. Put functions load those members from outside, OnOK reads the controls
 * back into them and into the remembered settings, and take functions hand them on, so edits that
 * were not accepted stay behind. A rejected input makes OnOK return early, with members and
 * settings untouched. InstallTunnelDialogs ties each type id to its maker and value access.
 */
#include "dialogs/tunnel_dlg.h"

#include "core/ui_text.h"
#include "model/collapsed_tunnel.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/tunnel.h"
#include "model/unusable.h"

// --- open tunnel ------------------------------------------------------------

CTunnelDlg::CTunnelDlg(CCourse* course, bool forTool)
    : CShapeDlg(course, 2512),
      m_forTool(forTool),
      m_standardLength(Rules().GetDefaultTunnelLength()),
      m_lengthValue(ReadValue(L"Len", true, m_standardLength)),
      m_bend(kFlexible),
      m_handleCount(ReadValue(L"NumHandles", true, 3)),
      m_bendLabel(GetUiText(2355)),
      m_lengthLabel(GetUiText(2352)),
      m_fixed(GetUiText(2359), &m_bendGroup),
      m_angle(0, 270, 15),
      m_threeHandles(GetUiText(2356), &m_bendGroup),
      m_fiveHandles(GetUiText(2357), &m_bendGroup),
      m_keepShape(GetUiText(2358), &m_bendGroup),
      m_length(GetUiText(2354), 60, 360, 12, 10, IsMetric()) {
  SetHelpTopic(L"OpenTunnel");
  // Remembered values are brought into the inputs' ranges.
  m_lengthValue = m_length.GetInput().Clamp(m_lengthValue);
  const int32_t angle = m_angle.Clamp(ReadValue(L"Angle", true, 0));
  m_angle.SetValue(angle);
  // The last fixed angle is shown even when the tunnel starts out flexible, so it is ready if the
  // user picks the fixed bend. A stored Flexible of 0 makes it the current bend.
  if (ReadValue(L"Flexible", true, 1) == 0) m_bend = angle;

  m_bendLabel.SetTakesMnemonic(false);
  m_lengthLabel.SetTakesMnemonic(false);
  m_fixedRow.SetCell(0, 0, &m_fixed);
  m_fixedRow.SetCell(1, 0, &SpacerH4);
  m_fixedRow.SetCell(2, 0, &m_angle);
  CSizeConstraint* bendCells[] = {&m_fixedRow, &SpacerV4, &m_threeHandles, &SpacerV4,
                                  &m_fiveHandles, &SpacerV4, &m_keepShape};
  for (int32_t row = 0; row < 7; ++row) m_bendGroup.SetCell(0, row, bendCells[row]);
  for (CRadioButton* radio : {&m_fixed, &m_threeHandles, &m_fiveHandles, &m_keepShape})
    radio->SetListener(MakeMemberListener(this, &CTunnelDlg::OnBendClick));
  m_length.AddStandard(m_standardLength, FormatUiText1(2353, FormatStandardLength(m_standardLength)))
      .SetPriority(-1);

  m_bendIndent.SetCell(0, 0, &SpacerH7To14);
  m_bendIndent.SetCell(1, 0, &m_bendGroup);
  m_lengthIndent.SetCell(0, 0, &SpacerH7To14);
  m_lengthIndent.SetCell(1, 0, &m_length.Finish());
  CSizeConstraint* cells[] = {&m_bendLabel, &SpacerV7, &m_bendIndent, &SpacerV7,
                              &m_lengthLabel, &SpacerV7, &m_lengthIndent};
  for (int32_t row = 0; row < 7; ++row) m_content.SetCell(0, row, cells[row]);
  FinishLayout(&m_content, 1);
}

// Negative bends are markers, not angles, so they leave the angle input at its last value. The
// radios do not follow until PrepareControls runs.
void CTunnelDlg::SetBend(int32_t bend) {
  m_bend = bend;
  if (bend >= 0) m_angle.SetValue(bend);
}

void CTunnelDlg::OnBendClick(CRadioButton* radio) { m_angle.Enable(radio == &m_fixed); }

void CTunnelDlg::PrepareControls() {
  m_length.Show(m_lengthValue);
  CRadioButton* bend = nullptr;
  // A flexible tunnel with a handle count other than 3 or 5 matches no radio, so none is selected
  // here.
  if (m_bend == kFlexible) {
    if (m_handleCount == 3) bend = &m_threeHandles;
    if (m_handleCount == 5) bend = &m_fiveHandles;
  } else if (m_bend == kKeepShape) {
    bend = &m_keepShape;
  } else if (m_bend >= 0) {
    bend = &m_fixed;
  }
  if (bend != nullptr) bend->SelectInGroup();
  m_angle.Enable(m_bend >= 0);
  CShapeDlg::PrepareControls();
}

void CTunnelDlg::OnOK() {
  int32_t length = 0;
  if (!m_length.Read(length)) return;
  // Starting from the current values preserves what the radios do not cover: with none checked, a
  // count of 4 stays 4, and a fixed bend leaves the count alone.
  int32_t bend = m_bend;
  int32_t count = m_handleCount;
  if (m_threeHandles.IsChecked()) {
    bend = kFlexible;
    count = 3;
  } else if (m_fiveHandles.IsChecked()) {
    bend = kFlexible;
    count = 5;
  } else if (m_keepShape.IsChecked()) {
    bend = kKeepShape;
  } else if (m_fixed.IsChecked() && !m_angle.GetValue(bend, true)) {
    return;
  }
  // Members change only after both length and angle have been read, so a rejected angle does not
  // leave a new length behind.
  m_lengthValue = length;
  m_bend = bend;
  m_handleCount = count;
  WriteValue(L"Len", true, length);
  // A fixed bend of 45 stores Angle 45 and Flexible 0, and the next dialog starts with it. A
  // flexible bend leaves the stored angle alone. Keeping the shape stores neither, so the earlier
  // choice stays the remembered one.
  if (bend >= 0) {
    WriteValue(L"Angle", true, bend);
    WriteValue(L"Flexible", true, 0);
  } else if (bend == kFlexible) {
    WriteValue(L"Flexible", true, 1);
    // Editing a placed tunnel must not change the handle count that the placing tool starts with.
    if (m_forTool) WriteValue(L"NumHandles", true, count);
  }
  CShapeDlg::OnOK();
}

// --- collapsed tunnel -------------------------------------------------------

CCollapsedTunnelDlg::CCollapsedTunnelDlg(CCourse* course)
    : CShapeDlg(course, 2450),
      m_lengthValue(ReadValue(L"Len", true, -1)),
      m_length(GetUiText(2259), 60, 240, 6, 10, IsMetric()) {
  const CSpecList& rules = Rules();
  const int count = rules.GetChuteLengthCount();
  for (int i = 0; i < count; ++i) {
    int32_t length = 0;
    rules.GetChuteLength(i, length);
    // A remembered length wins. Without one, the -1 gives way to the first chute length of the
    // rules, and the 1740 below steps in when that yields nothing above 0.
    if (i == 0 && m_lengthValue < 1) m_lengthValue = length;
    m_length.AddStandard(length, FormatUiText1(2258, FormatStandardLength(length))).SetTakesMnemonic(false);
  }
  if (m_lengthValue < 1) m_lengthValue = 1740;
  m_lengthValue = m_length.GetInput().Clamp(m_lengthValue);
  m_length.Show(m_lengthValue);
  FinishLayout(&m_length.Finish(), 1);
}

// This dialog has no PrepareControls of its own, so the controls are updated at once along with
// the value.
void CCollapsedTunnelDlg::SetChuteLength(int32_t length) {
  m_lengthValue = length;
  m_length.Show(length);
}

void CCollapsedTunnelDlg::OnOK() {
  int32_t length = 0;
  if (!m_length.Read(length)) return;
  m_lengthValue = length;
  WriteValue(L"Len", true, length);
  CShapeDlg::OnOK();
}

// --- unusable area ----------------------------------------------------------

CUnusableDlg::CUnusableDlg(CCourse* course)
    : CShapeDlg(course, 2516),
      m_square(GetUiText(2436), &m_content),
      m_round(GetUiText(2437), &m_content),
      m_percentRadio(GetUiText(2438), &m_content),
      m_percent(0, 100, 10) {
  SetHelpTopic(L"Unusable");
  m_percentRow.SetCell(0, 0, &m_percentRadio);
  m_percentRow.SetCell(1, 0, &SpacerH4);
  m_percentRow.SetCell(2, 0, &m_percent);
  CSizeConstraint* cells[] = {&m_square, &SpacerV4, &m_round, &SpacerV4, &m_percentRow};
  for (int32_t row = 0; row < 5; ++row) m_content.SetCell(0, row, cells[row]);
  for (CRadioButton* radio : {&m_square, &m_round, &m_percentRadio})
    radio->SetListener(MakeMemberListener(this, &CUnusableDlg::OnClick));
  SetPercentRounded(m_percent.Clamp(ReadValue(L"PercentRounded", false, 0)));
  FinishLayout(&m_content, 1);
}

void CUnusableDlg::SetPercentRounded(int32_t percent) {
  m_percentValue = percent;
  const bool square = percent == 0;
  const bool round = percent == 100;
  // Square and round are the two ends of the percentage, so at 0 and 100 the input holds 50 as a
  // starting point and is disabled. A value of 30 selects the percentage radio and enables the
  // input with 30 in it.
  m_percent.SetValue(square || round ? 50 : percent);
  (square ? m_square : round ? m_round : m_percentRadio).SelectInGroup();
  m_percent.Enable(!square && !round);
}

void CUnusableDlg::OnClick(CRadioButton* radio) { m_percent.Enable(radio == &m_percentRadio); }

void CUnusableDlg::OnOK() {
  // Zero stands for square, which therefore needs no branch. A typed 0 or 100 is accepted too and
  // appears as square or round when it is next loaded.
  int32_t percent = 0;
  if (m_round.IsChecked()) {
    percent = 100;
  } else if (m_percentRadio.IsChecked() && !m_percent.GetValue(percent, true)) {
    return;
  }
  m_percentValue = percent;
  WriteValue(L"PercentRounded", false, percent);
  CShapeDlg::OnOK();
}

// --- installation -----------------------------------------------------------

namespace {

CShapeDlg* MakeTunnelDlg(CShapeType&, CCourse* course, int32_t commandId) {
  return new CTunnelDlg(course, commandId != kEditShapeCommand);
}
CShapeDlg* MakeCollapsedTunnelDlg(CShapeType&, CCourse* course, int32_t) { return new CCollapsedTunnelDlg(course); }
CShapeDlg* MakeUnusableDlg(CShapeType&, CCourse* course, int32_t) { return new CUnusableDlg(course); }

// Each kind's maker makes that kind's own class, so its shapes' dialogs are
// always of it.
void PutTunnel(CShapeDlg& dialog, const CTunnelDlgValues& values) {
  auto& tunnel = static_cast<CTunnelDlg&>(dialog);
  // These setters do not touch the radios or the length controls, so they have to run before
  // PrepareControls for the dialog to show the values.
  tunnel.SetLength(values.length);
  tunnel.SetBend(values.bend);
  tunnel.SetHandleCount(values.handleCount);
}
CTunnelDlgValues TakeTunnel(CShapeDlg& dialog) {
  const auto& tunnel = static_cast<CTunnelDlg&>(dialog);
  CTunnelDlgValues values;
  values.length = tunnel.GetLength();
  values.bend = tunnel.GetBend();
  values.handleCount = tunnel.GetHandleCount();
  return values;
}
void PutChute(CShapeDlg& dialog, const CCollapsedTunnel::CDlgValues& values) {
  static_cast<CCollapsedTunnelDlg&>(dialog).SetChuteLength(values.length);
}
void TakeChute(CShapeDlg& dialog, CCollapsedTunnel::CDlgValues& values) {
  values.length = static_cast<CCollapsedTunnelDlg&>(dialog).GetChuteLength();
}
void PutUnusable(CShapeDlg& dialog, const CUnusable::CDlgValues& values) {
  static_cast<CUnusableDlg&>(dialog).SetPercentRounded(values.percentRounded);
}
void TakeUnusable(CShapeDlg& dialog, CUnusable::CDlgValues& values) {
  values.percentRounded = static_cast<CUnusableDlg&>(dialog).GetPercentRounded();
}

}  // namespace

void InstallTunnelDialogs() {
  SetShapeDlgMaker(340, MakeTunnelDlg);
  SetShapeDlgMaker(50, MakeCollapsedTunnelDlg);
  SetShapeDlgMaker(350, MakeUnusableDlg);
  SetTunnelDlgAccess(CTunnelDlgAccess{PutTunnel, TakeTunnel});
  // CCollapsedTunnel looks this entry up when it loads or stores dialog values, and skips the
  // exchange while its functions are null.
  ShapeDlgValueAccess<CCollapsedTunnel::CDlgValues>() = {PutChute, TakeChute};
  ShapeDlgValueAccess<CUnusable::CDlgValues>() = {PutUnusable, TakeUnusable};
}

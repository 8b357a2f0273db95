#pragma once
#include <cstdint>

#include "dialogs/choice_group.h"
#include "dialogs/shape_dlg.h"
#include "toolkit/distance_controls.h"

// The open tunnel's dialog. Unlike the other obstacle dialogs it knows
// whether it serves a placing tool, and it sets its radios anew before
// every showing, so that a tool dialog shown again matches its values.
class CTunnelDlg : public CShapeDlg {
 public:
  // Bend values besides a fixed angle of 0 to 270 degrees.
  static constexpr int32_t kFlexible = -1;
  static constexpr int32_t kKeepShape = -2;

  CTunnelDlg(CCourse* course, bool forTool);

  void PrepareControls() override;
  void OnOK() override;

  void SetLength(int32_t length) { m_lengthValue = length; }
  void SetBend(int32_t bend);
  void SetHandleCount(int32_t count) { m_handleCount = count; }
  int32_t GetLength() const { return m_lengthValue; }
  int32_t GetBend() const { return m_bend; }
  int32_t GetHandleCount() const { return m_handleCount; }

 private:
  void OnBendClick(CRadioButton* radio);

  bool m_forTool;
  int32_t m_standardLength;
  int32_t m_lengthValue;
  int32_t m_bend;
  int32_t m_handleCount;

  CGridLayout m_content{1, 7};
  CStaticText m_bendLabel;
  CStaticText m_lengthLabel;
  CGridLayout m_bendIndent{3, 1};
  CGridLayout m_lengthIndent{3, 1};
  CGridLayout m_bendGroup{1, 7};
  CGridLayout m_fixedRow{4, 1};
  CRadioButton m_fixed;
  CIntInput m_angle;
  CRadioButton m_threeHandles;
  CRadioButton m_fiveHandles;
  CRadioButton m_keepShape;
  CChoiceGroup<CDistanceInput> m_length;
};

// The collapsed tunnel: one of the organisation's chute lengths or a typed
// one.
class CCollapsedTunnelDlg : public CShapeDlg {
 public:
  explicit CCollapsedTunnelDlg(CCourse* course);

  void OnOK() override;
  void SetChuteLength(int32_t length);
  int32_t GetChuteLength() const { return m_lengthValue; }

 private:
  int32_t m_lengthValue;
  CChoiceGroup<CDistanceInput> m_length;
};

// The unusable area: square, round or rounded by a percentage.
class CUnusableDlg : public CShapeDlg {
 public:
  explicit CUnusableDlg(CCourse* course);

  void OnOK() override;
  void SetPercentRounded(int32_t percent);
  int32_t GetPercentRounded() const { return m_percentValue; }

 private:
  void OnClick(CRadioButton* radio);

  int32_t m_percentValue = 0;
  CGridLayout m_content{1, 5};
  CGridLayout m_percentRow{4, 1};
  CRadioButton m_square;
  CRadioButton m_round;
  CRadioButton m_percentRadio;
  CIntInput m_percent;
};

// Makes these kinds' dialogs and lets their shapes reach them.
void InstallTunnelDialogs();

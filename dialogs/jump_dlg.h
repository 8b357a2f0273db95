#pragma once
#include <cstdint>
#include <vector>

#include "dialogs/choice_group.h"
#include "dialogs/shape_dlg.h"
#include "toolkit/distance_controls.h"

class CEditableJumpType;

// One dialog for every jump kind that can be turned into another: the kind
// is picked from a list, and each kind remembers its own wings and post
// width.
class CEditableJumpDlg : public CShapeDlg {
 public:
  CEditableJumpDlg(CCourse* course, CEditableJumpType* kind);

  void OnOK() override;
  // Makes the kind current and loads its remembered values; a kind the
  // rule set leaves out is added to the list first.
  void SelectJumpType(CEditableJumpType& kind);
  void SetPostWidth(int32_t width);
  // 0 turns the wings off and keeps the last width for turning them on.
  void SetWingWidth(int32_t width);
  void SetWinged(bool winged);
  CEditableJumpType* GetJumpType() const { return m_kind; }
  int32_t GetPostWidth() const { return m_postWidth; }
  // 0 when not winged.
  int32_t GetWingWidth() const { return m_winged ? m_wingWidth : 0; }

 private:
  void AddJumpType(int32_t typeId, bool force);
  void AddEntry(CEditableJumpType& kind);
  void UpdateWings();
  void OnKindChosen(CSelection* list);
  void OnWingsClicked(CRadioButton* radio);

  CEditableJumpType* m_kind = nullptr;
  int32_t m_postWidth = 0;
  bool m_winged = false;
  int32_t m_wingWidth = 240;
  // In list order: an entry's data is its index here.
  std::vector<CEditableJumpType*> m_kinds;

  CGridLayout m_content{1, 7};
  CGridLayout m_kindRow{4, 1};
  CGridLayout m_wingRow{3, 1};
  CGridLayout m_postRow{3, 1};
  CStaticText m_kindLabel;
  CSelection m_kindList{false};
  CRadioButton m_withoutWings;
  CRadioButton m_withWings;
  CDistanceInput m_wingInput;
  CStaticText m_postLabel;
  CDistanceInput m_postInput;
};

class CTireJumpDlg : public CShapeDlg {
 public:
  explicit CTireJumpDlg(CCourse* course);

  void OnOK() override;
  void SetWidth(int32_t width);
  void SetTireDiameter(int32_t diameter);
  int32_t GetWidth() const { return m_width; }
  int32_t GetTireDiameter() const { return m_diameter; }

 private:
  int32_t m_width;
  int32_t m_diameter;
  CGridLayout m_content{1, 3};
  CChoiceGroup<CDistanceInput> m_widthChoice;
  CChoiceGroup<CDistanceInput> m_diameterChoice;
};

class CLongJumpDlg : public CShapeDlg {
 public:
  explicit CLongJumpDlg(CCourse* course);

  void OnOK() override;
  void SetArrow(bool arrow);
  void SetLength(int32_t length);
  void SetPlankCount(int32_t count);
  bool GetArrow() const { return m_arrow; }
  int32_t GetLength() const { return m_length; }
  int32_t GetPlankCount() const { return m_planks; }

 private:
  bool m_arrow;
  int32_t m_length;
  int32_t m_planks;
  CGridLayout m_content{1, 5};
  CGridLayout m_arrowGroup{1, 3};
  CRadioButton m_withArrow;
  CRadioButton m_noArrow;
  CChoiceGroup<CDistanceInput> m_lengthChoice;
  CChoiceGroup<CIntInput> m_plankChoice;
};

class CWeavePolesDlg : public CShapeDlg {
 public:
  explicit CWeavePolesDlg(CCourse* course);

  void OnOK() override;
  void SetPoleCount(int32_t count);
  void SetSpacing(int32_t spacing);
  int32_t GetPoleCount() const { return m_poles; }
  int32_t GetSpacing() const { return m_spacing; }
  // Not remembered: the shape fills it from its own flag and reads it back.
  CCheckBox& GetWeaveLineBox() { return m_weaveLine; }

 private:
  int32_t m_poles;
  int32_t m_spacing;
  CGridLayout m_content{1, 5};
  CGridLayout m_inputs{4, 3};
  CStaticText m_polesLabel;
  CIntInput m_polesInput;
  CStaticText m_spacingLabel;
  CDistanceInput m_spacingInput;
  CCheckBox m_weaveLine;
};

// Makes these kinds' dialogs and lets their shapes reach them.
void InstallJumpDialogs();

#pragma once
#include <cstdint>
#include <string>

#include "core/ui_text.h"
#include "dialogs/shape_dlg.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// What the dog and handler figures share: a size in percent, fixed at 120
// in the publisher display mode. OK is offered only while the typed size
// is one the figures can take.
class CFigureDlg : public CShapeDlg {
 public:
  int32_t GetScale() const { return m_scale; }
  void SetScale(int32_t scale);

  void OnOK() override;
  void RegisterDefaultButton(HWND button) override;

 protected:
  CFigureDlg(CCourse* course, int32_t commandId, CLS::Id scaleTextId);
  // Writes the kind's values beside the scale.
  virtual void WriteValues() {}

  int32_t m_scale;
  CGridLayout m_scaleRow;

 private:
  void OnScaleChanged(CSpinner*);

  CStaticText m_scaleLabel;
  CIntInput m_scaleInput;
  HWND m_okButton = nullptr;
};

class CHumanShapeDlg final : public CFigureDlg {
 public:
  explicit CHumanShapeDlg(CCourse* course);

  void SetLabel(const std::wstring& label) { m_nameEdit.SetText(label); }
  const std::wstring& GetLabel() const { return m_nameEdit.GetText(); }
  // Arm poses are list entries 0 to 2; a stored value beyond them shows the
  // nearest entry rather than an empty list.
  void SetLeftArm(int32_t pose);
  int32_t GetLeftArm() const { return m_leftArm.GetSelection(); }
  void SetRightArm(int32_t pose);
  int32_t GetRightArm() const { return m_rightArm.GetSelection(); }

 private:
  void WriteValues() override;

  CGridLayout m_outer;
  CGridLayout m_nameRow;
  CStaticText m_nameLabel;
  CSingleLineEdit m_nameEdit;
  CGridLayout m_arms;
  CStaticText m_leftArmLabel;
  CSelection m_leftArm;
  CStaticText m_rightArmLabel;
  CSelection m_rightArm;
};

class CDogShapeDlg final : public CFigureDlg {
 public:
  explicit CDogShapeDlg(CCourse* course);
};

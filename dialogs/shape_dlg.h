#pragma once
#include <cstdint>
#include <string>

#include "toolkit/colour_controls.h"
#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

class CCourse;
class CShapeType;
class CSpecList;

// The base of every shape kind's properties dialog. One object serves both
// as the template of a placing tool (it keeps the values every new shape of
// the tool takes) and as the editor of one existing shape. Each dialog
// remembers its last confirmed values in the settings store as the defaults
// of the next one of its kind.
class CShapeDlg : public CDialogBox {
 public:
  CShapeDlg(CCourse* course, int32_t commandId);
  ~CShapeDlg() override;

  void OnOK() override;
  void PrepareControls() override;
  // False when a confirmed tool dialog makes its shape at once, without a
  // click in the course view.
  virtual bool NeedsPlacement() { return true; }

  // Binds the dialog to a kind: its edit-on-create caption and state.
  void SetShapeType(CShapeType* type);
  CShapeType* GetShapeType() const { return m_shapeType; }
  // Widens the edit-on-create box for the caption of another kind's name,
  // so that switching kinds never resizes the dialog.
  void ReserveEditOnCreateWidth(const std::wstring& name);
  // The settings value-name prefix: the kind's type id, followed by the
  // organisation's name for values that depend on its equipment rules.
  std::wstring GetValuePrefix(bool qualified) const;

  // The shape's palette index, as the colour selection shows it.
  int32_t GetColorIndex() const { return m_colorSelection.GetColorIndex(); }
  void SetColorIndex(int32_t index) { m_colorSelection.SetColorIndex(index); }
  CColorSelectionControl& GetColorSelection() { return m_colorSelection; }
  CCheckBox& GetEditOnCreateBox() { return m_editOnCreate; }
  CCourse* GetCourse() const { return m_course; }
  // The course's rule set; the default one when there is no course.
  const CSpecList& Rules() const;
  // A length as the standard-size captions show it: feet and inches, or
  // centimetres on a metric course, with the unit.
  std::wstring FormatStandardLength(int32_t length) const;

 protected:
  // The final arrangement: the content (may be null) above the common
  // controls; placement as for CDialogBox::SetButtonPlacement.
  void FinishLayout(CSizeConstraint* content, int32_t placement);

  // A remembered value of the current kind, and its write-back.
  int32_t ReadValue(const wchar_t* key, bool qualified, int32_t def) const;
  void WriteValue(const wchar_t* key, bool qualified, int32_t value) const;
  bool IsMetric() const;

  CCourse* m_course;
  CShapeType* m_shapeType;

 private:
  bool OffersEditOnCreate() const;

  CGridLayout m_layout;
  // A new dialog starts with index 0: the colour is not remembered.
  CColorSelectionControl m_colorSelection{0, false};
  CCheckBox m_editOnCreate;
};

// Installs the dialogs behind the model's seams: the factory, deleter,
// runner and placement query, the colour access and every kind's value
// access. The program calls it once at start-up.
void InstallShapeDialogs();

// The maker of one kind's dialog, chosen by type id; a kind without one
// gets the plain dialog, titled by its tool text.
typedef CShapeDlg* (*CShapeDlgMaker)(CShapeType& type, CCourse* course, int32_t commandId);
void SetShapeDlgMaker(int32_t typeId, CShapeDlgMaker maker);

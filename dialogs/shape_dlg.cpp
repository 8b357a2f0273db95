/*
 * Provides the common part of the shape dialogs and connects them to the model.
 * InstallShapeDialogs hands the model plain functions for creating, running and deleting dialogs,
 * and MakeDialog picks the registered maker for a shape type or falls back to the plain dialog. A
 * dialog is bound to its type in the base constructor, which lets derived constructors read
 * remembered values at once and finish with FinishLayout. On OK, derived classes save their own
 * values and then call the base.
 */
#include "dialogs/shape_dlg.h"

#include <map>

#include "core/length_units.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "dialogs/annotation_dlgs.h"
#include "dialogs/contact_dlg.h"
#include "dialogs/jump_dlg.h"
#include "dialogs/text_dlg.h"
#include "dialogs/tunnel_dlg.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

namespace {

// The map is created on first use, so a maker can be registered at any point of start-up without
// depending on the order of static initialisation.
std::map<int32_t, CShapeDlgMaker>& Makers() {
  static std::map<int32_t, CShapeDlgMaker> makers;
  return makers;
}

// The rule set may have its own name for a type; without a course or rule set the general text is
// used.
std::wstring TypeNameOf(CCourse* course, int32_t textId) {
  return course != nullptr && course->specList != nullptr ? course->specList->GetTypeName(textId)
                                                          : GetUiText(textId);
}

CShapeDlg* MakeDialog(CShapeType& type, CCourse* course, int32_t commandId) {
  const auto found = Makers().find(type.typeId);
  if (found != Makers().end()) return found->second(type, course, commandId);
  // The plain dialog is titled by the kind's own tool whatever command asked.
  return new CShapeDlg(course, type.toolTextId);
}

// Deleting through the base pointer works for derived dialogs because the destructor is virtual.
void DeleteDialog(CShapeDlg* dialog) { delete dialog; }
int32_t RunDialog(CShapeDlg& dialog) { return dialog.DoModal(); }
bool DialogNeedsPlacement(CShapeDlg& dialog) { return dialog.NeedsPlacement(); }
int32_t GetDialogColor(CShapeDlg& dialog) { return dialog.GetColorIndex(); }
void SetDialogColor(CShapeDlg& dialog, int32_t index) { dialog.SetColorIndex(index); }

}  // namespace

CShapeDlg::CShapeDlg(CCourse* course, int32_t commandId)
    : CDialogBox(FormatUiText1(2209, TypeNameOf(course, commandId))),
      m_course(course),
      m_shapeType(FindShapeTypeByCommand(commandId)),
      m_editOnCreate(L"") {
  m_editOnCreate.SetPriority(5);
  if (m_shapeType != nullptr) SetShapeType(m_shapeType);
  SetHelpTopic(L"Edit");
}

CShapeDlg::~CShapeDlg() = default;

// Can be called again to switch the dialog to another kind, which also changes the settings
// prefix. Null unbinds the kind and leaves the caption as it was.
void CShapeDlg::SetShapeType(CShapeType* type) {
  m_shapeType = type;
  if (type == nullptr) return;
  m_editOnCreate.SetText(FormatUiText1(2210, TypeNameOf(m_course, type->nameTextId)));
  m_editOnCreate.SetCheck(type->GetEditOnCreate());
}

void CShapeDlg::ReserveEditOnCreateWidth(const std::wstring& name) {
  m_editOnCreate.ReserveTextWidth(FormatUiText1(2210, name));
}

// ReadValue and WriteValue both build their keys here, so a value is found again only with the
// same kind and the same qualified flag. A qualified jump height is thus kept per rule set, while
// an unqualified arrow frequency is shared by them. Without a kind the first part is empty.
std::wstring CShapeDlg::GetValuePrefix(bool qualified) const {
  std::wstring prefix = m_shapeType != nullptr ? m_shapeType->GetKeyPrefix() : L"";
  if (qualified && m_course != nullptr && m_course->specList != nullptr) prefix += m_course->specList->GetName();
  return prefix;
}

int32_t CShapeDlg::ReadValue(const wchar_t* key, bool qualified, int32_t def) const {
  return GetSettingInt(GetValuePrefix(qualified) + key, def);
}

void CShapeDlg::WriteValue(const wchar_t* key, bool qualified, int32_t value) const {
  SetSettingInt(GetValuePrefix(qualified) + key, value);
}

const CSpecList& CShapeDlg::Rules() const {
  return m_course != nullptr && m_course->specList != nullptr ? *m_course->specList
                                                              : GetSpecList(GetDefaultSpecListIndex());
}

bool CShapeDlg::IsMetric() const { return m_course != nullptr && m_course->Metric; }

std::wstring CShapeDlg::FormatStandardLength(int32_t length) const {
  return FormatLength(length, IsMetric() ? kUnitCentimetres : kUnitFeetAndInches, true);
}

bool CShapeDlg::OffersEditOnCreate() const { return m_shapeType != nullptr && m_shapeType->HasEditOnCreate(); }

void CShapeDlg::FinishLayout(CSizeConstraint* content, int32_t placement) {
  // Decided once, from the kind bound at this moment: a later SetShapeType changes the caption and
  // check mark but adds or removes no row.
  const bool option = OffersEditOnCreate();
  // Content and option add two rows each, one of them a spacer. With both there are 6 rows, of
  // which 0 to 4 are filled and the last stays empty.
  const int32_t rows = 2 + (content != nullptr ? 2 : 0) + (option ? 2 : 0);
  m_layout.SetSize(1, rows);
  int32_t row = 0;
  if (content != nullptr) {
    m_layout.SetCell(0, row++, content);
    m_layout.SetCell(0, row++, &SpacerV7);
  }
  m_layout.SetCell(0, row++, &m_colorSelection);
  if (option) {
    m_layout.SetCell(0, row++, &SpacerV7);
    m_layout.SetCell(0, row++, &m_editOnCreate);
  }
  SetButtonPlacement(placement);
  SetContent(&m_layout);
}

void CShapeDlg::PrepareControls() {
  // A layout without rows means that no constructor called FinishLayout, as with the plain dialog,
  // so the common controls are arranged here.
  if (m_layout.GetRowCount() == 0) FinishLayout(nullptr, 1);
}

void CShapeDlg::OnOK() {
  // The choice is stored in the shape type, not in the dialog, so it applies to later dialogs of
  // that kind. OffersEditOnCreate has already ruled out a null type.
  if (OffersEditOnCreate()) m_shapeType->SetEditOnCreate(m_editOnCreate.IsChecked());
  CDialogBox::OnOK();
}

// A second maker for the same type id replaces the first.
void SetShapeDlgMaker(int32_t typeId, CShapeDlgMaker maker) { Makers()[typeId] = maker; }

// A kind whose maker is not registered when its dialog is requested gets the plain dialog, so this
// has to run before the first request.
void InstallShapeDialogs() {
  SetShapeDlgFactory(MakeDialog);
  SetShapeDlgDeleter(DeleteDialog);
  SetShapeDlgRunner(RunDialog);
  SetShapeDlgPlacementQuery(DialogNeedsPlacement);
  SetShapeDlgColorAccess(CShapeDlgColorAccess{GetDialogColor, SetDialogColor});
  InstallContactDialogs();
  InstallJumpDialogs();
  InstallTunnelDialogs();
  InstallAnnotationDialogs();
  InstallTextDialogs();
}

/*
 * Runs the properties dialog of a text shape around one shared document, m_document, which the
 * editor and the format controls both read and change. Editor changes pass through OnEditorChanged
 * to UpdateControls, which shows the selection's format. Style and alignment picks go straight to
 * the document, while typed sizes and widths wait for CommitInputs. OnOK commits those first, then
 * stores the check boxes, resizes the chosen border and lets the base class finish.
 */
#include "dialogs/text_dlg.h"

#include "core/ui_text.h"
#include "dialogs/course_size_dlg.h"
#include "model/course.h"
#include "model/text_shape.h"
#include "model/velloran_mode.h"
#include "toolkit/fmt_text_editor.h"

namespace {

constexpr int32_t kTextTypeId = 310;
// A document's own placeholder sizes until the course's default format
// replaces them.
constexpr int32_t kUnsetSize = 999;
constexpr int32_t kEditorZoom = 1536;

CShapeDlg* MakeTextDlg(CShapeType&, CCourse* course, int32_t) { return new CTextDlg(course); }

// The cast is unchecked, so the dialog must be one that MakeTextDlg made. InstallTextDialogs
// registers the maker and the access functions together for that reason.
CTextDlg& AsTextDlg(CShapeDlg& dialog) { return static_cast<CTextDlg&>(dialog); }

void PutText(CShapeDlg& base, const std::string& formattedText, bool showBox, bool hidable) {
  CTextDlg& dialog = AsTextDlg(base);
  dialog.SetFormattedText(formattedText);
  dialog.GetShowBoxBox().SetCheck(showBox);
  dialog.GetHidableBox().SetCheck(hidable);
}

void ProposeBorder(CShapeDlg& base, int32_t placement) { AsTextDlg(base).GetPlacementList().SetSelection(placement); }

CTextDlgValues TakeText(CShapeDlg& base) {
  CTextDlg& dialog = AsTextDlg(base);
  CTextDlgValues values;
  values.formattedText = dialog.GetFormattedText();
  values.showBox = dialog.GetShowBoxBox().IsChecked();
  values.hidable = dialog.GetHidableBox().IsChecked();
  values.borderPlacement = dialog.GetPlacementList().GetSelection();
  return values;
}

}  // namespace

CTextDlg::CTextDlg(CCourse* course)
    : CShapeDlg(course, 2508),
      m_document(kUnsetSize, kUnsetSize),
      m_outer(1, 11),
      m_formatRow(10, 1),
      m_boxRow(4, 1),
      m_placementRow(4, 1),
      m_editor(nullptr),
      m_sizeLabel(GetUiText(2411)),
      m_sizeInput(6, 120, 4, 10, IsMetric()),
      m_style(false),
      m_alignmentLabel(GetUiText(2414)),
      m_alignment(false),
      m_boxLabel(GetUiText(2418)),
      m_boxWidthInput(60, 3000, 120, 100, IsMetric()),
      m_placementLabel(GetUiText(2419)),
      m_placement(false),
      m_showBox(GetUiText(2425)),
      m_hidable(GetUiText(2426)) {
  m_showBox.SetCheck(ReadValue(L"ShowBox", false, 0) != 0);
  m_hidable.SetCheck(ReadValue(L"Hidable", false, 0) != 0);
  if (m_course != nullptr) {
    // The text being edited stays visible even when it is hidable.
    m_course->SetShowHidableTexts(true);
    CText::SetDefaultTextFormat(m_document, *m_course);
  }
  m_document.EnableUndo(true);
  // The editor is created here and not in the initialiser list because its width comes from the
  // wrap width, which the default format may just have changed.
  m_editor = new CFmtTextControl(m_document, kEditorZoom, 1200, 1200, m_document.GetWrapWidth() + 360, 2400);
  if (IsVelloranMode()) m_sizeInput.Enable(false);

  // Entry 0 is blank and stands for a selection of mixed weights; 1 is normal and 2 is bold, as
  // UpdateControls and OnStyleChanged expect.
  m_style.AddItem(L"");
  m_style.AddItem(GetUiText(2412));
  m_style.AddItem(GetUiText(2413));
  m_alignment.AddItem(L"");
  for (CLS::Id id = 2415; id <= 2417; ++id) m_alignment.AddItem(GetUiText(id));
  // These entries get the indices 0 to 4, which ApplyBorderPlacement compares with the border
  // constants, so their order has to match those constants.
  for (CLS::Id id = 2420; id <= 2424; ++id) m_placement.AddItem(GetUiText(id));
  m_placement.SetSelection(kNoBorder);

  m_formatRow.SetCell(0, 0, &m_sizeLabel);
  m_formatRow.SetCell(1, 0, &SpacerH4);
  m_formatRow.SetCell(2, 0, &m_sizeInput);
  m_formatRow.SetCell(3, 0, &SpacerH4);
  m_formatRow.SetCell(4, 0, &m_style);
  m_formatRow.SetCell(5, 0, &SpacerH7);
  m_formatRow.SetCell(6, 0, &m_alignmentLabel);
  m_formatRow.SetCell(7, 0, &SpacerH4);
  m_formatRow.SetCell(8, 0, &m_alignment);
  m_boxRow.SetCell(0, 0, &m_boxLabel);
  m_boxRow.SetCell(1, 0, &SpacerH4);
  m_boxRow.SetCell(2, 0, &m_boxWidthInput);
  m_placementRow.SetCell(0, 0, &m_placementLabel);
  m_placementRow.SetCell(1, 0, &SpacerH4);
  m_placementRow.SetCell(2, 0, &m_placement);
  m_outer.SetCell(0, 0, &m_formatRow);
  m_outer.SetCell(0, 1, &SpacerV4);
  m_outer.SetCell(0, 2, m_editor);
  m_outer.SetCell(0, 3, &SpacerV7);
  m_outer.SetCell(0, 4, &m_boxRow);
  m_outer.SetCell(0, 5, &SpacerV7);
  m_outer.SetCell(0, 6, &m_placementRow);
  m_outer.SetCell(0, 7, &SpacerV7);
  m_outer.SetCell(0, 8, &m_showBox);
  m_outer.SetCell(0, 9, &SpacerV7);
  m_outer.SetCell(0, 10, &m_hidable);

  m_editor->SetChangeListener(MakeMemberListener(this, &CTextDlg::OnEditorChanged));
  m_style.SetSelectionListener(MakeMemberListener(this, &CTextDlg::OnStyleChanged));
  m_alignment.SetSelectionListener(MakeMemberListener(this, &CTextDlg::OnAlignmentChanged));
  const CEventListener<CSpinner*> spinnerCommit = MakeMemberListener(this, &CTextDlg::CommitFrom<CSpinner>);
  m_sizeInput.SetSpinListener(spinnerCommit);
  m_sizeInput.SetFocusListener(spinnerCommit);
  m_boxWidthInput.SetSpinListener(spinnerCommit);
  m_boxWidthInput.SetFocusListener(spinnerCommit);
  const CEventListener<CCheckBox*> boxCommit = MakeMemberListener(this, &CTextDlg::CommitFrom<CCheckBox>);
  m_showBox.SetListener(boxCommit);
  m_hidable.SetListener(boxCommit);
  m_editor->SetFocusListener(MakeMemberListener(this, &CTextDlg::CommitFrom<CFmtTextControl>));
  const CEventListener<CSelection*> listCommit = MakeMemberListener(this, &CTextDlg::CommitFrom<CSelection>);
  m_style.SetFocusListener(listCommit);
  m_alignment.SetFocusListener(listCommit);
  m_placement.SetFocusListener(listCommit);

  // The OK button is not known yet, so this call fills just the format controls;
  // RegisterDefaultButton repeats it once there is a button.
  UpdateControls();
  SetHelpTopic(L"Text");
  FinishLayout(&m_outer, 2);
}

// The editor works on m_document, so it is deleted in the destructor body, before the members are
// destroyed.
CTextDlg::~CTextDlg() { delete m_editor; }

// Replaces the whole text: with everything selected, the insertion overwrites the old content.
// Undo is off meanwhile so that loading is not recorded as a user's edit.
void CTextDlg::SetFormattedText(const std::string& bytes) {
  m_document.EnableUndo(false);
  m_document.SelectAll();
  m_document.InsertEncoded(bytes);
  m_document.MoveCaret(0, true, false);
  m_editor->Refresh(false);
  UpdateControls();
  m_document.EnableUndo(true);
}

std::string CTextDlg::GetFormattedText() const { return m_document.Encode(0, m_document.GetLength()); }

bool CTextDlg::WantsDefaultFocus() {
  m_editor->SetFocus();
  return false;
}

void CTextDlg::RegisterDefaultButton(HWND button) {
  m_okButton = button;
  CShapeDlg::RegisterDefaultButton(button);
  UpdateControls();
}

void CTextDlg::UpdateControls() {
  // The last paragraph end alone is no text.
  if (m_okButton != nullptr) EnableWindow(m_okButton, m_document.GetLength() > 1);
  const int32_t size = m_document.GetFontSize();
  if (m_document.IsFontSizeUniform())
    m_sizeInput.SetValue(size);
  else
    m_sizeInput.SetText(L"");
  // Filling the input must not count as typing. With the flag left set, the next focus change
  // could write the shown value to the selection, or reject the blank that stands for mixed sizes.
  m_sizeInput.SetModified(false);
  if (!m_document.IsBoldUniform())
    m_style.SetSelection(0);
  else
    m_style.SetSelection(m_document.IsBold() ? 2 : 1);
  // Alignment 2 selects entry 3, and mixed alignments select the blank entry 0.
  m_alignment.SetSelection(m_document.IsAlignmentUniform() ? m_document.GetAlignment() + 1 : 0);
  m_boxWidthInput.SetValue(m_document.GetWrapWidth());
  m_boxWidthInput.SetModified(false);
}

void CTextDlg::OnStyleChanged(CSelection*) {
  const int32_t entry = m_style.GetSelection();
  if (entry == 0) return;
  m_document.SetBold(entry == 2);
  m_editor->Refresh(true);
}

void CTextDlg::OnAlignmentChanged(CSelection*) {
  const int32_t entry = m_alignment.GetSelection();
  if (entry == 0) return;
  m_document.SetAlignment(entry - 1);
  m_editor->Refresh(true);
}

// Writes typed values to the document and returns false when one is rejected or a commit is
// already running. The size goes first, so a rejected width leaves a new size already applied.
bool CTextDlg::CommitInputs() {
  // A message box raised below moves the focus, which would come back here.
  if (m_committing) return false;
  m_committing = true;
  int32_t value = 0;
  if (m_sizeInput.IsModified()) {
    if (!m_sizeInput.GetValue(value, true)) {
      // Each return past the guard has to clear the flag, or later commits would be refused and OK
      // could no longer close the dialog.
      m_committing = false;
      return false;
    }
    m_document.SetFontSize(value);
    // Clearing the flag keeps a later focus change from applying the same size again to a
    // different selection.
    m_sizeInput.SetModified(false);
    m_editor->Refresh(true);
  }
  if (m_boxWidthInput.IsModified()) {
    if (!m_boxWidthInput.GetValue(value, true)) {
      m_committing = false;
      return false;
    }
    m_document.SetWrapWidth(value);
    m_boxWidthInput.SetModified(false);
    m_editor->Refresh(true);
  }
  m_committing = false;
  return true;
}

void CTextDlg::OnOK() {
  // Typed values must reach the document before ApplyBorderPlacement measures it, since size and
  // wrap width alter the text box.
  if (!CommitInputs()) return;
  WriteValue(L"ShowBox", false, m_showBox.IsChecked() ? 1 : 0);
  WriteValue(L"Hidable", false, m_hidable.IsChecked() ? 1 : 0);
  ApplyBorderPlacement();
  CShapeDlg::OnOK();
}

void CTextDlg::ApplyBorderPlacement() {
  if (m_course == nullptr) return;
  int32_t width = 0;
  int32_t height = 0;
  CText::MeasureTextBox(m_document, width, height);
  CCourse& course = *m_course;
  const bool metric = IsMetric();
  switch (m_placement.GetSelection()) {
    // The present top border is left out of the sum because it is replaced, not added to. With a
    // course height of 9000, a bottom border of 200 and a text 500 high, 9700 is checked and the
    // top border becomes 500. If the check fails the border stays, and OnOK still goes on.
    case kTopBorder:
      if (CheckCourseExtent(metric, 0, course.CourseHeight + course.BottomBorder + height)) course.SetTopBorder(height);
      break;
    case kBottomBorder:
      if (CheckCourseExtent(metric, 0, course.CourseHeight + course.TopBorder + height))
        course.SetBottomBorder(height);
      break;
    case kLeftBorder:
      if (CheckCourseExtent(metric, course.CourseWidth + course.RightBorder + width, 0)) course.SetLeftBorder(width);
      break;
    case kRightBorder:
      if (CheckCourseExtent(metric, course.CourseWidth + course.LeftBorder + width, 0)) course.SetRightBorder(width);
      break;
    default:
      break;
  }
}

void InstallTextDialogs() {
  SetShapeDlgMaker(kTextTypeId, MakeTextDlg);
  SetTextDlgAccess(CTextDlgAccess{PutText, ProposeBorder, TakeText});
}

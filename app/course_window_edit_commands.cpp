/*
 * Carries out the course window's menu commands and sets how they look in the menu. A typical
 * handler changes m_course directly or through a modal dialog, where an answer other than 1 ends
 * the command with nothing recorded, then repaints and records a step under the command's id. Undo
 * and redo replay such steps and then bring toolbar, extent and title back in line with the
 * course. The update methods read the same course to set enabled, ticked, visible and text.
 * m_propertiesCaption links the two sides, as the text shown for Properties also names its
 * recorded step.
 */
#include <sstream>

#include "app/course_template.h"
#include "app/course_window.h"
#include "app/print_dialog.h"
#include "app/shape_toolbar.h"
#include "dialogs/course_size_dlg.h"
#include "dialogs/select_dlg.h"
#include "model/course.h"
#include "model/spec_list.h"
#include "toolkit/colour_controls.h"
#include "toolkit/command_tree.h"

namespace {

constexpr int32_t kUkcSpecList = 5;
constexpr int32_t kCategoryCount = 9;
constexpr CLS::Id kFlipHorizontally = 2130;

// A course with no spec list counts as not UKC, so the commands that depend on this are hidden for
// it.
bool IsUkc(const CCourse& course) { return course.specList != nullptr && course.specList->GetId() == kUkcSpecList; }

// The caption of the Properties command for the current selection.
std::wstring PropertiesCaption(const CCourse& course, bool* single) {
  // An empty type name selects the general caption and turns single false, so the caption and the
  // enabled state of the command always rest on the same answer.
  const std::wstring name = course.GetSelectedTypeName();
  if (single) *single = !name.empty();
  return name.empty() ? GetUiText(2119) : FormatUiText1(2121, name);
}

// Enabled, ticked by a property of the course.
void ShowTicked(CCommand* command, bool ticked) {
  command->SetEnabled(true);
  command->SetChecked(ticked);
}

}  // namespace

// Ends a command whose change is already in the course. extentChanged is for changes that can
// alter the drawn area, such as course size, borders or footer; the extent is then brought up to
// date before the repaint. Recording comes last, once the course holds the state that belongs to
// the step.
void CCourseWindow::FinishCommand(CLS::Id id, bool extentChanged) {
  if (extentChanged) UpdateContentExtent();
  InvalidateAll();
  RecordCommandById(id);
}

// A step can have changed anything, the spec list and the size included, so toolbar, extent and
// title are all refreshed without asking what it was. Nothing is recorded: going back is not a
// step of its own.
void CCourseWindow::OnUndo(CLS::Id id) {
  (void)id;
  m_course->Undo();
  GetShapeToolbar().SetSpecList(m_course->specList);
  UpdateContentExtent();
  InvalidateAll();
  UpdateTitle();
}

void CCourseWindow::OnRedo(CLS::Id id) {
  (void)id;
  m_course->Redo();
  GetShapeToolbar().SetSpecList(m_course->specList);
  UpdateContentExtent();
  InvalidateAll();
  UpdateTitle();
}

void CCourseWindow::OnDelete(CLS::Id id) {
  m_course->DeleteSelection();
  RecordCommandById(id);
}

void CCourseWindow::OnSelectAll(CLS::Id id) {
  (void)id;
  m_course->SelectAll();
}

void CCourseWindow::OnSelectByCategory(CLS::Id id) {
  (void)id;
  CSelectDlg dialog;
  if (dialog.DoModal() != 1) return;
  RemoveShapesOutside(false);
  // The dialog's checks and the course's categories share the numbers 0 to 8, so the count has to
  // change together with both.
  for (int32_t category = 0; category < kCategoryCount; ++category)
    if (dialog.IsCategoryChecked(category)) m_course->SelectCategory(category);
}

void CCourseWindow::OnProperties(CLS::Id id) {
  (void)id;
  // Normally the update listener has stored it; a command run before any
  // update still names its step.
  if (m_propertiesCaption.empty()) m_propertiesCaption = PropertiesCaption(*m_course, nullptr);
  // A copy, because UpdateProperties rewrites the member whenever it runs, and the edit may change
  // what is selected. The step keeps the caption from before the edit.
  const std::wstring caption = m_propertiesCaption;
  // Measured before the edit and again after it, so that the extent update and the full repaint
  // happen only when the edit really changed the extent. When EditSelectedShape answers false, the
  // method ends without a step.
  const CRect extent = m_course->GetCourseExtent(m_course->ShowBorders, true);
  if (!m_course->EditSelectedShape()) return;
  if (m_course->GetCourseExtent(m_course->ShowBorders, true) != extent) {
    UpdateContentExtent();
    InvalidateAll();
  }
  RecordCommand(caption);
}

void CCourseWindow::OnSelectionColor(CLS::Id id) {
  CColorDlg dialog;
  // Set before the dialog runs, so that it opens on the colour the selection has now.
  dialog.SetColorIndex(m_course->GetSelectionColor());
  if (dialog.DoModal() != 1) return;
  m_course->SetSelectionColor(dialog.GetColorIndex());
  FinishCommand(id, false);
}

void CCourseWindow::OnCourseSize(CLS::Id id) {
  // The dialog is given the course itself, so after an answer of 1 there is no value to carry over
  // here, only the command to finish. The border, background and coordinates dialogs are used the
  // same way.
  CCourseSizeDlg dialog(*m_course);
  if (dialog.DoModal() != 1) return;
  FinishCommand(id, true);
}

void CCourseWindow::OnBorderSize(CLS::Id id) {
  CBorderSizeDlg dialog(*m_course);
  if (dialog.DoModal() != 1) return;
  FinishCommand(id, true);
}

void CCourseWindow::OnUkcClass(CLS::Id id) {
  CUKCClassDlg dialog;
  dialog.SetUkcClass(m_course->UKCClass);
  if (dialog.DoModal() != 1) return;
  m_course->SetUKCClass(dialog.GetUkcClass());
  FinishCommand(id, false);
}

// One handler serves both flips: the id kFlipHorizontally passes true, any other id bound to it
// passes false.
void CCourseWindow::OnFlip(CLS::Id id) {
  m_course->Flip(id == kFlipHorizontally);
  RecordCommandById(id);
}

void CCourseWindow::OnReverseDirection(CLS::Id id) {
  RemoveShapesOutside(false);
  m_course->ReverseDirection();
  RecordCommandById(id);
}

void CCourseWindow::OnShowPaths(CLS::Id id) {
  m_course->SetShowPaths(!m_course->ShowPaths);
  FinishCommand(id, false);
}

void CCourseWindow::OnShowNumbers(CLS::Id id) {
  m_course->SetShowNumbers(!m_course->ShowNumbers);
  FinishCommand(id, false);
}

void CCourseWindow::OnShowHidableTexts(CLS::Id id) {
  m_course->SetShowHidableTexts(!m_course->ShowHidableTexts);
  FinishCommand(id, false);
}

void CCourseWindow::OnShowBorders(CLS::Id id) {
  m_course->SetShowBorders(!m_course->ShowBorders);
  // The extent is measured with ShowBorders as an argument, so a switch of the borders has to
  // update it, unlike paths, numbers or hidable texts.
  FinishCommand(id, true);
}

void CCourseWindow::OnShowUkcFooter(CLS::Id id) {
  m_course->SetShowUKCFooter(!m_course->ShowUKCFooter);
  FinishCommand(id, true);
}

void CCourseWindow::OnMetric(CLS::Id id) {
  m_course->SetMetric(!m_course->Metric);
  FinishCommand(id, false);
}

void CCourseWindow::OnBackground(CLS::Id id) {
  CBackgroundDlg dialog(*m_course);
  if (dialog.DoModal() != 1) return;
  FinishCommand(id, false);
}

void CCourseWindow::OnObsCoords(CLS::Id id) {
  CObsCoordsDlg dialog(*m_course);
  if (dialog.DoModal() != 1) return;
  FinishCommand(id, false);
}

// Opens a second window on a changed copy of the course. The original is only written out as text,
// so it gets no step and stays unmodified.
void CCourseWindow::OnSetUp(CLS::Id id) {
  (void)id;
  CSetUpDlg dialog(*m_course);
  if (dialog.DoModal() != 1) return;
  std::wstring name = m_course->GetName();
  // A course with a file carries the extension in its name, and the four characters go: "oxer.vuv"
  // becomes "oxer". A name of four characters or fewer stays whole, as cutting it would leave
  // nothing.
  if (!m_course->GetFilePath().empty() && name.size() > 4) name.resize(name.size() - 4);
  auto* copy = new CCourse(FormatUiText1(2005, name), std::wstring());
  // The copy is made by a round trip through the course text; writing and reading must pass the
  // same flag to agree on the format.
  std::stringstream text;
  m_course->WriteCourseText(text, false);
  copy->ReadCourseText(text, false);
  copy->MakeSetUpView(dialog.GetOptions());
  // After MakeSetUpView, so that building the view does not count as a change by the user.
  copy->ResetChangeCount(true);
  // The pointer is not kept: the window and the course given to it live on after this handler
  // returns.
  new CCourseWindow(copy);
}

void CCourseWindow::OnSaveAsTemplate(CLS::Id id) {
  (void)id;
  std::ostringstream text;
  m_course->WriteCourseText(text, false);
  StoreCourseAsTemplate(text.str());
  // With the path emptied, the next OnSave goes to Save As instead of writing over the file the
  // course came from.
  m_course->SetNameAndPath(std::wstring(), std::wstring());
  m_course->ResetChangeCount(false);
  UpdateTitle();
}

void CCourseWindow::OnPrint(CLS::Id id) {
  (void)id;
  PrintCourseWindow(*m_course);
}

void CCourseWindow::OnClose(CLS::Id id) {
  (void)id;
  Close();
}

// With a step to undo, the text names it by its description; otherwise the plain caption is shown,
// disabled. UpdateRedo works alike.
void CCourseWindow::UpdateUndo(CCommand* command) {
  const bool can = m_course->CanUndo();
  command->SetEnabled(can);
  command->SetText(can ? FormatUiText1(2098, m_course->GetUndoDescription()) : GetUiText(2097));
}

void CCourseWindow::UpdateRedo(CCommand* command) {
  const bool can = m_course->CanRedo();
  command->SetEnabled(can);
  command->SetText(can ? FormatUiText1(2101, m_course->GetRedoDescription()) : GetUiText(2100));
}

void CCourseWindow::UpdateHasSelection(CCommand* command) { command->SetEnabled(m_course->HasSelection()); }

void CCourseWindow::UpdateProperties(CCommand* command) {
  bool single = false;
  // Stored as well as shown, so that OnProperties records its step under the text the menu had.
  m_propertiesCaption = PropertiesCaption(*m_course, &single);
  command->SetText(m_propertiesCaption);
  command->SetEnabled(single);
}

void CCourseWindow::UpdateUkcOnly(CCommand* command) {
  command->SetEnabled(true);
  command->SetVisible(IsUkc(*m_course));
}

void CCourseWindow::UpdateUkcFooter(CCommand* command) {
  command->SetEnabled(true);
  command->SetVisible(IsUkc(*m_course));
  command->SetChecked(m_course->ShowUKCFooter);
}

void CCourseWindow::UpdateShowPaths(CCommand* command) { ShowTicked(command, m_course->ShowPaths); }
void CCourseWindow::UpdateShowNumbers(CCommand* command) { ShowTicked(command, m_course->ShowNumbers); }
void CCourseWindow::UpdateShowHidableTexts(CCommand* command) { ShowTicked(command, m_course->ShowHidableTexts); }
void CCourseWindow::UpdateShowBorders(CCommand* command) { ShowTicked(command, m_course->ShowBorders); }
void CCourseWindow::UpdateMetric(CCommand* command) { ShowTicked(command, m_course->Metric); }

/*
 * Sets up, keeps or removes the pale overlay of another course. The constructor offers only the
 * choices that apply: keeping needs an existing overlay, comparing needs another open course. OnOK
 * first saves the two check boxes as settings, then changes the overlay, and last stores the
 * colours if an overlay is there, so that order matters.
 */
#include "dialogs/diff_dlg.h"

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"

CDiffDlg::CDiffDlg(CCourse& course_, const std::deque<CCourse*>& others_)
    : CDialogBox(GetUiText(2280)),
      course(course_),
      others(others_),
      m_outer(1, 11),
      m_choiceGrid(3, 5),
      m_compareRow(3, 1),
      m_colorGrid(3, 3),
      m_colorRow(3, 1),
      m_choiceLabel(GetUiText(2281)),
      m_none(GetUiText(2282), &m_choiceGrid),
      m_keep(GetUiText(2283), &m_choiceGrid),
      m_compare(L"", &m_choiceGrid),
      m_courses(true),
      m_colorLabel(GetUiText(2284)),
      m_plain(GetUiText(2285), &m_colorGrid),
      m_colored(L"", &m_colorGrid),
      m_color(course_.OldColor, false),
      m_numbers(GetUiText(2286)),
      m_lines(GetUiText(2287)) {
  m_choiceLabel.SetTakesMnemonic(false);
  m_colorLabel.SetTakesMnemonic(false);
  const bool hasOverlay = !course.overlayShapes.empty();

  // Entry data is the insertion index, so it indexes the others whatever
  // the sorted order shows.
  for (CCourse* other : others) m_courses.AddItem(other->GetName());
  // Comparing is not the preset choice, so the list starts disabled until OnChoiceClicked sees
  // m_compare.
  m_courses.Enable(false);

  m_choiceGrid.SetCell(0, 0, &SpacerH7To14);
  m_choiceGrid.SetCell(1, 0, &m_none);
  if (hasOverlay) {
    m_choiceGrid.SetCell(1, 1, &SpacerV4);
    m_choiceGrid.SetCell(1, 2, &m_keep);
  }
  if (!others.empty()) {
    // The compare choice moves up when there is no overlay to keep: its spacer and row go to 3 and
    // 4 with an overlay, to 1 and 2 without.
    const int32_t row = hasOverlay ? 3 : 1;
    m_compareRow.SetCell(0, 0, &m_compare);
    m_compareRow.SetCell(1, 0, &SpacerH4);
    m_compareRow.SetCell(2, 0, &m_courses);
    m_choiceGrid.SetCell(1, row, &SpacerV4);
    m_choiceGrid.SetCell(1, row + 1, &m_compareRow);
  }
  m_numbers.SetCheck(GetSettingInt(L"DiffObsNums", 0) != 0);
  m_lines.SetCheck(GetSettingInt(L"DiffLines", 0) != 0);

  // The handlers go by which radio was clicked, so each radio of a group needs the listener: a
  // click on m_none or m_keep is what disables the list again.
  for (CRadioButton* radio : {&m_none, &m_keep, &m_compare})
    radio->SetListener(MakeMemberListener(this, &CDiffDlg::OnChoiceClicked));
  for (CRadioButton* radio : {&m_plain, &m_colored})
    radio->SetListener(MakeMemberListener(this, &CDiffDlg::OnColorClicked));

  m_colorRow.SetCell(0, 0, &m_colored);
  m_colorRow.SetCell(1, 0, &SpacerH4);
  m_colorRow.SetCell(2, 0, &m_color);
  m_colorGrid.SetCell(0, 0, &SpacerH7To14);
  m_colorGrid.SetCell(1, 0, &m_plain);
  m_colorGrid.SetCell(1, 1, &SpacerV4);
  m_colorGrid.SetCell(1, 2, &m_colorRow);
  // Radios tick themselves in their group once the grids hold them.
  (hasOverlay ? m_keep : m_none).SelectInGroup();
  (course.OldColored ? m_colored : m_plain).SelectInGroup();

  CSizeConstraint* const rows[] = {&m_choiceLabel, &SpacerV7, &m_choiceGrid, &SpacerV7, &m_colorLabel, &SpacerV7,
                                   &m_colorGrid,   &SpacerV7, &m_numbers,    &SpacerV4, &m_lines};
  // The count must match both the rows array and the 11 rows given to m_outer.
  for (int32_t row = 0; row < 11; ++row) m_outer.SetCell(0, row, rows[row]);
  SetHelpTopic(L"Diff");
  SetContent(&m_outer);
}

void CDiffDlg::OnChoiceClicked(CRadioButton* radio) { m_courses.Enable(radio == &m_compare); }

void CDiffDlg::OnColorClicked(CRadioButton* radio) { m_color.GetButton().Enable(radio == &m_colored); }

void CDiffDlg::OnOK() {
  const bool numbers = m_numbers.IsChecked();
  const bool lines = m_lines.IsChecked();
  // Saved whichever overlay choice is made, so the next dialog starts with these ticks even if the
  // overlay is being removed.
  SetSettingInt(L"DiffObsNums", numbers ? 1 : 0);
  SetSettingInt(L"DiffLines", lines ? 1 : 0);
  if (m_compare.IsChecked() && !others.empty()) {
    // The list shows its first sorted entry when the user picked none; that
    // shown entry is the one compared with.
    const int32_t index = m_courses.HasSelection() ? m_courses.GetSelection() : 0;
    // The index refers to others in the order they were added; one outside that range leaves the
    // overlay untouched.
    if (index >= 0 && size_t(index) < others.size()) course.SetDiffOverlay(*others[size_t(index)], numbers, lines);
  } else if (m_keep.IsChecked()) {
    // The first argument says whether the overlay stays; the ticks for numbers and lines go with
    // it. Removal passes false for all three.
    course.PruneDiffOverlay(true, numbers, lines);
  } else if (m_none.IsChecked()) {
    course.PruneDiffOverlay(false, false, false);
  }
  // Tested after the calls above because they can create or empty the overlay. If none is left,
  // the course's colour values stay as they were. Choosing plain stores only that choice and keeps
  // the earlier colour index for later.
  if (!course.overlayShapes.empty()) {
    course.SetOldColored(m_colored.IsChecked());
    if (m_colored.IsChecked()) course.SetOldColor(m_color.GetColorIndex());
  }
  CDialogBox::OnOK();
}

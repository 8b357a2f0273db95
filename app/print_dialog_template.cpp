/*
 * Lays out the print dialog in dialog units around captions whose width depends on their text.
 * BuildPrintDialogTemplate first measures the captions, then puts those with access keys into one
 * group and assigns the keys, and only then adds the items, because their display texts are read
 * after the assignment. Fixed right edges absorb the varying widths. The controls the program does
 * not offer are added last as placeholders.
 */
#include "app/print_dialog_template.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/access_keys.h"
#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/gui_metrics.h"

namespace {

// The predefined window classes of a dialog template.
constexpr uint16_t kButton = 0x0080;
constexpr uint16_t kEdit = 0x0081;
constexpr uint16_t kStatic = 0x0082;
constexpr uint16_t kListBox = 0x0083;
constexpr uint16_t kComboBox = 0x0085;

// WS_GROUP on every tab stop makes each control a group of its own, so the arrow keys do not move
// the focus from one to the next.
constexpr DWORD kTabGroup = WS_GROUP | WS_TABSTOP;

}  // namespace

// Measures a temporary toolkit button; ComputeSize has to run before its width is read.
int32_t MeasureButtonLabel(CLS::Id id) {
  CTextButton button(GetUiText(id), false);
  button.ComputeSize();
  return GetGuiMetrics().PixelsToDluX(button.GetWidth().preferred);
}

// The extra 4 units become the space between a label and the control placed right after it.
int32_t MeasureLabel(CLS::Id id) { return GetGuiMetrics().PixelsToDluX(GetGuiMetrics().GetTextWidth(GetUiText(id))) + 4; }

// The group gets a pointer, so the item must outlive the group's Assign. Returning the item lets a
// caller chain a further setting, as Help does with its priority.
CMnemonicItem& InitTemplateLabel(CMnemonicItem& item, CLS::Id id, CMnemonicGroup& group) {
  item.SetText(GetUiText(id));
  group.Add(&item);
  return item;
}

void BuildPrintDialogTemplate(CDialogTemplate& t) {
  // The three bottom buttons share the widest caption's width, and Add and Clear share theirs.
  const int32_t bw = std::max({MeasureButtonLabel(2014), MeasureButtonLabel(2012), MeasureButtonLabel(2013)});
  const int32_t aw = std::max(MeasureButtonLabel(2374), MeasureButtonLabel(2375));
  const int32_t pw = MeasureButtonLabel(2370);
  const int32_t l1 = MeasureLabel(2369);
  const int32_t l2 = MeasureLabel(2377);
  // Puts the right edge of Add and Clear at 223. With aw = 50 they start at 173 and the list, 160
  // wide from 7, ends at 167, 6 units before them.
  const int32_t xa = 223 - aw;

  // The captions the user reaches by key share one group, so no two of them
  // get the same key.
  CMnemonicGroup group;
  CMnemonicItem name, properties, toFile, courses, add, clear, copies, help;
  InitTemplateLabel(name, 2369, group);
  InitTemplateLabel(properties, 2370, group);
  InitTemplateLabel(toFile, 2371, group);
  InitTemplateLabel(courses, 2373, group);
  InitTemplateLabel(add, 2374, group);
  InitTemplateLabel(clear, 2375, group);
  InitTemplateLabel(copies, 2377, group);
  InitTemplateLabel(help, 2013, group).SetPriority(10);
  group.Assign();

  const auto item = [&t](int32_t id, int32_t x, int32_t y, int32_t cx, int32_t cy, uint16_t atom,
                         const std::wstring& caption, DWORD style) {
    t.AddItem(id, int16_t(x), int16_t(y), int16_t(cx), int16_t(cy), atom, caption, style, 0);
  };
  item(1075, 7, 7, 210, 51, kButton, GetUiText(2368), BS_GROUPBOX);
  // A label's access key moves the focus to the next control that can take it, so each label must
  // stay directly before its control in the template.
  item(1093, 16, 19, l1, 8, kStatic, name.GetDisplayText(), 0);
  // Position and width add up to 207 whatever the label's width, as they do for the print-to-file
  // box. The height of 218 includes the dropped-down list.
  item(1139, 16 + l1, 18, 191 - l1, 218, kComboBox, L"", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kTabGroup);
  item(1004, 15, 36, pw, 14, kButton, properties.GetDisplayText(), BS_PUSHBUTTON | kTabGroup);
  item(1040, pw + 27, 39, 180 - pw, 10, kButton, toFile.GetDisplayText(), BS_AUTOCHECKBOX | kTabGroup);
  item(1007, 7, 64, xa - 13, 8, kStatic, courses.GetDisplayText(), 0);
  // LBS_SORT orders the entries by their text, so an entry's index need not match the order of
  // insertion.
  item(1000, 7, 74, xa - 13, 87, kListBox, L"",
       LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | kTabGroup);
  item(1001, xa, 79, aw, 14, kButton, add.GetDisplayText(), BS_PUSHBUTTON | WS_DISABLED | kTabGroup);
  item(1002, xa, 100, aw, 14, kButton, clear.GetDisplayText(), BS_PUSHBUTTON | kTabGroup);
  item(1008, 228, 7, 144, 8, kStatic, GetUiText(2376), 0);
  // Only its place counts: the preview is painted there by the dialog.
  t.AddItem(1003, 229, 18, 144, 144, kStatic, L"", SS_BLACKFRAME, WS_VISIBLE);
  item(1092, 7, 171, l2, 8, kStatic, copies.GetDisplayText(), 0);
  item(1154, l2 + 7, 170, 40, 14, kEdit, L"", ES_NUMBER | WS_BORDER | kTabGroup);
  // The row is built back from the right edge at 373 with gaps of 7: for bw = 50 the buttons span
  // 209 to 259, 266 to 316 and 323 to 373. OK and Cancel stay out of the key group, as Enter and
  // Esc reach them.
  item(IDOK, 359 - 3 * bw, 170, bw, 14, kButton, GetUiText(2014), BS_DEFPUSHBUTTON | kTabGroup);
  item(IDHELP, 366 - 2 * bw, 170, bw, 14, kButton, help.GetDisplayText(), BS_PUSHBUTTON | kTabGroup);
  item(IDCANCEL, 373 - bw, 170, bw, 14, kButton, GetUiText(2012), BS_PUSHBUTTON | kTabGroup);

  // The system dialog looks these up; hidden and disabled, they never show
  // a page range or collation the program does not offer.
  struct Placeholder {
    int32_t id;
    uint16_t atom;
    DWORD style;
  };
  static const Placeholder kPlaceholders[] = {
      {1025, kButton, 0},          {1095, kStatic, 0},       {1099, kStatic, 0},
      {1094, kStatic, 0},          {1098, kStatic, 0},       {1097, kStatic, 0},
      {1101, kStatic, 0},          {1096, kStatic, 0},       {1100, kStatic, 0},
      {1072, kButton, BS_GROUPBOX}, {1056, kButton, BS_RADIOBUTTON}, {1058, kButton, BS_RADIOBUTTON},
      {1057, kButton, BS_RADIOBUTTON}, {1089, kStatic, 0}, {1152, kEdit, 0},
      {1090, kStatic, 0},          {1153, kEdit, 0},         {1073, kButton, BS_GROUPBOX},
      {1086, kStatic, SS_ICON},    {1041, kButton, 0},       {1038, kButton, 0},
  };
  for (const Placeholder& p : kPlaceholders) t.AddPlaceholder(p.id, p.atom, p.style);
}

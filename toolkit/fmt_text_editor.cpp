/*
 * Input handlers call the document, and Refresh then reads back its dirty rectangle, size and
 * caret, so a change shows up only once Refresh has run. The context menu and the Ctrl letters
 * meet in RunCommand, and OnUpdateCommand enables the menu entries by the same conditions that
 * RunCommand tests. Key moves and deletions answer whether they did anything, and a false answer
 * ends in a beep. Positions are offsets into a text whose last character is a paragraph end (10),
 * and a caret without a selection stays in front of it.
 */
#include "toolkit/fmt_text_editor.h"

#include "core/graphics.h"
#include "core/message_box.h"
#include "toolkit/command_tree.h"
#include "toolkit/gui_metrics.h"

namespace {
constexpr CLS::Id kUndo = 2025;
constexpr CLS::Id kRedo = 2026;
constexpr CLS::Id kCut = 2027;
constexpr CLS::Id kCopy = 2028;
constexpr CLS::Id kPaste = 2029;
constexpr CLS::Id kDelete = 2030;

// The zoom is a divisor, the document units that make up one inch: at 96 dpi and zoom 1440, 300
// units become 28800 / 1440 = 20 pixels. The product is taken in 64 bits so that large sizes do
// not overflow; zoom must not be 0.
int32_t ToPixels(int32_t units, int32_t zoom) { return int32_t(int64_t(units) * GetScreenDpi() / zoom); }
}  // namespace

CFmtTextControl::CFmtTextControl(CFmtTextDoc& document, int32_t zoom, int32_t minWidth, int32_t minHeight,
                                 int32_t prefWidth, int32_t prefHeight)
    : CPanel(CRect()),
      m_document(document),
      m_minWidth(minWidth),
      m_minHeight(minHeight),
      m_prefWidth(prefWidth),
      m_prefHeight(prefHeight) {
  // Gives the panel its first extent and caret; no listener can be set yet, so there is nobody to
  // notify.
  Refresh(false);
  SetZoom(zoom);
  m_menu = std::make_unique<CMenu>(2000, 2000, nullptr, kMenuContext);
  struct Entry {
    CLS::Id id;
    int32_t accelKind;
    uint16_t key;
  };
  const Entry entries[] = {{kUndo, kAccelCtrl, 'Z'}, {kRedo, kAccelCtrl, 'Y'}, {kCut, kAccelCtrl, 'X'},
                           {kCopy, kAccelCtrl, 'C'}, {kPaste, kAccelCtrl, 'V'}, {kDelete, kAccelDelete, 0}};
  for (const Entry& entry : entries) {
    auto leaf = std::make_unique<CMenuLeaf>(entry.id, entry.id, m_menu.get(), entry.accelKind, entry.key, false);
    leaf->SetActionListener(MakeMemberListener(this, &CFmtTextControl::OnCommand));
    leaf->SetUpdateListener(MakeMemberListener(this, &CFmtTextControl::OnUpdateCommand));
    m_menu->Append(std::move(leaf));
    if (entry.id == kRedo) m_menu->AddSeparator();
  }
}

// The owner's listeners go first, then the menu, whose entries hold listeners bound to this
// control.
CFmtTextControl::~CFmtTextControl() {
  m_changeListener = CEventListener<CFmtTextControl*>();
  m_focusListener = CEventListener<CFmtTextControl*>();
  m_menu.reset();
}

void CFmtTextControl::Refresh(bool notify) {
  InvalidateContent(m_document.GetDirtyRect());
  // Cleared only after it was read above, or the changed area would never be repainted.
  m_document.ClearDirtyRect();
  SetContentExtent(CRect(0, 0, m_document.GetWidth(), m_document.GetHeight()));
  const CRect caret = m_document.GetCaretRect();
  // A selection hides the caret by way of an empty rectangle, but the scrolling below still
  // follows the real one.
  SetCaretRect(HasSelection() ? CRect() : caret);
  // Half the caret's height is kept visible around it: a caret 20 units high asks for 10 more on
  // every side.
  const int32_t grow = (caret.bottom - caret.top) / 2;
  ScrollIntoView(CRect(caret.left - grow, caret.top - grow, caret.right + grow, caret.bottom + grow));
  if (notify) m_changeListener.Invoke(this);
}

// A maximum of 0 sets no upper limit, so the editor may grow as far as its layout lets it.
void CFmtTextControl::ComputeSize() {
  const int32_t zoom = GetZoom();
  SetWidthConstraints(ToPixels(m_minWidth, zoom), ToPixels(m_prefWidth, zoom), 0);
  SetHeightConstraints(ToPixels(m_minHeight, zoom), ToPixels(m_prefHeight, zoom), 0);
}

// The arrow over an unfocused editor matches OnMouseDown, where such a click places no caret.
const CCursor* CFmtTextControl::GetCursor(const CPanelMouseEvent& event) {
  if (::GetFocus() != GetWindow() || event.right) return &GetArrowCursor();
  return &GetIBeamCursor();
}

void CFmtTextControl::Paint(CGraphics& g) {
  g.fillMode = 0;
  g.fillColor = CColor{255, 255, 255};
  g.BeginPath(false, true);
  g.AddRectangle(CRect(0, 0, m_document.GetWidth(), m_document.GetHeight()));
  g.EndPath();
  m_document.Draw(g);
}

// The end of a wrapped line and the start of the next are one position; atLineEnd carries which of
// the two was hit on to the caret.
void CFmtTextControl::MoveToPoint(const CPanelMouseEvent& event, bool extend) {
  bool atLineEnd = false;
  const int32_t position = m_document.PositionFromPoint(event.logicalX, event.logicalY, atLineEnd);
  m_document.MoveCaret(position, atLineEnd, extend);
  Refresh(true);
}

void CFmtTextControl::OnMouseDown(const CPanelMouseEvent& event, bool*, bool*) {
  // A first click into an unfocused editor only focuses it.
  m_hadFocusAtClick = ::GetFocus() == GetWindow();
  if (m_hadFocusAtClick) MoveToPoint(event, false);
}

// A drag that began with the focusing click selects nothing, because that click set no anchor.
void CFmtTextControl::OnMouseMove(const CPanelMouseEvent& event) {
  if (event.left && m_hadFocusAtClick) MoveToPoint(event, true);
}

void CFmtTextControl::OnRightButtonDown(const CPanelMouseEvent& event) {
  // An existing selection is kept for the menu's commands to act on; without one the caret moves
  // first, so that Paste lands where the click was.
  if (!HasSelection()) MoveToPoint(event, false);
  TrackContextMenu(*m_menu, CPoint(event.logicalX, event.logicalY));
}

bool CFmtTextControl::MoveByKey(int32_t key, bool ctrl, bool extend) {
  CFmtTextDoc& d = m_document;
  // With 5 characters and the final paragraph end the length is 6: a plain caret stops at 5, while
  // a selection may reach 6 and take the paragraph end in.
  const int32_t lastCaret = extend ? d.GetLength() : d.GetLength() - 1;
  const int32_t caret = d.GetCaret();
  switch (key) {
    case kKeyUp: return ctrl ? d.MoveParagraphStart(extend) : d.MoveLineUp(extend);
    case kKeyDown: return ctrl ? d.MoveParagraphEnd(extend) : d.MoveLineDown(extend);
    case kKeyLeft:
      if (ctrl) return d.MoveWordLeft(extend);
      if (caret <= 0) return false;
      d.MoveCaret(caret - 1, false, extend);
      return true;
    case kKeyRight:
      if (ctrl) return d.MoveWordRight(extend);
      if (caret + 1 > lastCaret) return false;
      d.MoveCaret(caret + 1, false, extend);
      return true;
    default: break;
  }
  // Home and End compare the state before and after the move to find out whether anything changed.
  const int32_t start = d.GetSelectionStart();
  const int32_t end = d.GetSelectionEnd();
  const bool atStart = d.IsCaretAtStart();
  int32_t target = 0;
  bool hint = false;
  bool atLineEnd = false;
  const CRect line = d.GetCaretRect();
  if (key == kKeyHome) {
    target = ctrl ? 0 : d.PositionFromPoint(0, line.top, atLineEnd);
  } else if (ctrl) {
    target = lastCaret;
    hint = true;
  } else {
    hint = true;
    // End looks for the start of the line below by probing just under the caret; on the last line
    // it takes the text's length instead.
    target = line.bottom + 1 < d.GetHeight() ? d.PositionFromPoint(0, line.bottom + 1, atLineEnd) : d.GetLength();
    // In "ab", 10, "cd", 10 with the caret at 1 the probe gives 3, and the step back to 2 keeps
    // the caret before the paragraph end. An extended selection stays at 3 and includes it.
    if (!extend && target > 0 && d.GetCharAt(target - 1) == 10) --target;
  }
  // Right after a paragraph end the end of the line above would be the
  // same position: the caret stays on its own (empty) line instead.
  if (hint && target > 0 && d.GetCharAt(target - 1) == 10) hint = false;
  d.MoveCaret(target, hint, extend);
  return d.GetSelectionStart() != start || d.GetSelectionEnd() != end || d.IsCaretAtStart() != atStart;
}

bool CFmtTextControl::DeleteByKey(bool forward, bool ctrl) {
  CFmtTextDoc& d = m_document;
  if (ctrl) {
    // With Ctrl an existing selection is given up: the deletion runs one word from its start. If
    // the word move goes nowhere, the selection stays empty and the answer is false.
    d.MoveCaret(d.GetSelectionStart(), false, false);
    if (forward)
      d.MoveWordRight(true);
    else
      d.MoveWordLeft(true);
  } else if (!HasSelection()) {
    const int32_t caret = d.GetCaret();
    // The final paragraph end stays, and nothing stands before position 0.
    if (forward ? caret + 1 >= d.GetLength() : caret <= 0) return false;
    // The caret goes to the far end of what it takes, so the anchor stays
    // where the caret was: deleting forwards at one place is one undo step.
    if (forward)
      d.SetSelection(caret, caret + 1, false);
    else
      d.SetSelection(caret - 1, caret, false);
  }
  if (!HasSelection()) return false;
  d.DeleteSelection();
  return true;
}

void CFmtTextControl::OnKeyDown(int32_t key, bool ctrl, bool shift) {
  CFmtTextDoc& d = m_document;
  // Without Shift these keys only collapse the selection to its near or far end, whether or not
  // Ctrl is held.
  if (HasSelection() && !shift) {
    const int32_t start = d.GetSelectionStart();
    const int32_t end = d.GetSelectionEnd();
    switch (key) {
      case kKeyUp:
      case kKeyLeft:
      case kKeyHome:
        d.MoveCaret(start, false, false);
        Refresh(true);
        return;
      case kKeyDown:
      case kKeyRight:
      case kKeyEnd:
        // A selection may end behind the final paragraph end, a plain caret may not, hence the
        // step back.
        d.MoveCaret(end == d.GetLength() ? end - 1 : end, false, false);
        Refresh(true);
        return;
      default: break;
    }
  }
  bool changed = false;
  switch (key) {
    case kKeyReturn: d.TypeChar(10); changed = true; break;
    case kKeyTab: d.TypeChar(9); changed = true; break;
    case kKeyCtrl:
    // Pressing a modifier alone is no failed edit, so it leaves before the beep and without a
    // notice.
    case kKeyShift: Refresh(false); return;
    case kKeyDelete: changed = DeleteByKey(true, ctrl); break;
    case kKeyBackspace: changed = DeleteByKey(false, ctrl); break;
    case kKeyUp:
    case kKeyDown:
    case kKeyLeft:
    case kKeyRight:
    case kKeyHome:
    case kKeyEnd: changed = MoveByKey(key, ctrl, shift); break;
    default: break;
  }
  if (changed)
    Refresh(true);
  else
    WarningBeep();
}

bool CFmtTextControl::RunCommand(CLS::Id id) {
  CFmtTextDoc& d = m_document;
  switch (id) {
    case kUndo:
      if (!d.CanUndo()) return false;
      d.UndoRedo(false);
      return true;
    case kRedo:
      if (!d.CanRedo()) return false;
      d.UndoRedo(true);
      return true;
    case kCut:
    case kCopy:
    case kDelete:
      if (!HasSelection()) return false;
      // Cut passes both tests, and has to copy before the deletion takes the selection away.
      if (id != kDelete) d.CopyToClipboard();
      if (id != kCopy) d.DeleteSelection();
      return true;
    case kPaste:
      if (!d.CanPaste()) return false;
      d.PasteFromClipboard();
      return true;
    default: return false;
  }
}

void CFmtTextControl::OnCommand(CLS::Id id) {
  RunCommand(id);
  Refresh(true);
}

void CFmtTextControl::OnUpdateCommand(CCommand* command) {
  CFmtTextDoc& d = m_document;
  switch (command->GetId()) {
    case kUndo: command->SetEnabled(d.CanUndo()); break;
    case kRedo: command->SetEnabled(d.CanRedo()); break;
    case kPaste: command->SetEnabled(d.CanPaste()); break;
    // Cut, copy and delete all need a selection.
    default: command->SetEnabled(HasSelection()); break;
  }
}

void CFmtTextControl::OnCtrlLetter(wchar_t letter) {
  // The two arrays run in parallel, so an entry must stand at the same index in both. Letters
  // outside them are ignored without a beep.
  const CLS::Id ids[] = {kCopy, kCut, kPaste, kRedo, kUndo};
  const wchar_t letters[] = {L'C', L'X', L'V', L'Y', L'Z'};
  for (int i = 0; i < 5; ++i)
    if (letter == letters[i] && RunCommand(ids[i])) Refresh(true);
}

void CFmtTextControl::OnChar(wchar_t character) {
  m_document.TypeChar(uint16_t(character));
  Refresh(true);
}

void CFmtTextControl::OnSetFocus() { m_focusListener.Invoke(this); }

/*
 * Turns mouse, keyboard and palette input in a course's window into changes of that course.
 * OnMouseDown hit-tests the point and sets a drag mode, starts a rubber band or begins a new
 * shape; OnMouseMove applies the distance from m_lastPoint; OnMouseUp or EndGesture finishes.
 * RecordCommand adds the undo step and refreshes the title, though a move can stay pending in the
 * course until a later step takes it in. RemoveShapesOutside runs at moments such as a fresh
 * selection or deactivation and deletes shapes whose centre has left the course.
 */
#include "app/course_window.h"

#include "app/frame_window.h"
#include "app/menu_builder.h"
#include "app/shape_toolbar.h"
#include "core/hit_test_graphics.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "dialogs/select_dlg.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/spec_list.h"
#include "toolkit/cursor.h"

namespace {

// Drag modes; a handle's mode is the drag mode it starts.
constexpr int32_t kDragNone = 0;
// OnMouseDown copies a handle's mode straight into m_dragMode, so these three must stay equal to
// the handle modes they are set from.
constexpr int32_t kDragMove = kMoveOnly;
constexpr int32_t kDragRotate = kMoveAndRotate;
constexpr int32_t kDragHandle = kReshape;

// HitTestShapes answers with one of these two for a hit; the callers here take any other value as
// a miss.
constexpr int32_t kHitBody = 0;
constexpr int32_t kHitHandle = 1;

// While this tool is current, a press selects, moves or rotates; with any other tool current, it
// starts a new shape.
constexpr int32_t kSelectTool = 2000;

// The two letters that open the features dialog, typed one right after the
// other.
constexpr wchar_t kFeaturesFirst = L'q';
constexpr wchar_t kFeaturesSecond = L'z';

// The adjacent literals join into one string of 32 rows by 32 characters with no separators, so
// every row must keep its full width or the rows after it shift.
const char kRotatePicture[] =
    "                                "
    "                                "
    "                                "
    "                                "
    "                                "
    "             ~~~~~~             "
    "     ~~    ~~######~~           "
    "     ~#~  ~##~~~~~~##~~         "
    "     ~##~~#~~      ~~##~        "
    "     ~####~          ~~#~       "
    "     ~####~           ~#~       "
    "     ~#####~           ~#~      "
    "     ~######~          ~#~      "
    "     ~~~~~~~~           ~#~     "
    "                        ~#~     "
    "     ~~~                ~#~     "
    "     ~#~                ~~~     "
    "     ~#~                        "
    "     ~#~           ~~~~~~~~     "
    "      ~#~          ~######~     "
    "      ~#~           ~#####~     "
    "       ~#~           ~####~     "
    "       ~#~~          ~####~     "
    "        ~##~~      ~~#~~##~     "
    "         ~~##~~~~~~##~  ~#~     "
    "           ~~######~~    ~~     "
    "             ~~~~~~             "
    "                                "
    "                                "
    "                                "
    "                                "
    "                                ";

bool IsSelectTool() { return GetCurrentTool() == kSelectTool; }

// Calls a member of the active course window.
class CForwardToActiveCourseWindow final : public CEventListener<CShapeToolbar*>::CImpl {
 public:
  explicit CForwardToActiveCourseWindow(void (CCourseWindow::*member)(CShapeToolbar*)) : m_member(member) {}
  void Invoke(CShapeToolbar* palette) override {
    // The window is looked up at each event and not stored, so one listener serves whichever
    // course window is active then and holds no pointer to a closed one.
    if (CCourseWindow* window = CCourseWindow::GetActive()) (window->*m_member)(palette);
  }

 private:
  void (CCourseWindow::*m_member)(CShapeToolbar*);
};

}  // namespace

CCourseWindow::CCourseWindow(CCourse* course)
    : CDocWindow(course->GetName(), true),
      CPanel(course->GetCourseExtent(course->ShowBorders, true)),
      m_course(course) {
  SetMarginColor(CColor(128, 128, 128));
  // The percent setting is read only for the fixed zoom style; any other stored value is passed on
  // as the scale mode itself.
  const int32_t zoomStyle = GetSettingInt(L"ZoomStyle", 0);
  if (zoomStyle == kScaleFixedZoom)
    SetZoom(ScaleForZoomPercent(GetSettingInt(L"ZoomPercent", 100)));
  else
    SetScaleMode(zoomStyle);
  // The course calls back into this panel whenever it reports a changed area. OnDestroy replaces
  // the listener with an empty one, so the course has no way back to the panel once the window is
  // going.
  m_course->SetViewListener(MakeMemberListener(static_cast<CPanel*>(this), &CPanel::InvalidateContent));
  m_course->undoHistory.maxDepth = 5000;
  CreateWindows();
  BuildMenus(this, GetMenuBar(), GetToolbar(), &m_contextMenu);
  // Access keys are chosen only when the texts are refreshed; without this
  // Alt+F and its kin open nothing while a course window is active.
  GetMenuBar().RefreshTexts();
  m_contextMenu.RefreshTexts();
  Show(this, false);
}

CCourseWindow::~CCourseWindow() { delete m_course; }

// The cast gives null both when no document window is active and when the active one is of another
// kind, so callers must test the result.
CCourseWindow* CCourseWindow::GetActive() { return dynamic_cast<CCourseWindow*>(CDocWindow::ActiveWindow); }

void CCourseWindow::RecordCommand(const std::wstring& caption) {
  std::wstring name = caption;
  // "Save &As..." becomes "Save As". The length test keeps a caption that is nothing but "..."
  // from ending up empty.
  const size_t ampersand = name.find(L'&');
  if (ampersand != std::wstring::npos) name.erase(ampersand, 1);
  if (name.size() >= 4 && name.compare(name.size() - 3, 3, L"...") == 0) name.resize(name.size() - 3);
  CPanel::Update();
  m_course->PushUndoStep(name);
  // After the step, so that the first change of a saved course shows.
  UpdateTitle();
}

void CCourseWindow::RecordCommandById(CLS::Id id) { RecordCommand(GetUiText(id)); }

void CCourseWindow::UpdateTitle() {
  const std::wstring title = m_course->GetName() + (m_course->IsModified() ? L" *" : L"");
  // This runs on every mouse move and key press, so the window text is set only when the name or
  // the modified mark really differs.
  if (title != CDocWindow::GetTitle()) SetTitle(title);
}

void CCourseWindow::UpdateContentExtent() {
  SetContentExtent(m_course->GetCourseExtent(m_course->ShowBorders, true));
}

bool CCourseWindow::IsGestureUnderWay() const {
  // m_pressed is left out on purpose of the test's meaning: a press outside the course sets it
  // too, yet starts no gesture.
  return m_dragMode != kDragNone || m_rubberBand || m_course->newShape != nullptr;
}

bool CCourseWindow::HasMovableSelection() const {
  for (CShape* shape : m_course->shapes)
    if (shape->selected && shape->GetHandleMode() != kNotMovable) return true;
  return false;
}

void CCourseWindow::RotateSelection(int32_t degrees) {
  // Refused in the middle of a gesture, since the drag works from m_lastPoint and the selection as
  // it stands, and refused while a shape tool is current.
  if (!HasMovableSelection() || IsGestureUnderWay() || !IsSelectTool()) return;
  CAngle step;
  step.Set(degrees);
  m_course->RotateSelection(step);
}

void CCourseWindow::Nudge(int32_t dx, int32_t dy, bool small) {
  if (!HasMovableSelection() || IsGestureUnderWay() || !IsSelectTool()) return;
  // With Metric set the step is 40 units, or 4 for a small one; otherwise 120 or 10. The direction
  // is -1, 0 or 1 on each axis, so Nudge(0, -1, true) on a metric course moves the selection by
  // (0, -4).
  const int32_t step = m_course->Metric ? (small ? 4 : 40) : (small ? 10 : 120);
  m_course->MoveSelection(dx * step, dy * step);
  ScrollIntoView(m_course->GetSelectionBounds());
}

bool CCourseWindow::RemoveShapesOutside(bool spareCurrentShape) {
  // The shapes are scanned before anything is deleted, because the undo step's name must be
  // fetched first and a step is wanted only if something goes. A shape counts as outside when the
  // centre of its bounds is outside the area, so one that merely overlaps the edge stays.
  const CRect area = m_course->GetCourseExtent(true, false);
  bool anyOutside = false;
  for (CShape* shape : m_course->shapes) {
    const CPoint centre = GetBoundsCentre(shape->bounds);
    if (!area.Contains(centre.x, centre.y) && !(spareCurrentShape && shape == m_course->currentShape))
      anyOutside = true;
  }
  if (!anyOutside) {
    m_course->RemoveShapesOutside(spareCurrentShape);
    return false;
  }
  // The deletion must be undoable. A shape usually leaves the course by a
  // move still pending: that move and the deletion become one step, so one
  // Undo puts the shape back where it stood before. Otherwise the deletion
  // is a step of its own.
  std::wstring stepName = m_course->GetPendingEditDescription();
  m_course->pendingEdit = kNoPendingEdit;
  if (stepName.empty()) stepName = GetUiText(2113);
  m_course->RemoveShapesOutside(spareCurrentShape);
  UpdateContentExtent();
  InvalidateAll();
  RecordCommand(stepName);
  return true;
}

void CCourseWindow::EndGesture() {
  // The shape being created is placed where the gesture last was, and the
  // release the panel makes of the lost capture finds nothing under way:
  // the pointer may be anywhere by now.
  if (m_course->newShape != nullptr) {
    m_course->FinishNewShape(m_lastPoint.x, m_lastPoint.y);
    RecordCommand(m_course->specList->GetTypeName(GetCurrentTool()));
  }
  // All gesture state is cleared before the capture is released, because OnMouseUp returns at once
  // when m_pressed is false. The capture is given up only if this view holds it, so another
  // window's capture is left alone.
  m_dragMode = kDragNone;
  m_rubberBand = false;
  m_pressed = false;
  const HWND view = CPanel::GetWindow();
  if (view && ::GetCapture() == view) ReleaseCapture();
}

void CCourseWindow::OnToolChanged(CShapeToolbar* palette) {
  const int32_t tool = palette->GetTool();
  if (tool == kSelectTool) return;
  // Taken before the deletion below, so that the comparison at the end notices a change of extent
  // from either the deletion or the tool's dialog.
  const CRect extent = m_course->GetCourseExtent(m_course->ShowBorders, true);
  RemoveShapesOutside(false);
  // Counted after the deletion, or a removed shape could hide an added one: with 12 shapes, one
  // deleted and one placed, the count goes from 11 to 12 and the step is recorded, while counting
  // earlier would compare 12 with 12.
  const size_t before = m_course->shapes.size();
  if (!m_course->SelectTool(tool)) {
    ClearCurrentTool();
    // A kind whose dialog places the shape at once: the course changed.
    if (m_course->shapes.size() > before) RecordCommand(m_course->specList->GetTypeName(tool));
  }
  if (m_course->GetCourseExtent(m_course->ShowBorders, true) != extent) {
    UpdateContentExtent();
    InvalidateAll();
  }
  UpdateCommands();
}

void CCourseWindow::OnSpecListChanged(CShapeToolbar* palette) {
  const CSpecList* chosen = palette->GetCurrentSpecList();
  // Choosing the list the course already uses changes nothing, so it must not add an undo step.
  // The ids are compared, not the pointers.
  if (chosen == nullptr || (m_course->specList && chosen->GetId() == m_course->specList->GetId())) return;
  m_course->SetSpecList(chosen->GetId());
  UpdateContentExtent();
  InvalidateAll();
  RecordCommand(chosen->GetName());
  UpdateCommands();
}

bool CCourseWindow::Close() {
  if (IsFrameHeldByModalDialog()) return false;
  // Must come before the IsModified test: finishing a half-made shape records a step, and the
  // question about saving has to take that change into account.
  EndGesture();
  if (!m_course->IsModified()) {
    Destroy();
    return true;
  }
  // Only an export repeats the question. A failed or cancelled save returns false and leaves the
  // window open with its changes. After Destroy no member may be touched, since the window deletes
  // itself and the course.
  for (;;) {
    switch (ShowMessage(FormatUiText1(2578, m_course->GetName()), MessageKind::YesNoCancel)) {
      case MessageResult::No:
        Destroy();
        return true;
      case MessageResult::Yes:
        if (!m_course->GetFilePath().empty()) {
          if (!SaveCourseFile()) return false;
          Destroy();
          return true;
        }
        switch (SaveCourseAs()) {
          case 0:
            Destroy();
            return true;
          case 1:
            continue;  // exported a picture or list: the course is still unsaved
          default:
            return false;
        }
      default:
        return false;
    }
  }
}

void CCourseWindow::OnDestroy() {
  // The window can be destroyed without passing through Close, so a gesture is ended here as well;
  // a second call finds nothing left to finish.
  EndGesture();
  ClearCurrentTool();
  m_course->SetViewListener(CEventListener<const CRect&>());
}

void CCourseWindow::OnActivate() {
  CShapeToolbar& palette = GetShapeToolbar();
  palette.SetEnabled(true);
  // The palette is shared by the course windows, so on activation it is switched to this course's
  // list and any tool chosen earlier is dropped.
  palette.SetSpecList(m_course->specList);
  ClearCurrentTool();
  CPanel::SetFocus();
}

void CCourseWindow::OnDeactivate() {
  if (m_course->HasSelection()) {
    RemoveShapesOutside(false);
    InvalidateAll();
  }
  GetShapeToolbar().SetEnabled(false);
  ClearCurrentTool();
}

void CCourseWindow::GetIcons(HICON* smallIcon, HICON* bigIcon) {
  // Both icons are loaded with LR_SHARED, so the system owns them and the caller must not destroy
  // them.
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  *smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(102), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                             LR_SHARED));
  *bigIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(102), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
}

void CCourseWindow::OnMdiActivate() { SetChildFrameMenu(GetMenuBar()); }

void CCourseWindow::OnMdiDeactivate() {
  ResetFrameMenu();
  // The toolbar and status bar belong to this window, so they are hidden when another child takes
  // over the frame.
  ShowWindow(GetToolbar().GetWindow(), SW_HIDE);
  ShowWindow(GetStatusBar(), SW_HIDE);
}

void CCourseWindow::Measure(int32_t width, int32_t height) {
  CPanel::Measure(width, height);
  // Set after the base class has measured, so that these values stand and the view takes up the
  // room of the window.
  CPanel::m_width.stretch = 1;
  CPanel::m_width.maximum = 0;
  CPanel::m_height.stretch = 1;
  CPanel::m_height.maximum = 0;
}

void CCourseWindow::Paint(CGraphics& graphics) { m_course->Draw(graphics, true, false, m_course->ShowBorders); }

bool CCourseWindow::IsInside(const CPanelMouseEvent& event) {
  return m_course->GetCourseExtent(m_course->ShowBorders, true).Contains(event.logicalX, event.logicalY);
}

int32_t CCourseWindow::HitTest(const CPanelMouseEvent& event, bool* isSelected, int32_t* handleMode) {
  // Works in device coordinates, unlike IsInside, which compares logical ones. The handleMode
  // pointer may be null, as OnRightButtonDown passes it.
  CHitTestGraphics graphics(event.deviceX, event.deviceY, 1);
  SetUpHitTest(graphics, event);
  return m_course->HitTestShapes(graphics, isSelected, handleMode);
}

const CCursor* CCourseWindow::GetCursor(const CPanelMouseEvent& event) {
  // During a press the gesture's cursor is kept even when the pointer leaves the course.
  if (!m_pressed && !IsInside(event)) return &GetArrowCursor();
  if (GetActive() != this) return &GetArrowCursor();
  switch (m_dragMode) {
    case kDragMove:
      return &GetSizeAllCursor();
    case kDragRotate:
      return GetRotateCursor();
    case kDragHandle:
      return &GetGrabHandCursor();
    default:
      break;
  }
  if (m_rubberBand) return &GetArrowCursor();
  if (m_course->newShape != nullptr) return &GetCrossCursor();
  if (event.left || event.right) return &GetArrowCursor();
  if (!IsSelectTool()) return &GetCrossCursor();
  bool selected = false;
  int32_t mode = kNotMovable;
  const int32_t hit = HitTest(event, &selected, &mode);
  if (hit != kHitBody && hit != kHitHandle) return &GetArrowCursor();
  // These cases mirror OnMouseDown and have to change with it. With Ctrl or Shift down, a reshape
  // handle rotates, and a shape already selected shows the arrow because a press would only
  // deselect it.
  if (event.ctrl || event.shift) {
    if (hit == kHitHandle && mode == kReshape) return GetRotateCursor();
    return selected || mode == kNotMovable ? &GetArrowCursor() : &GetSizeAllCursor();
  }
  if (hit == kHitBody) return mode == kNotMovable ? &GetArrowCursor() : &GetSizeAllCursor();
  switch (mode) {
    case kMoveOnly:
      return &GetSizeAllCursor();
    case kMoveAndRotate:
      return GetRotateCursor();
    case kReshape:
      return &GetPointingHandCursor();
    default:
      return &GetArrowCursor();
  }
}

void CCourseWindow::OnMouseDown(const CPanelMouseEvent& event, bool* startRubberBand, bool* autoScroll) {
  m_pressed = true;
  m_rubberBand = false;
  m_dragMode = kDragNone;
  // m_pressed is already set, so the release is still handled, but with no drag mode and no rubber
  // band the moves in between change nothing.
  if (!IsInside(event)) return;
  if (IsSelectTool()) {
    bool selected = false;
    int32_t mode = kNotMovable;
    const int32_t hit = HitTest(event, &selected, &mode);
    const bool modifier = event.ctrl || event.shift;
    if (hit != kHitBody && hit != kHitHandle) {
      if (!modifier) RemoveShapesOutside(false);
      m_course->SaveSelectionState();
      *startRubberBand = true;
      m_rubberBand = true;
    } else if (modifier && hit == kHitHandle && mode == kReshape) {
      m_dragMode = kDragRotate;
      *autoScroll = false;
    } else if (modifier) {
      // Toggles the shape's selection. Only a shape that this press has just selected can be
      // dragged on; one just deselected stays put.
      m_course->SetCurrentShapeSelected(!selected);
      if (!selected && mode != kNotMovable) m_dragMode = kDragMove;
    } else if (hit == kHitHandle) {
      m_dragMode = mode;
      if (mode == kDragRotate) *autoScroll = false;
    } else {
      if (!selected) {
        // The hit test has already made its choice, so the current shape is spared even if its
        // centre lies outside; otherwise the next line would select a shape that had just been
        // deleted.
        RemoveShapesOutside(true);
        m_course->SetCurrentShapeSelected(true);
      }
      if (mode != kNotMovable) m_dragMode = kDragMove;
    }
  } else {
    m_course->StartNewShape(event.logicalX, event.logicalY);
    *autoScroll = false;
  }
  UpdateTitle();
  UpdateCommands();
  // The first move measures its distance from here.
  m_lastPoint = CPoint(event.logicalX, event.logicalY);
}

void CCourseWindow::OnMouseMove(const CPanelMouseEvent& event) {
  if (!m_pressed && !IsInside(event)) return;
  const CPoint point(event.logicalX, event.logicalY);
  if (point == m_lastPoint) return;
  switch (m_dragMode) {
    case kDragMove:
      // Each event applies only the distance since the last one: x going from 100 to 130 and then
      // to 125 moves the selection by 30 and then by -5, 25 in all.
      m_course->MoveSelection(point.x - m_lastPoint.x, point.y - m_lastPoint.y);
      break;
    case kDragRotate: {
      // The turn is the difference between the pointer's directions from the selection's centre
      // now and at the last event: 30 degrees before and 42 now give a step of 12.
      const CPoint centre = m_course->GetSelectionCentre();
      const CPoint now = point - centre;
      const CPoint before = m_lastPoint - centre;
      CAngle step;
      step.Set(CAngle(now.x, now.y).degrees - CAngle(before.x, before.y).degrees);
      m_course->RotateSelection(step);
      break;
    }
    case kDragHandle:
      m_course->DragHandle(point.x - m_lastPoint.x, point.y - m_lastPoint.y);
      break;
    default:
      if (m_rubberBand)
        m_course->SelectInRect(GetRubberBandRect(), event.ctrl || event.shift);
      else if (m_course->newShape != nullptr)
        m_course->DragNewShape(point.x, point.y);
      break;
  }
  UpdateTitle();
  UpdateCommands();
  m_lastPoint = point;
}

void CCourseWindow::OnMouseUp(const CPanelMouseEvent& event) {
  if (!m_pressed) return;
  if (m_course->newShape != nullptr) {
    m_course->FinishNewShape(event.logicalX, event.logicalY);
    // The tool is read before it may be cleared below, because it names the undo step. Holding
    // Ctrl or Shift, or a sticky palette, keeps the tool for placing another shape.
    const int32_t tool = GetCurrentTool();
    RecordCommand(m_course->specList->GetTypeName(tool));
    if (!event.ctrl && !event.shift && !GetShapeToolbar().IsSticky()) ClearCurrentTool();
  } else {
    // Applies the last stretch up to the release point. It has to run while m_pressed is still
    // true, or a release outside the course would be ignored.
    OnMouseMove(event);
    m_dragMode = kDragNone;
  }
  m_pressed = false;
  m_rubberBand = false;
  UpdateTitle();
  UpdateCommands();
}

void CCourseWindow::OnRightButtonDown(const CPanelMouseEvent& event) {
  if (!IsSelectTool() || event.left || m_pressed || !IsInside(event)) return;
  // Deleting before the hit test means the shape found is one that still exists when it is
  // selected for the menu.
  RemoveShapesOutside(false);
  bool selected = false;
  const int32_t hit = HitTest(event, &selected, nullptr);
  if (hit == kHitBody || hit == kHitHandle) m_course->SetCurrentShapeSelected(true);
  TrackContextMenu(m_contextMenu, CPoint(event.logicalX, event.logicalY));
  UpdateCommands();
}

void CCourseWindow::OnKeyDown(int32_t key, bool ctrl, bool shift) {
  const bool small = ctrl || shift;
  switch (key) {
    case kKeyUp:
      Nudge(0, -1, small);
      break;
    case kKeyDown:
      Nudge(0, 1, small);
      break;
    case kKeyLeft:
      Nudge(-1, 0, small);
      break;
    case kKeyRight:
      Nudge(1, 0, small);
      break;
    case kKeyDelete:
    case kKeyBackspace:
      if (m_course->HasSelection()) OnDelete(2113);
      break;
    default:
      break;
  }
  // A nudge records no undo step itself, so the title is refreshed here to show the modified mark.
  UpdateTitle();
  UpdateCommands();
}

void CCourseWindow::OnKeyUp(int32_t key, bool ctrl, bool shift) {
  // Ends the repeated placing that OnMouseUp allows, once neither Ctrl nor Shift is held any more.
  if ((key == kKeyCtrl || key == kKeyShift) && !ctrl && !shift && !GetShapeToolbar().IsSticky())
    ClearCurrentTool();
  UpdateCommands();
}

void CCourseWindow::OnChar(wchar_t character) {
  switch (character) {
    case L'[':
      RotateSelection(-15);
      break;
    case L']':
      RotateSelection(15);
      break;
    case L'{':
      RotateSelection(-1);
      break;
    case L'}':
      RotateSelection(1);
      break;
    default:
      if (character == kFeaturesSecond && m_lastCharacter == kFeaturesFirst) {
        CVelloranFeaturesDlg dialog;
        dialog.DoModal();
      }
      break;
  }
  // Kept for every character, so anything typed between the two letters breaks the pair: "qz"
  // opens the dialog, "qaz" does not.
  m_lastCharacter = character;
  UpdateTitle();
  UpdateCommands();
}

const CCursor* GetRotateCursor() {
  // Built on the first call and kept until the program ends, so callers may hold the pointer and
  // must not delete it.
  static const CCursor cursor(CCursor::CreateFromPicture(15, 15, kRotatePicture), true);
  return &cursor;
}

CEventListener<CShapeToolbar*> MakeForwardingListener(void (CCourseWindow::*member)(CShapeToolbar*)) {
  return CEventListener<CShapeToolbar*>(new CForwardToActiveCourseWindow(member));
}

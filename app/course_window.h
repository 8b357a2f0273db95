#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_listener.h"
#include "core/geometry.h"
#include "core/ui_text.h"
#include "toolkit/document_window.h"
#include "toolkit/menus.h"
#include "toolkit/panel.h"

class CCommand;
class CCourse;
class CCursor;
class CGraphics;
class CShapeToolbar;

// The document window of one course: an MDI child whose whole client area
// is the course view. It owns the course; every gesture becomes a course
// operation followed by an undo step. Its menu commands are bound to it by
// the menu builder.
class CCourseWindow : public CDocWindow, public CPanel {
 public:
  // Takes the course; the window deletes itself (and the course) when its
  // window is destroyed.
  explicit CCourseWindow(CCourse* course);
  ~CCourseWindow() override;

  CCourse& GetCourse() { return *m_course; }
  // The active document window when it is a course window, else null.
  static CCourseWindow* GetActive();

  // Repaints now, updates the title and records one undo step named by the
  // caption (its first "&" and a trailing "..." dropped).
  void RecordCommand(const std::wstring& caption);
  void RecordCommandById(CLS::Id id);
  void UpdateTitle();
  const std::wstring& GetTitle() const { return CDocWindow::GetTitle(); }
  // Gives the view the course extent with borders as shown and margin.
  void UpdateContentExtent();

  void RotateSelection(int32_t degrees);
  void Nudge(int32_t dx, int32_t dy, bool small);

  // The palette's listeners, reached through the forwarding listeners.
  void OnToolChanged(CShapeToolbar* palette);
  void OnSpecListChanged(CShapeToolbar* palette);

  // CDocWindow
  bool Close() override;
  void OnDestroy() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void GetIcons(HICON* smallIcon, HICON* bigIcon) override;
  void OnMdiActivate() override;
  void OnMdiDeactivate() override;

  // CPanel
  void Measure(int32_t width, int32_t height) override;
  const CCursor* GetCursor(const CPanelMouseEvent& event) override;
  void Paint(CGraphics& graphics) override;
  void OnMouseDown(const CPanelMouseEvent& event, bool* startRubberBand, bool* autoScroll) override;
  void OnMouseMove(const CPanelMouseEvent& event) override;
  void OnMouseUp(const CPanelMouseEvent& event) override;
  void OnRightButtonDown(const CPanelMouseEvent& event) override;
  void OnKeyDown(int32_t key, bool ctrl, bool shift) override;
  void OnKeyUp(int32_t key, bool ctrl, bool shift) override;
  void OnChar(wchar_t character) override;

  // Editing and display commands (course_window_edit_commands.cpp).
  void OnUndo(CLS::Id id);
  void OnRedo(CLS::Id id);
  void UpdateUndo(CCommand* command);
  void UpdateRedo(CCommand* command);
  void OnDelete(CLS::Id id);
  void UpdateHasSelection(CCommand* command);
  void OnSelectAll(CLS::Id id);
  void OnSelectByCategory(CLS::Id id);
  void OnProperties(CLS::Id id);
  void UpdateProperties(CCommand* command);
  void OnSelectionColor(CLS::Id id);
  void OnCourseSize(CLS::Id id);
  void OnBorderSize(CLS::Id id);
  void OnUkcClass(CLS::Id id);
  void UpdateUkcOnly(CCommand* command);
  void OnFlip(CLS::Id id);
  void OnReverseDirection(CLS::Id id);
  void OnShowPaths(CLS::Id id);
  void UpdateShowPaths(CCommand* command);
  void OnShowNumbers(CLS::Id id);
  void UpdateShowNumbers(CCommand* command);
  void OnShowHidableTexts(CLS::Id id);
  void UpdateShowHidableTexts(CCommand* command);
  void OnShowBorders(CLS::Id id);
  void UpdateShowBorders(CCommand* command);
  void OnShowUkcFooter(CLS::Id id);
  void UpdateUkcFooter(CCommand* command);
  void OnMetric(CLS::Id id);
  void UpdateMetric(CCommand* command);
  void OnBackground(CLS::Id id);
  void OnObsCoords(CLS::Id id);
  void OnSetUp(CLS::Id id);
  void OnSaveAsTemplate(CLS::Id id);
  void OnPrint(CLS::Id id);
  void OnClose(CLS::Id id);

  // The comparison with another open course (course_window_diff.cpp).
  void OnDiff(CLS::Id id);
  void UpdateDiff(CCommand* command);

  // Zoom, clipboard, save and export (course_window_zoom.cpp,
  // course_window_clipboard.cpp, course_window_files.cpp).
  int32_t GetZoomPercent() const;
  void OnZoomIn(CLS::Id id);
  void OnZoomOut(CLS::Id id);
  void OnZoomFitAll(CLS::Id id);
  void OnZoomFitWidth(CLS::Id id);
  void OnZoomFitHeight(CLS::Id id);
  void OnZoomPercent(CLS::Id id);
  void UpdateZoomIn(CCommand* command);
  void UpdateZoomOut(CCommand* command);
  void UpdateZoomFitAll(CCommand* command);
  void UpdateZoomFitWidth(CCommand* command);
  void UpdateZoomFitHeight(CCommand* command);
  void UpdateZoomPercent(CCommand* command);
  void OnCopy(CLS::Id id);
  void OnCopyBitmap(CLS::Id id);
  void OnCopyList(CLS::Id id);
  void OnCut(CLS::Id id);
  void OnPaste(CLS::Id id);
  void OnSave(CLS::Id id);
  void OnSaveAs(CLS::Id id);
  bool SaveCourseFile();
  // 0 saved as a course file, 1 exported, 2 cancelled, 3 failed.
  int32_t SaveCourseAs();

  CMenu& GetContextMenu() { return m_contextMenu; }

 private:
  CCourse* m_course;
  // 0 none, 1 moving the selection, 2 rotating it, 3 dragging a handle.
  int32_t m_dragMode = 0;
  CPoint m_lastPoint;
  std::wstring m_propertiesCaption;
  CMenu m_contextMenu{2000, 2000, nullptr, kMenuContext};
  wchar_t m_lastCharacter = 0;
  // Between a left press and its release, as the panel tracks it.
  bool m_pressed = false;
  // The press asked the panel for a rubber band.
  bool m_rubberBand = false;

  bool IsInside(const CPanelMouseEvent& event);
  // CCourse::HitTestShapes at the event's point.
  int32_t HitTest(const CPanelMouseEvent& event, bool* isSelected, int32_t* handleMode);
  bool IsGestureUnderWay() const;
  bool HasMovableSelection() const;
  // CCourse::RemoveShapesOutside, recording the deletion as an undo step;
  // answers whether anything was deleted.
  bool RemoveShapesOutside(bool spareCurrentShape);
  // Finishes a press still under way, for a window closing in the middle.
  void EndGesture();
  // What a command that changed the course does last: the view's extent
  // when asked, a repaint and the undo step named by the command.
  void FinishCommand(CLS::Id id, bool extentChanged);

  // Zoom, clipboard, save and export, and the comparison.
  void ApplyZoomPercent(int32_t percent);
  void ApplyScaleMode(int32_t mode);
  void UpdateZoomMode(CCommand* command, int32_t mode) const;
  // Writes the course file under a new name; 0 saved, 2 cancelled, 3 failed.
  int32_t SaveAsCourseFile(const std::wstring& path, const std::wstring& fileName);
  // The other course windows in window order.
  std::vector<CCourseWindow*> GetOtherCourseWindows() const;
};

// Commands that depend on the clipboard, not on a window.
void UpdatePaste(CCommand* command);
// The clipboard's course text, read no further than its block.
std::string ReadClipboardText(HWND owner);
// Course units per screen inch for a zoom percent.
int32_t ScaleForZoomPercent(int32_t percent);
// Draws a course scaled to fill a bitmap surface.
void DrawCourseFitted(CGraphics& graphics, CCourse& course, bool selectionOnly);

// The rotate cursor, made once.
const CCursor* GetRotateCursor();

// A listener of the palette that calls the member on the active course
// window, and does nothing when there is none.
CEventListener<CShapeToolbar*> MakeForwardingListener(void (CCourseWindow::*member)(CShapeToolbar*));

#pragma once
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/event_listener.h"
#include "core/geometry.h"
#include "model/undo_history.h"

class CCoordLabel;
class CGraphics;
class CHitTestGraphics;
class CInSerial;
class CObsNumSequence;
class CObsNumStyle;
class CPortal;
class CPortalGrid;
class CSerial;
struct CSetUpOptions;
class CShape;
class CShapeDlg;
class CShapeType;
class CSpecList;

// Drawing order: by category, then by stacking serial, so later is on top.
struct CompareShapeOrder {
  bool operator()(CShape* a, CShape* b) const;
};

using CShapeSet = std::set<CShape*, CompareShapeOrder>;

// Style id, then filled flag, then label kind.
struct CompareObsNumSequences {
  bool operator()(const CObsNumSequence* a, const CObsNumSequence* b) const;
};

using CObsNumSequenceSet = std::set<CObsNumSequence*, CompareObsNumSequences>;

// What a continuous edit in progress is; it becomes one undo step when
// another kind of edit begins.
enum PendingEdit : int32_t {
  kNoPendingEdit = 0,
  kPendingMove = 1,
  kPendingRotate = 2,
  kPendingHandleDrag = 3,
};

// One of the shape's change notifications, run over every shape.
using ShapeNotification = bool (CShape::*)();

// The document of one course. Owns every shape in both sets, the number
// sequences, the coordinate labels and the placing tool's dialog.
class CCourse {
 public:
  CCourse(const std::wstring& name_, const std::wstring& filePath_);
  ~CCourse();
  CCourse(const CCourse&) = delete;
  CCourse& operator=(const CCourse&) = delete;

  // Construction, identity and bookkeeping.
  void SetNameAndPath(const std::wstring& name_, const std::wstring& filePath_);
  std::wstring GetName() const;
  std::wstring GetFilePath() const;
  bool IsModified() const;
  void SetViewListener(CEventListener<const CRect&> listener);
  void ApplyVelloranModeOrigin();
  // Neither destroys the shape.
  void InsertShape(CShape* shape);
  void EraseShape(CShape* shape);
  void UpdateAllShapeBounds();
  // Each argument left empty matches any value.
  CObsNumSequence* FindOrCreateNumberSequence(const CObsNumStyle* style, std::optional<bool> filled,
                                              const std::wstring* label);

  // Property setters: each begins a discrete edit; none records an undo
  // step, the caller does.
  void SetTopBorder(int32_t border);
  void SetBottomBorder(int32_t border);
  void SetLeftBorder(int32_t border);
  void SetRightBorder(int32_t border);
  void SetCourseSize(int32_t width, int32_t height);
  void SetSpecList(int32_t index);
  void SetUKCClass(int32_t ukcClass);
  void SetShowUKCFooter(bool show);
  void SetShowBorders(bool show);
  void SetShowPaths(bool show);
  void SetShowObsCoords(bool show);
  void SetShowNumbers(bool show);
  void SetShowHidableTexts(bool show);
  void SetBackground(int32_t background);
  void SetMetricGridSpacing(int32_t metres);
  void SetUsGridSpacing(int32_t feet);
  void SetDisplayOriginX(int32_t origin);
  void SetDisplayOriginY(int32_t origin);
  void SetMetric(bool metric);
  void SetBaselineCoordFirst(bool first);
  void SetUSCoordUnitsX(int32_t unit);
  void SetUSCoordUnitsY(int32_t unit);
  void SetOldColored(bool colored);
  void SetOldColor(int32_t colorIndex);
  void ClearCoordPoints();

  // Serial form.
  std::string Serialize(bool selectionOnly);
  bool Deserialize(const std::string& bytes, bool merge);
  CShape* ReadShapeRecord(int32_t typeId, CInSerial& in, bool overlay);
  void SerializeProperties(CSerial& serial);

  // Course text file.
  void WriteCourseText(std::ostream& out, bool selectionOnly);
  // On failure the user has already been told.
  bool ReadCourseText(std::istream& in, bool merge);
  bool ReadCourseTextV3(std::istream& in, const std::string& line, bool merge);
  void ReadCourseText2000(std::istream& in, const std::string& line, bool merge);

  // Undo.
  void BeginEdit(int32_t editKind);
  std::wstring GetPendingEditDescription() const;
  void PushUndoStep(const std::wstring& stepName);
  void ResetChangeCount(bool rebase);
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  std::wstring GetUndoDescription() const;
  std::wstring GetRedoDescription() const;

  // Selection.
  bool HasSelection() const;
  int32_t CountSelected() const;
  CRect GetSelectionBounds() const;
  CPoint GetSelectionCentre() const;
  int32_t GetSelectionColor() const;
  std::wstring GetSelectedTypeName() const;
  void CountShapesOutside(int32_t& above, int32_t& below, int32_t& left, int32_t& right) const;
  void CountEndLines(int32_t& starts, int32_t& finishes, int32_t& startAndFinishLines) const;
  void SelectAll();
  void SetCurrentShapeSelected(bool select);
  void SelectCategory(int32_t category);
  void SaveSelectionState();
  void SelectInRect(const CRect& rect, bool toggle);
  void SetSelectionColor(int32_t colorIndex);
  // 0 a body was hit, 1 a handle, 2 nothing; either out value may be null.
  int32_t HitTestShapes(CHitTestGraphics& graphics, bool* isSelected, int32_t* handleMode);

  // Placing tool and edits.
  bool SelectTool(int32_t commandId);
  void StartNewShape(int32_t x, int32_t y);
  void DragNewShape(int32_t x, int32_t y);
  void FinishNewShape(int32_t x, int32_t y);
  bool EditSelectedShape();
  void MoveSelection(int32_t dx, int32_t dy);
  void RotateSelection(const CAngle& step);
  void DragHandle(int32_t dx, int32_t dy);
  void Flip(bool horizontal);
  void ReverseDirection();
  void RepositionShapesAfterResize(int32_t oldWidth, int32_t oldHeight, bool selectedOnly,
                                   bool& outAbove, bool& outBelow, bool& outLeft,
                                   bool& outRight);
  void DeleteSelection();
  void RemoveShapesOutside(bool spareCurrentShape);
  void RemoveShapesIf(ShapeNotification notification);

  // Drawing, extent, score sheet and equipment list.
  CRect GetCourseExtent(bool withBorders, bool withMargin);
  void Draw(CGraphics& graphics, bool withHandles, bool selectionOnly, bool withBorders);
  // Without graphics only computes and caches the height; returns it.
  int32_t DrawUkcScoreSheet(bool withBorders, CGraphics* graphics);
  void WriteEquipmentList(std::wostream& out, bool selectionOnly);
  // For the setters of the width and the side borders and the replacing read.
  void ClearFooterHeight();

  // Coordinate labels.
  void UpdateCoordLabels();
  // Turns this course, a fresh copy, into the set-up view.
  void MakeSetUpView(const CSetUpOptions& options);

  // Connection points: -1 for no distance limit.
  // A grid of the shapes with openings, when given, spares a sweep of many
  // searches the shapes far from each point.
  CPortal* FindNearestPortal(int32_t x, int32_t y, int32_t kindMask, int32_t mode,
                             int32_t maxDistance, int32_t dx, int32_t dy,
                             const CPortalGrid* grid = nullptr);

  // Comparison overlay.
  int32_t GetDiffState(CShape* shape);
  void SetDiffOverlay(CCourse& other, bool withNumbers, bool withLines);
  void PruneDiffOverlay(bool keepObstacles, bool keepNumbers, bool keepLines);

  // The properties; they travel in the serial form.
  int32_t CourseWidth;
  int32_t CourseHeight;
  int32_t TopBorder = 0;
  int32_t BottomBorder = 0;
  int32_t LeftBorder = 0;
  int32_t RightBorder = 0;
  CSpecList* specList = nullptr;
  int32_t UKCClass;
  bool ShowUKCFooter;
  bool ShowBorders;
  bool ShowPaths = true;
  bool ShowObsCoords;
  bool ShowNumbers = true;
  bool ShowHidableTexts = true;
  int32_t Background;
  int32_t MetricGridSpacing;
  int32_t UsGridSpacing;
  int32_t DisplayOriginX;
  int32_t DisplayOriginY;
  bool Metric;
  bool BaselineCoordFirst;
  int32_t USCoordUnitsX;
  int32_t USCoordUnitsY;
  bool OldColored;
  // A palette index; the entry and its pale partner are read.
  int32_t OldColor;

  std::vector<CPoint> coordPoints;
  CShapeSet overlayShapes;
  CShapeSet shapes;
  CShape* currentShape = nullptr;
  int32_t currentHandle = -1;
  CPoint dragOffset;
  CShapeType* toolType = nullptr;
  CShapeDlg* toolDialog = nullptr;
  CShape* newShape = nullptr;
  int32_t pendingEdit = kNoPendingEdit;
  CPoint rotationCentre;
  CAngle rotationAngle;
  bool flipSelectionOnly = false;
  CUndoHistory undoHistory;
  int32_t changeCount = 0;
  std::wstring name;
  std::wstring filePath;
  CObsNumSequenceSet numberSequences;
  // Called with each course-unit rectangle the view must repaint.
  CEventListener<const CRect&> viewListener;
  int32_t serialSizeHint = 0;
  std::deque<CCoordLabel*>* coordLabels = nullptr;
  // By the borders flag of the drawing, 0 without and 1 with borders: their
  // fonts differ. 0 = not computed.
  int32_t footerHeight[2] = {0, 0};

 private:
  // Invokes the view listener with the whole course and its margin.
  void RepaintCourse();
  // For the destructor: each frees what its own part of the course owns.
  void DeleteCoordLabels();
  void DeleteNumberSequences();

  // While a read drops the shapes outside, its own relabelling at the end
  // places the labels; placing them before as well changes nothing.
  bool relabelHeld = false;
};

// A palette index outside what the files store becomes the default.
int32_t SanitizeOldColor(int32_t index);

// Where the editing operations take a shape to be: the centre of its bounds,
// each division truncating towards zero.
CPoint GetBoundsCentre(const CRect& bounds);

#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "core/color_palette.h"
#include "core/geometry.h"
#include "model/portal_set.h"

class CCourse;
class CGraphics;
class CInSerial;
class CPortal;
class CPortalGrid;
class CSerial;
class CShapeDlg;
class CShapeType;

// How a shape answers its handles: 0 not movable, 1 move, 2 move and
// rotate, 3 reshape. Also the handle glyph.
enum HandleMode : int32_t {
  kNotMovable = 0,
  kMoveOnly = 1,
  kMoveAndRotate = 2,
  kReshape = 3,
};

enum DiffState : int32_t {
  kOrdinary = 0,
  kTwinInOverlay = 1,
  kInOverlay = 2,
};

enum HandleGlyph : int32_t {
  kStarGlyph = 0,
  kSquareGlyph = 1,
  kCircleGlyph = 2,
  kDiamondGlyph = 3,
};

// The properties dialogs live in a later layer than the model, which must
// build without them. The dialogs layer installs these two calls for the one
// value every dialog shares with the shape base, the colour; until then a
// dialog's colour is left alone.
struct CShapeDlgColorAccess {
  int32_t (*getColor)(CShapeDlg& dialog) = nullptr;
  // Also repaints the dialog's colour selection control.
  void (*setColor)(CShapeDlg& dialog, int32_t colorIndex) = nullptr;
};
void SetShapeDlgColorAccess(const CShapeDlgColorAccess& access);

// The same bridge for the values a kind's own dialog holds, one per record
// of values: the dialogs layer installs it, the kind's shapes put their
// values in and take the dialog's back. Without it the shape keeps its own.
template <typename Values>
struct CShapeDlgValueAccess {
  void (*put)(CShapeDlg& dialog, const Values& values) = nullptr;
  void (*take)(CShapeDlg& dialog, Values& values) = nullptr;
};
template <typename Values>
CShapeDlgValueAccess<Values>& ShapeDlgValueAccess() {
  static CShapeDlgValueAccess<Values> access;
  return access;
}

// One whole number of an older-format line, as a blank-separated word.
// Saturated to +-3276, so that inches times ten still fit a short. False,
// with the value untouched, when the word is missing or not a number.
bool ReadLegacyNumber(std::istream& line, int32_t& value);

// Everything that can be placed on a course. The course, its window and the
// dialogs work with any shape through these virtual operations, in slot
// order; geometry is local to the placement and unrotated.
class CShape {
 public:
  // slot 0
  virtual int32_t GetHandleMode() = 0;
  // slot 1: a single selected shape turns and flips about it.
  virtual CPoint GetAnchor();
  // slot 2
  virtual int32_t GetCategory() = 0;
  // slot 3: not equipment to set up.
  virtual bool IsAnnotation();
  // slot 4
  virtual bool CanPassThrough(const CPortal* entry, const CPortal* exit);
  // slot 5: course points.
  virtual int32_t GetLengthThrough(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // slot 6
  virtual int32_t GetHandleCount() = 0;
  // slot 7: local position.
  virtual CPoint GetHandle(int32_t index) = 0;
  // slot 8
  virtual int32_t GetCoordPointCount();
  // slot 9: local position.
  virtual CPoint GetCoordPoint(int32_t index);
  // slot 10
  virtual std::wstring GetDescription();
  // slot 11
  virtual int32_t GetScoreGroup();
  // slot 12
  virtual void TrackCreate(int32_t x, int32_t y);
  // slot 13
  virtual void EndCreate();
  // slot 14
  virtual void Mirror();
  // slot 15: directionDiffers is false whenever null is returned.
  virtual CPortal* FindMirroredPortal(const CPortal* portal, bool& directionDiffers);
  // slot 16
  virtual bool TakesPartInFlip(bool selectionOnly);
  // slot 17
  virtual bool MovesWithSelection();
  // slot 18
  virtual bool RotatesWithSelection();
  // slot 19: returns the handle's index after the move.
  virtual int32_t MoveHandle(int32_t index, int32_t x, int32_t y);
  // slot 20
  virtual void Straighten();
  // slot 21
  virtual void Reverse();
  // slot 22
  virtual ~CShape();
  // slot 23
  virtual void Load(CInSerial& in);
  // slot 24: the stream holds the rest of the older-format line.
  virtual void LoadLegacy(const std::wstring& typeName, std::istream& line);
  // slot 25
  virtual void InitNew();
  // slot 26: the shape's own fields, one routine for both directions.
  virtual void Serialize(CSerial& serial);
  // slots 27 to 36: a course-wide change; true asks the course to delete
  // the shape.
  virtual bool OnShapesAdded();
  virtual bool OnBeforeDelete();
  virtual bool OnAfterDelete();
  virtual bool OnSelectionRotated();
  virtual bool OnSelectionMoved();
  virtual bool OnFlipped();
  virtual bool OnShapeEdited();
  virtual bool OnHandleMoved();
  virtual bool OnCourseReversed();
  virtual bool OnUkcClassChanged();
  // slot 37
  virtual void LoadDialogValues(CShapeDlg& dialog);
  // slot 38
  virtual void StoreDialogValues(CShapeDlg& dialog);
  // slot 39: local coordinates, after PrepareGraphics.
  virtual void Draw(CGraphics& graphics) = 0;
  // slot 40: portal positions, widths and enabling.
  virtual void UpdateGeometry();
  // slot 41
  virtual CAngle GetMirrorTurn();

  void Setup(CCourse* course_, CShapeType* type_, const CPlacement& placement_,
             int32_t diffState_);
  void LoadDialog(CShapeDlg& dialog);
  void StoreDialog(CShapeDlg& dialog);
  void SetSelected(bool selected_);
  void BringToFront();
  // BringToFront for each of these distinct shapes in turn, finding them
  // all in one walk over their course's set.
  static void BringToFront(const std::vector<CShape*>& shapes);

  CColor GetColor() const;
  CColor GetPaleColor() const;
  CColor GetLineColor() const;
  CColor GetFillColor() const;
  CColor GetBackgroundColor() const;

  void PrepareGraphics(CGraphics& graphics) const;
  void DrawIfVisible(CGraphics& graphics);
  void UpdateBounds();
  // What Draw covers on a bounds surface with the given device bounds, with
  // the shape placed at at instead of where it stands; Draw's own effects
  // on the shape happen as when measuring.
  CRect MeasureDrawingAt(const CPlacement& at, const CRect& deviceBounds);
  // The last steps of UpdateBounds: drawn is what Draw covers where the
  // shape stands; the handles are added and the change repainted.
  void SetDrawnBounds(const CRect& drawn);
  void SetPlacement(const CPlacement& newPlacement);
  void EnablePortal(CPortal* portal, bool enable);
  void DrawHandle(int32_t index, CGraphics& graphics, int32_t glyph);
  // The index of the handle hit on a hit-test surface, else -1.
  int32_t HitTestHandles(CGraphics& graphics, bool asCircles);
  // The obstacle opening an obstacle number belongs to, through the
  // course's portal search, narrowed by the grid when one is given.
  CPortal* FindEntryPortal(const CPortalGrid* grid = nullptr);

  CCourse* course = nullptr;
  CShapeType* type = nullptr;
  CPlacement placement;
  // Kept by the course for a selection rotation; the shape never reads it.
  CPlacement savedPlacement;
  bool selected = false;
  // Kept by the course for a rubber band; the shape never reads it.
  bool savedSelected = false;
  int32_t serial;
  int32_t colorIndex = 0;
  int32_t diffState = kOrdinary;
  CRect bounds;
  CPortalSet portals;

 protected:
  CShape();
  CShape(const CShape&) = delete;
  CShape& operator=(const CShape&) = delete;

 private:
  // The program-wide stacking counter, advanced before each use.
  static int32_t NextSerial();
  // The first enabled portal, or null.
  CPortal* GetFirstPortal() const;
  bool OverlayColorOff() const;
  void Repaint(const CRect& rect) const;
  // The part of PrepareGraphics that decides where drawing goes; colours
  // never change what a surface measures.
  void PrepareGeometry(CGraphics& graphics) const;
};

// A two-ended reshapable shape keeps its rotation in its ends: both are
// turned onto the course, then the origin moves to their midpoint at angle 0.
void RecentreOnMidpoint(CShape& shape, CPoint& end1, CPoint& end2);

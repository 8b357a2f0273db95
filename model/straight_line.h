#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/shape.h"

// A measuring line between two points: dashed or solid, with arrow heads and
// its length written at the middle if wished. Each end snaps to a nearby
// opening of an obstacle and then follows it wherever the obstacle goes.
class CStraightLine final : public CShape {
 public:
  // What its dialog holds.
  struct CDlgValues {
    int32_t penStyle;
    int32_t arrowHeads;
    bool showLength;
    int32_t lengthUnit;
    bool horVert;
  };

  CStraightLine() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  bool IsAnnotation() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void TrackCreate(int32_t x, int32_t y) override;
  void EndCreate() override;
  void Mirror() override;
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void InitNew() override;
  void Serialize(CSerial& serial) override;
  bool OnShapesAdded() override;
  bool OnBeforeDelete() override;
  bool OnSelectionRotated() override;
  bool OnSelectionMoved() override;
  bool OnFlipped() override;
  bool OnShapeEdited() override;
  bool OnHandleMoved() override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;

  CPoint end1;
  CPoint end2;
  // A dash style of the drawing surface.
  int32_t penStyle = 1;
  // 0 none, 1 at end2, 2 at both ends.
  int32_t arrowHeads = 0;
  bool showLength = false;
  // How the length is written on an imperial course.
  int32_t lengthUnit = 3;
  // Kept horizontal or vertical; such a line never snaps.
  bool horVert = false;
  // Openings of other shapes the ends stick to; not owned and not stored,
  // found again after every read.
  CPortal* attached1 = nullptr;
  CPortal* attached2 = nullptr;

 private:
  CPoint& End(int32_t index) { return index == 0 ? end1 : end2; }
  CPortal*& Attached(int32_t index) { return index == 0 ? attached1 : attached2; }
  // Origin at the midpoint of the ends, angle 0.
  void Recentre();
  // Snaps the end to the nearest opening; whether the end moved.
  bool Attach(int32_t index);
  // Moves the end onto its opening's centre.
  void Follow(int32_t index);
  // Follows with each end whose obstacle is selected, or whose selection
  // differs from the line's own.
  void FollowSelected(bool whenSelectionDiffers);
  void ClampValues();
};

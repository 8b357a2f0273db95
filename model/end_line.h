#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/portal.h"
#include "model/shape.h"

// A start line, a finish line or a combined start-and-finish line, drawn by
// dragging between two points, with a circled mark at each end. The dog
// path meets it through four openings that span the line between the marks.
class CEndLine final : public CShape {
 public:
  // What its dialog holds.
  struct CDlgValues {
    int32_t lineKind;
  };

  enum LineKind : int32_t {
    kStartLine = 0,
    kStartAndFinishLine = 1,
    kFinishLine = 2,
  };

  CEndLine() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  bool IsAnnotation() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void TrackCreate(int32_t x, int32_t y) override;
  void EndCreate() override;
  void Mirror() override;
  CPortal* FindMirroredPortal(const CPortal* portal, bool& directionDiffers) override;
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override;
  void Reverse() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void InitNew() override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;

  // While the user drags it out the line runs between the stored points
  // themselves; afterwards each stored end lies 200 beyond the visible one.
  bool creating = false;
  CPoint end1;
  CPoint end2;
  int32_t lineKind = kStartAndFinishLine;
  CEndLinePortal startPortal1{this, 0, 0, true};
  CEndLinePortal startPortal2{this, 0, 0, true};
  CEndLinePortal finishPortal1{this, 0, 0, false};
  CEndLinePortal finishPortal2{this, 0, 0, false};

 private:
  // 200 along the line from end1 towards end2.
  CPoint EndExtension() const;
  // Origin at the midpoint of the ends, angle 0.
  void Recentre();
  void DrawMark(CGraphics& graphics, const CPoint& at, bool start);
};

#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/shape.h"

// A part of the ring that cannot be used: a free quadrilateral, hatched in
// the line colour, its corners rounded by a percentage (100 gives the
// smooth closed curve, an ellipse through a rectangle's corners).
class CUnusable final : public CShape {
 public:
  // What its dialog holds.
  struct CDlgValues {
    int32_t percentRounded;
  };

  CUnusable() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void TrackCreate(int32_t x, int32_t y) override;
  void EndCreate() override;
  void Mirror() override;
  bool TakesPartInFlip(bool selectionOnly) override;
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void InitNew() override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;

  // In order around the outline.
  CPoint corners[4];
  int32_t percentRounded = 0;

 private:
  CPoint& Corner(int32_t index) { return corners[index & 3]; }
  // Origin at the centre of the corners' bounding box, angle 0.
  void Recentre();
};

#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/portal.h"
#include "model/shape.h"

// Planks laid across the dog's way, jumped lengthwise. With the arrow it is
// jumped one way only.
class CLongJump final : public CShape {
 public:
  // What its dialog holds.
  struct CDlgValues {
    bool showArrow;
    int32_t length;
    int32_t plankCount;
  };

  CLongJump();
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;

  bool showArrow = true;
  // In the jumping direction, tenths of an inch.
  int32_t length = 480;
  int32_t plankCount = 4;
  // Jumped towards -y; the back one only without the arrow.
  CJumpPortal jumpFront{this, 0, -10000};
  CJumpPortal jumpBack{this, 0, 10000};

 private:
  void ClampSizes();
};

#pragma once
#include <cstdint>

#include "model/portal.h"
#include "model/shape.h"

// A tyre hung in a frame. The frame width and the tyre's diameter are set in
// its own dialog; the opening the dog may use grows with the tyre.
class CTireJump final : public CShape {
 public:
  // What its dialog holds.
  struct CDlgValues {
    int32_t width;
    int32_t tireDiameter;
  };

  CTireJump() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  int32_t GetScoreGroup() override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;

  // In tenths of an inch; brought into the dialog's ranges whenever they
  // come from outside.
  int32_t width = 500;
  int32_t tireDiameter = 240;
  CJumpPortal jumpUp{this, 0, -10000};
  CJumpPortal jumpDown{this, 0, 10000};

 private:
  void ClampSizes();
};

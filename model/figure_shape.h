#pragma once
#include <cstdint>
#include <string>

#include "model/shape.h"

// Figures seen from above that illustrate a handling plan, drawn to a scale
// in percent. In local coordinates they face towards -y.
class CDogShape final : public CShape {
 public:
  // What its dialog holds.
  struct CDlgValues {
    int32_t scale;
  };

  CDogShape() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  bool IsAnnotation() override;
  int32_t GetHandleCount() override;
  // The nose and the tail side.
  CPoint GetHandle(int32_t index) override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;

  int32_t scale = 100;
};

class CHumanShape final : public CShape {
 public:
  // The poses of an arm.
  enum ArmPose : int32_t {
    kNoArm = 0,
    kArmForward = 1,
    kArmTurnedOut = 2,
  };

  // What its dialog holds.
  struct CDlgValues {
    std::wstring label;
    int32_t leftArm;
    int32_t rightArm;
    int32_t scale;
  };

  CHumanShape() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  bool IsAnnotation() override;
  int32_t GetHandleCount() override;
  // The shoulders.
  CPoint GetHandle(int32_t index) override;
  void Mirror() override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;

  // Written beside the figure, upright however it turns.
  std::wstring label;
  int32_t leftArm = kArmForward;
  int32_t rightArm = kArmForward;
  int32_t scale = 100;

 private:
  // From the body's edge to the label's centre, so that the upright label
  // box clears the turned figure.
  int32_t LabelOffset(const CGraphics& graphics) const;
};


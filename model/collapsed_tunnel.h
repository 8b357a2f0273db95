#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/portal.h"
#include "model/shape.h"

// A short barrel with a cloth chute, run one way only: in at the barrel end
// (-x), out at the chute end (+x).
class CCollapsedTunnel final : public CShape {
 public:
  // What its dialog holds: the chute length.
  struct CDlgValues {
    int32_t length;
  };

  CCollapsedTunnel() = default;
  static void RegisterType();

  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  std::wstring GetDescription() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;
  CAngle GetMirrorTurn() override;

  // The whole length, barrel included, in tenths of an inch.
  int32_t length = 500;
  COutPortal exit{this, 10000, 0};
  CInPortal entry{this, 10000, 0};

 private:
  void ClampLength();
};

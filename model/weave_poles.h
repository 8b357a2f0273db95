#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/portal.h"
#include "model/shape.h"

// A row of poles the dog weaves through, entering at the left end between
// the first two poles heading towards -y. Which way it leaves at the right
// end, and whether it may come back, follows the count of poles.
class CWeavePoles final : public CShape {
 public:
  // What its dialog holds; the check box is the weave line.
  struct CDlgValues {
    int32_t poleCount;
    int32_t spacing;
    bool showWeaveLine;
  };

  CWeavePoles() = default;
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

  int32_t poleCount = 20;
  // Between neighbouring poles, tenths of an inch.
  int32_t spacing = 100;
  bool showWeaveLine = false;
  // Up-left and down-left at the left end, down-right and up-right at the
  // right end, then the entries at the left and the right end.
  COutPortal exits[4] = {
      {this, -5000, -10000}, {this, -5000, 10000}, {this, 5000, 10000}, {this, 5000, -10000}};
  CInPortal entries[2] = {{this, 5000, -10000}, {this, -5000, 10000}};

 private:
  void ClampSizes();
};

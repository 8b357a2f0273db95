#pragma once
#include <cstdint>
#include <vector>

#include "core/bezier.h"
#include "model/portal.h"
#include "model/shape.h"

// What the tunnel exchanges with its properties dialog. bend: 0..270 a fixed
// bend in degrees, -1 flexible, -2 keep the current shape.
struct CTunnelDlgValues {
  int32_t length = 0;
  int32_t bend = 0;
  int32_t handleCount = 0;
};

// The dialogs layer installs these; until then the tunnel and its dialog
// exchange nothing.
struct CTunnelDlgAccess {
  void (*put)(CShapeDlg& dialog, const CTunnelDlgValues& values) = nullptr;
  CTunnelDlgValues (*take)(CShapeDlg& dialog) = nullptr;
};
void SetTunnelDlgAccess(const CTunnelDlgAccess& access);

// The open, bendable tunnel: two walls 120 either side of a smooth centre
// line through a few key points. The walls are rebuilt from the key points
// after every change and never stored.
class CTunnel final : public CShape {
 public:
  // The ranges of the dialog's inputs; values from anywhere else are held
  // to them.
  static constexpr int32_t kMinLength = 600;
  static constexpr int32_t kMaxLength = 3600;
  static constexpr int32_t kMaxBend = 270;
  static constexpr int32_t kFlexible = -1;
  static constexpr int32_t kKept = -2;
  // The count is stored as a signed byte.
  static constexpr int32_t kMinKeyPoints = 2;
  static constexpr int32_t kMaxKeyPoints = 127;

  static void RegisterType();
  // The stochastic rounding's program-wide state back to its start, so that
  // reshaping can be repeated exactly.
  static void ResetRandom();

  CTunnel();

  int32_t GetHandleMode() override;
  CPoint GetAnchor() override;
  int32_t GetCategory() override;
  int32_t GetLengthThrough(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  int32_t GetCoordPointCount() override;
  CPoint GetCoordPoint(int32_t index) override;
  std::wstring GetDescription() override;
  void Mirror() override;
  CPortal* FindMirroredPortal(const CPortal* portal, bool& directionDiffers) override;
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override;
  void Straighten() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void InitNew() override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;

  // The dialog's side of the exchange, without a dialog.
  CTunnelDlgValues GetDialogValues() const;
  void StoreValues(const CTunnelDlgValues& values);

  // The centre line rebuilt for a fixed bend; a count of 0 takes the
  // bend's own.
  void MakeStandardShape(int32_t bendAngle, int32_t count);
  void BuildWalls();

  int32_t bend = kFlexible;
  std::vector<CPoint> centreLine;
  std::vector<CPoint> leftWall;
  std::vector<CPoint> rightWall;
  int32_t length = 400;
  COutPortal startExit{this, 0, 0};
  COutPortal endExit{this, 0, 0};
  CInPortal startEntry{this, 0, 0};
  CInPortal endEntry{this, 0, 0};

 private:
  void Recentre();
  void Resample(int32_t count);
  bool SpreadPoints(int32_t fixed);
  bool FitLengthTowards(int32_t fixed);
  int32_t GetLongerWallLength() const;
  bool HasShape() const;
};

// Segment i of a point list: the smooth cubic from point i to point i + 1.
CBezier GetSplineSegment(const std::vector<CPoint>& points, size_t index);
int32_t GetSplineLength(const std::vector<CPoint>& points);

#pragma once
#include <cstdint>
#include <initializer_list>

#include "core/ui_text.h"
#include "model/portal.h"
#include "model/shape.h"

// What a contact obstacle exchanges with its properties dialog; each kind
// uses the values it has.
struct CContactDlgValues {
  int32_t plankLength = 0;
  int32_t height = 0;
  int32_t platformWidth = 0;
  int32_t whichPlanks = 0;
  bool flat = false;
};

// The dialogs layer installs these; until then the obstacles and their
// dialogs exchange nothing.
struct CContactDlgAccess {
  void (*put)(CShapeDlg& dialog, const CContactDlgValues& values) = nullptr;
  CContactDlgValues (*take)(CShapeDlg& dialog) = nullptr;
};
void SetContactDlgAccess(const CContactDlgAccess& access);

// The obstacles with ramps or planks the dog runs over, drawn to scale from
// their plank length and height. Local x runs along the obstacle, the
// origin is its middle; an exit and an entry share each end.
class CContactObstacle : public CShape {
 public:
  int32_t GetHandleMode() override;
  int32_t GetCategory() override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;

  // The dialog's side of the exchange, without a dialog. Values are held to
  // the ranges of the dialog's inputs.
  virtual CContactDlgValues GetDialogValues() const = 0;
  virtual void StoreValues(const CContactDlgValues& values) = 0;
  // Half the length along x: where the handles and end openings lie.
  virtual int32_t GetHalfLength() const = 0;

  int32_t plankLength;

 protected:
  explicit CContactObstacle(int32_t plankLength_);

  // Puts an end's exit and entry at (x, y); (dx, dy) points out of the
  // obstacle.
  static void PlaceEnd(CPortal& exit, CPortal& entry, int32_t x, int32_t y, int32_t dx, int32_t dy,
                       int32_t halfWidth);
  // One stroked and filled path of rectangles in the given fill colour.
  static void DrawRectangles(CGraphics& graphics, CColor fill, std::initializer_list<CRect> rects);
  static void DrawLine(CGraphics& graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  std::wstring DescribePlank(CLS::Id textId) const;
};

// The dialog inputs' ranges of a plank and a height.
struct CPlankRange {
  int32_t minPlank;
  int32_t maxPlank;
  int32_t minHeight;
  int32_t maxHeight;
};

// Two ramps (or planks) in line with a height: exit and entry at the left
// end, then at the right end.
class CRampObstacle : public CContactObstacle {
 public:
  void Serialize(CSerial& serial) override;
  void UpdateGeometry() override;
  CContactDlgValues GetDialogValues() const override;
  void StoreValues(const CContactDlgValues& values) override;

  int32_t height;
  COutPortal leftExit{this, -10000, 0};
  CInPortal leftEntry{this, 10000, 0};
  COutPortal rightExit{this, 10000, 0};
  CInPortal rightEntry{this, -10000, 0};

 protected:
  CRampObstacle(const CPlankRange& range_, int32_t portalHalfWidth_, int32_t plankLength_,
                int32_t height_);
  void ClampSizes();

  const CPlankRange& range;
  const int32_t portalHalfWidth;
};

class CAFrame final : public CRampObstacle {
 public:
  static void RegisterType();
  CAFrame();

  int32_t GetHalfLength() const override;
  std::wstring GetDescription() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Draw(CGraphics& graphics) override;
};

class CDogWalk final : public CRampObstacle {
 public:
  static void RegisterType();
  CDogWalk();

  int32_t GetHalfLength() const override;
  std::wstring GetDescription() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Draw(CGraphics& graphics) override;
};

class CSeeSaw final : public CContactObstacle {
 public:
  enum Style : int32_t { kTwoWay = 0, kOneWay = 1, kFlat = 2 };

  static void RegisterType();
  CSeeSaw();

  int32_t GetHalfLength() const override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  CContactDlgValues GetDialogValues() const override;
  void StoreValues(const CContactDlgValues& values) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;
  CAngle GetMirrorTurn() override;

  int32_t style = kOneWay;
  COutPortal leftExit{this, -10000, 0};
  COutPortal rightExit{this, 10000, 0};
  CInPortal leftEntry{this, 10000, 0};
  CInPortal rightEntry{this, -10000, 0};
};

// A square platform with up to four ramps: whichPlanks 0 all four, 1 no top
// ramp, 2 left and right, 3 left and bottom.
class CCrossover final : public CRampObstacle {
 public:
  static void RegisterType();
  CCrossover();

  int32_t GetHalfLength() const override;
  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  int32_t GetCoordPointCount() override;
  CPoint GetCoordPoint(int32_t index) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  CContactDlgValues GetDialogValues() const override;
  void StoreValues(const CContactDlgValues& values) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;
  CAngle GetMirrorTurn() override;

  bool HasRight() const { return whichPlanks != 3; }
  bool HasTop() const { return whichPlanks == 0; }
  bool HasBottom() const { return whichPlanks != 2; }

  int32_t platformWidth = 320;
  int32_t whichPlanks = 0;
  COutPortal topExit{this, 0, -10000};
  CInPortal topEntry{this, 0, 10000};
  COutPortal bottomExit{this, 0, 10000};
  CInPortal bottomEntry{this, 0, -10000};
};

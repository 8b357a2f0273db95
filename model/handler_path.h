#pragma once
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/bezier.h"
#include "model/freehand_path.h"

// A stored unit as the paths' units control shows it: any code but its
// feet choices is yards.
int32_t ClampPathUnit(int32_t unit);

// The line the handler (or the judge) walks: a smooth curve through the key
// points of the drawn stroke, ending in an arrowhead, with its length at
// about its middle if wished.
class CHumanPath final : public CPath {
 public:
  // What its dialog holds.
  struct CDlgValues {
    int32_t penType;
    bool showLength;
    int32_t lengthUnit;
  };

  static constexpr int32_t kTypeId = 140;

  CHumanPath() = default;
  static void RegisterType();

  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void Mirror() override;
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override;
  void Reverse() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  int32_t GetSimplifyTolerance() override;
  void AddKeyPoint(int32_t x, int32_t y) override;

  // The cubic from point i to point i + 1, smooth with its neighbours.
  CBezier GetSegment(int32_t index) const;

  // Local coordinates.
  std::deque<CPoint> points;
  // -1 until measured; every change of the points resets it.
  int32_t cachedLength = -1;
  bool showLength = true;
  // Local; found with the length, never stored.
  CPoint labelPosition;
  int32_t lengthUnit = 4;
  // A dash style: 0 solid, 1 short dashes, 2 long dashes.
  int32_t penType = 1;

 private:
  // Every segment in order, each as GetSegment gives it.
  void MakeSegments(std::vector<CBezier>& segments) const;
  void Measure(const std::vector<CBezier>& segments);
};

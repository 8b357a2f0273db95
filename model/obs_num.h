#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/shape.h"

class CObsNumSequence;
class CObsNumStyle;

// The number dialog lives in a later layer than the model. That layer
// installs these two calls; until then a number neither shows nor takes
// dialog values.
struct CObsNumDlgAccess {
  // Selects the style and fill in the style list and puts the label into the
  // label input.
  void (*load)(CShapeDlg& dialog, int32_t styleId, bool filled, const std::wstring& label) = nullptr;
  // The label the dialog hands out (its sequence's next label), the selected
  // style and whether the selected entry is a filled one.
  void (*store)(CShapeDlg& dialog, std::wstring& label, int32_t& styleId, bool& filled) = nullptr;
};
void SetObsNumDlgAccess(const CObsNumDlgAccess& access);

// The marker that gives an obstacle its place in the running order, drawn
// beside the obstacle. Every number but an overlay one belongs to the
// numbering sequence of its style, fill and label kind.
class CObsNum final : public CShape {
 public:
  static constexpr int32_t kTypeId = 190;
  static void RegisterType();

  CObsNum();
  ~CObsNum() override;

  int32_t GetHandleMode() override { return kMoveOnly; }
  int32_t GetCategory() override { return 6; }
  bool IsAnnotation() override { return true; }
  int32_t GetHandleCount() override { return 2; }
  CPoint GetHandle(int32_t index) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  bool OnShapesAdded() override { return UpdateText(); }
  bool OnAfterDelete() override { return UpdateText(); }
  bool OnSelectionRotated() override { return UpdateText(); }
  bool OnSelectionMoved() override { return UpdateText(); }
  bool OnFlipped() override { return UpdateText(); }
  bool OnShapeEdited() override { return UpdateText(); }
  bool OnHandleMoved() override { return UpdateText(); }
  bool OnCourseReversed() override { return UpdateText(); }
  bool OnUkcClassChanged() override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;

  std::wstring GetLabel() const { return label; }
  std::wstring GetPointsText() const { return pointsText; }
  // fromFile: read from a course file or an older-format line rather than
  // taken from the dialog.
  void JoinSequence(bool fromFile);
  // A number outside any sequence is left alone.
  void LeaveSequence();

  const CObsNumStyle* style;
  bool filled = false;
  std::wstring label;
  // Shown by the UKC style only; never stored.
  std::wstring pointsText;
  // Not owned; null for an overlay number.
  CObsNumSequence* sequence = nullptr;
  // Half-width of the marker as last drawn.
  int32_t size = 200;

 private:
  // The change notifications' answer: the UKC points may have changed.
  bool UpdateText();
};

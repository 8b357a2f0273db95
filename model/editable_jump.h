#pragma once
// The jumps a judge can turn into one another: six bar jumps and the panel,
// log, brush and picket-fence jumps share one shape class and differ only in
// their kind object, so the properties dialog changes a jump's kind by giving
// it another one.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "model/portal.h"
#include "model/shape.h"
#include "model/shape_type.h"

class CEditableJumpType;
class CGraphics;
class CSpecList;

// The editable-jump dialog belongs to the dialogs layer, which installs these
// calls; until then the model neither fills nor reads a dialog.
struct CEditableJumpDlgAccess {
  void (*selectJumpType)(CShapeDlg& dialog, CEditableJumpType& kind) = nullptr;
  void (*setPostWidth)(CShapeDlg& dialog, int32_t width) = nullptr;
  // 0 = not winged.
  void (*setWingWidth)(CShapeDlg& dialog, int32_t width) = nullptr;
  void (*setWinged)(CShapeDlg& dialog, bool winged) = nullptr;
  CEditableJumpType* (*getJumpType)(CShapeDlg& dialog) = nullptr;
  int32_t (*getPostWidth)(CShapeDlg& dialog) = nullptr;
  // 0 when not winged.
  int32_t (*getWingWidth)(CShapeDlg& dialog) = nullptr;
};
void SetEditableJumpDlgAccess(const CEditableJumpDlgAccess& access);

// The ranges of the dialog's inputs; widths from files and the settings
// store are brought into them before use.
constexpr int32_t kMinPostWidth = 360;
constexpr int32_t kMaxPostWidth = 720;
constexpr int32_t kMinWingWidth = 10;
constexpr int32_t kMaxWingWidth = 600;
int32_t ClampPostWidth(int32_t width);
// Nothing above 0 means no wings.
int32_t ClampWingWidth(int32_t width);

// Local x runs along the bars from post to post, y across the jump; the
// origin is the middle of the jump (of its first bar for a spread jump).
// Lengths in tenths of an inch.
class CEditableJump final : public CShape {
 public:
  explicit CEditableJump(CEditableJumpType& kind);

  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 2; }
  CPoint GetHandle(int32_t index) override;
  std::wstring GetDescription() override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;

  // Null when the shape was given a kind of another family.
  CEditableJumpType* GetJumpType() const;

  // Between the posts: the length of the bars.
  int32_t postWidth = 540;
  // Of each wing; 0 = no wings.
  int32_t wingWidth = 240;
  // The way over the jump towards local -y, and back towards +y.
  CJumpPortal frontPortal{this, 0, -10000};
  CJumpPortal backPortal{this, 0, 10000};

 private:
  // The last kind asked about and what it is as an editable kind: the cast
  // is redone only when the kind changes, not for every drawing.
  mutable const CShapeType* m_castType = nullptr;
  mutable CEditableJumpType* m_jumpType = nullptr;
};

// What an editable kind answers beyond a shape type: everything that differs
// between the kinds of the one jump class.
class CEditableJumpType : public CShapeType {
 public:
  CShape* CreateShape() override;
  // A tool's command presets the wings; editing an existing jump does not.
  CShapeDlg* CreateDialog(CCourse* course, int32_t commandId) override;

  // The stream holds the rest of the older-format line after the angle.
  virtual void SetUpLegacy(CEditableJump& jump, const std::wstring& typeName,
                           std::istream& line) = 0;
  // The body between the posts; the jump adds the wings.
  virtual void DrawJump(CGraphics& graphics, const CEditableJump& jump) = 0;
  // 0 a new jump from this command is winged, 1 it is not, 2 no preset.
  virtual int32_t GetWingPreset(int32_t commandId) const = 0;
  virtual int32_t GetDefaultPostWidth(const CSpecList& specList) const = 0;
  // The jump portals are 60 deep per bar.
  virtual int32_t GetBarCount() const = 0;
  // Whether the back portal is enabled.
  virtual bool IsTwoWay() const = 0;

 protected:
  CEditableJumpType(int32_t typeId_, CLS::Id nameTextId_);
};

// The one, single, double, spread, triple and extended spread jumps.
class CBarJumpType final : public CEditableJumpType {
 public:
  // Builds all six; the spread kinds read as the double and triple jumps.
  static void RegisterType();

  void SetUpLegacy(CEditableJump& jump, const std::wstring& typeName, std::istream& line) override;
  void DrawJump(CGraphics& graphics, const CEditableJump& jump) override;
  int32_t GetWingPreset(int32_t commandId) const override;
  int32_t GetDefaultPostWidth(const CSpecList& specList) const override;
  int32_t GetBarCount() const override { return barCount; }
  bool IsTwoWay() const override { return !spread; }

 private:
  struct CValues {
    int32_t typeId;
    CLS::Id nameTextId;
    // 2000 = none.
    int32_t nonWingedCommand;
    int32_t wingedCommand;
    // Empty = none.
    const char* nonWingedLegacyName;
    const char* wingedLegacyName;
    int32_t barCount;
    // Marked with the digit "1".
    bool labelledOne;
    bool spread;
    // The kind an older line without the spread flag stands for.
    CBarJumpType* legacyKind;
    int32_t nonWingedLegacyShift;
    int32_t wingedLegacyShift;
  };
  explicit CBarJumpType(const CValues& values);

  int32_t nonWingedCommand;
  int32_t wingedCommand;
  std::string nonWingedLegacyName;
  std::string wingedLegacyName;
  int32_t barCount;
  bool labelledOne;
  bool spread;
  CBarJumpType* legacyKind;
  int32_t nonWingedLegacyShift;
  int32_t wingedLegacyShift;
};

// A kind with one tool command and one older name, whose older lines carry
// no widths of their own.
class CSingleJumpType : public CEditableJumpType {
 public:
  struct CValues {
    int32_t typeId;
    int32_t command;
    const char* legacyName;
    bool standard;
    bool editOnCreate;
    // What an older line gives.
    int32_t legacyPostWidth;
    int32_t legacyWingWidth;
    int32_t defaultPostWidth;
    int32_t barCount;
  };

  bool IsStandard() const override { return values.standard; }
  bool GetEditOnCreateDefault() const override { return values.editOnCreate; }
  void SetUpLegacy(CEditableJump& jump, const std::wstring& typeName, std::istream& line) override;
  int32_t GetWingPreset(int32_t commandId) const override;
  int32_t GetDefaultPostWidth(const CSpecList& specList) const override;
  int32_t GetBarCount() const override { return values.barCount; }
  bool IsTwoWay() const override { return true; }

 protected:
  explicit CSingleJumpType(const CValues& values_);

 private:
  CValues values;
};

class CPanelJumpType final : public CSingleJumpType {
 public:
  static void RegisterType();
  void DrawJump(CGraphics& graphics, const CEditableJump& jump) override;

 private:
  CPanelJumpType();
};

class CLogJumpType final : public CSingleJumpType {
 public:
  static void RegisterType();
  void DrawJump(CGraphics& graphics, const CEditableJump& jump) override;

 private:
  CLogJumpType();
};

class CBrushJumpType final : public CSingleJumpType {
 public:
  static void RegisterType();
  void DrawJump(CGraphics& graphics, const CEditableJump& jump) override;

 private:
  CBrushJumpType();
};

class CPicketFenceJumpType final : public CSingleJumpType {
 public:
  static void RegisterType();
  void DrawJump(CGraphics& graphics, const CEditableJump& jump) override;

 private:
  CPicketFenceJumpType();
};

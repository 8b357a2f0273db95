#pragma once
// One program-wide descriptor per kind of shape: its type id (stored in
// course files), the texts that name it, the tool commands that place it and
// its names in the older text format. It makes the kind's shapes and keeps
// the user's edit-on-create choice.
//
// Registration. Each shape class's own file holds its descriptor as a
// function-local static inside a static member, for example
//   void CTunnel::RegisterType() { static CTunnelType type; }
// and CreateShapeTypes (shape_type.cpp) calls those members in a fixed
// order the first time any registry is consulted. An explicit list rather
// than self-registering globals: a global in a static library that nothing
// references is never linked in, and globals of different files start in no
// defined order. RegisterType is for CreateShapeTypes alone; everyone else
// finds a kind through the registries.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/geometry.h"
#include "core/ui_text.h"

// The Windows headers make CreateDialog a macro; the descriptor's member of
// that name must stay itself wherever they were included first.
#ifdef CreateDialog
#undef CreateDialog
#endif

class CCourse;
class CInSerial;
class CShape;
class CShapeDlg;
class CSpecList;

// A text id still to be taken from the kind's first command.
constexpr CLS::Id kUnsetTextId = 2000;
// The command id CreateDialog gets when an existing shape is edited.
constexpr int32_t kEditShapeCommand = 2000;

class CShapeType {
 public:
  CShapeType(const CShapeType&) = delete;
  CShapeType& operator=(const CShapeType&) = delete;

  // slot 0: a new, default-constructed shape of the kind.
  virtual CShape* CreateShape() = 0;
  // slot 1
  virtual bool HasEditOnCreate() const;
  // slot 2: the kind's properties dialog, through the factory the dialogs
  // layer installs; none while no factory is installed.
  virtual CShapeDlg* CreateDialog(CCourse* course, int32_t commandId);
  // slot 3: non-standard kinds are offered only where a rule set includes them.
  virtual bool IsStandard() const;
  // slot 4
  virtual bool GetEditOnCreateDefault() const;

  // The kind's names as the rule set calls them (the course's rule set).
  std::wstring GetToolName(const CSpecList& specList) const;
  std::wstring GetName(const CSpecList& specList) const;
  // The type id in decimal: the prefix of the kind's settings values.
  std::wstring GetKeyPrefix() const;
  std::wstring GetEditOnCreateKey() const;
  bool GetEditOnCreate() const;
  void SetEditOnCreate(bool edit);

  // Placed by the user: Setup, InitNew, then the placing tool's dialog values.
  CShape* NewShape(CCourse* course, const CPlacement& placement, CShapeDlg* toolDialog);
  // Read from a course file, whose reader has already taken colour and placement.
  CShape* LoadShape(CCourse* course, const CPlacement& placement, CInSerial& in, bool overlay);
  // Read from a line of the older text format; the name tells variants apart.
  CShape* LoadLegacyShape(CCourse* course, const CPlacement& placement,
                          const std::wstring& typeName, std::istream& line);

  int32_t typeId;
  CLS::Id toolTextId;
  CLS::Id nameTextId;

 protected:
  // Registers the descriptor under its id unless the id is 0.
  CShapeType(int32_t typeId_, CLS::Id toolTextId_, CLS::Id nameTextId_);
  virtual ~CShapeType() = default;

  // Also gives unset text ids the command's id.
  void AddCommand(int32_t commandId);
  // An empty name is not registered.
  void AddFileName(const std::string& name);
};

// Null for an unknown key. Names match exactly, letter case included.
CShapeType* FindShapeTypeById(int32_t typeId);
CShapeType* FindShapeTypeByCommand(int32_t commandId);
CShapeType* FindShapeTypeByName(const std::string& name);

// The dialogs layer's maker of a kind's properties dialog: the kind's own
// class, the plain one or the editable jumps' one, titled by the tool text.
// The model builds without any dialog code and gets none until one is set.
typedef CShapeDlg* (*CShapeDlgFactory)(CShapeType& type, CCourse* course, int32_t commandId);
void SetShapeDlgFactory(CShapeDlgFactory factory);

// The descriptor of a kind that needs nothing beyond its ids, names and
// flags: one command that also names it, at most one older-format name, and
// shapes that are default-constructed Shape objects.
template <typename Shape>
class CPlainShapeType final : public CShapeType {
 public:
  CPlainShapeType(int32_t typeId_, int32_t command, const std::string& fileName, bool standard,
                  bool editOnCreateDefault = false)
      : CShapeType(typeId_, command, command),
        standard_(standard),
        editOnCreateDefault_(editOnCreateDefault) {
    AddCommand(command);
    AddFileName(fileName);
  }
  CShape* CreateShape() override { return new Shape; }
  bool IsStandard() const override { return standard_; }
  bool GetEditOnCreateDefault() const override { return editOnCreateDefault_; }

 private:
  bool standard_;
  bool editOnCreateDefault_;
};
// The model cannot destroy a dialog it only knows by name, so the dialogs
// layer installs the destroyer with its factory. Null is allowed.
typedef void (*CShapeDlgDeleter)(CShapeDlg* dialog);
void SetShapeDlgDeleter(CShapeDlgDeleter deleter);
void DeleteShapeDlg(CShapeDlg* dialog);

// Running a dialog the model knows only by name, installed by the dialogs
// layer with its factory. The runner answers 1 for OK and 2 for Cancel;
// without one every dialog counts as cancelled. The placement query tells
// whether the shape of a tool dialog is placed by the user (without one:
// yes).
typedef int32_t (*CShapeDlgRunner)(CShapeDlg& dialog);
typedef bool (*CShapeDlgPlacementQuery)(CShapeDlg& dialog);
void SetShapeDlgRunner(CShapeDlgRunner runner);
void SetShapeDlgPlacementQuery(CShapeDlgPlacementQuery query);
int32_t RunShapeDlg(CShapeDlg& dialog);
bool ShapeDlgNeedsPlacement(CShapeDlg& dialog);

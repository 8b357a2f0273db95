#include "model/shape_type.h"

#include <map>

#include "core/settings.h"
#include "model/collapsed_tunnel.h"
#include "model/contact_obstacle.h"
#include "model/dog_path.h"
#include "model/editable_jump.h"
#include "model/end_line.h"
#include "model/figure_shape.h"
#include "model/fixed_obstacle.h"
#include "model/handler_path.h"
#include "model/long_jump.h"
#include "model/obs_num.h"
#include "model/shape.h"
#include "model/spec_list.h"
#include "model/straight_line.h"
#include "model/text_shape.h"
#include "model/tire_jump.h"
#include "model/tunnel.h"
#include "model/unusable.h"
#include "model/weave_poles.h"

namespace {
void CreateShapeTypes();

// Each registry starts empty and then has every built-in kind registered, so
// the first lookup of any of them fills all three.
template <typename Key>
std::map<Key, CShapeType*>& Registry() {
  static std::map<Key, CShapeType*> registry;
  CreateShapeTypes();
  return registry;
}

template <typename Key>
void Register(const Key& key, CShapeType* type) {
  Registry<Key>().emplace(key, type);  // a key registered twice keeps its first kind
}

template <typename Key>
CShapeType* Find(const Key& key) {
  const auto& registry = Registry<Key>();
  const auto it = registry.find(key);
  return it != registry.end() ? it->second : nullptr;
}

// Type ids and command ids are both ints; its own key type gives the command
// registry a map apart from the type id one.
struct CCommandKey {
  int32_t id;
  bool operator<(const CCommandKey& other) const { return id < other.id; }
};

// The built-in kinds, each built once: the six bar jumps first (the spread
// kinds refer to the double and triple built before them), then the other
// kinds in the alphabetical order of their classes. Each shape class adds
// its RegisterType call here when it is written.
void CreateShapeTypes() {
  static bool pending = true;
  if (!pending) return;
  // Cleared first: the descriptors being built reach the registries, which
  // must not start the build again.
  pending = false;
  CBarJumpType::RegisterType();
  CAFrame::RegisterType();
  CBarrelJump::RegisterType();
  CBrushJumpType::RegisterType();
  CCollapsedTunnel::RegisterType();
  CCrawlTunnel::RegisterType();
  CCrossover::RegisterType();
  CDogPath::RegisterType();
  CDogShape::RegisterType();
  CDogWalk::RegisterType();
  CEndLine::RegisterType();
  CHoopTunnel::RegisterType();
  CHumanPath::RegisterType();
  CHumanShape::RegisterType();
  CLogJumpType::RegisterType();
  CLongJump::RegisterType();
  CObsNum::RegisterType();
  CPanelJumpType::RegisterType();
  CPauseBox::RegisterType();
  CPicketFenceJumpType::RegisterType();
  CPlatformJump::RegisterType();
  CSeeSaw::RegisterType();
  CStraightLine::RegisterType();
  CSwayBridge::RegisterType();
  CSwingPlank::RegisterType();
  CTable::RegisterType();
  CText::RegisterType();
  CTireJump::RegisterType();
  CTunnel::RegisterType();
  CUnusable::RegisterType();
  CWaterJump::RegisterType();
  CWeavePoles::RegisterType();
  CWindowJump::RegisterType();
  CWishingWell::RegisterType();
}

CShapeDlgFactory& DialogFactory() {
  static CShapeDlgFactory factory = nullptr;
  return factory;
}

CShapeDlgDeleter& DialogDeleter() {
  static CShapeDlgDeleter deleter = nullptr;
  return deleter;
}

CShapeDlgRunner& DialogRunner() {
  static CShapeDlgRunner runner = nullptr;
  return runner;
}

CShapeDlgPlacementQuery& DialogPlacementQuery() {
  static CShapeDlgPlacementQuery query = nullptr;
  return query;
}
}  // namespace

CShapeType::CShapeType(int32_t typeId_, CLS::Id toolTextId_, CLS::Id nameTextId_)
    : typeId(typeId_), toolTextId(toolTextId_), nameTextId(nameTextId_) {
  if (typeId != 0) Register(typeId, this);
}

bool CShapeType::HasEditOnCreate() const { return typeId != 0; }

CShapeDlg* CShapeType::CreateDialog(CCourse* course, int32_t commandId) {
  const CShapeDlgFactory factory = DialogFactory();
  return factory ? factory(*this, course, commandId) : nullptr;
}

bool CShapeType::IsStandard() const { return true; }

bool CShapeType::GetEditOnCreateDefault() const { return false; }

void CShapeType::AddCommand(int32_t commandId) {
  if (toolTextId == kUnsetTextId) toolTextId = commandId;
  if (nameTextId == kUnsetTextId) nameTextId = commandId;
  Register(CCommandKey{commandId}, this);
}

void CShapeType::AddFileName(const std::string& name) {
  if (!name.empty()) Register(name, this);
}

std::wstring CShapeType::GetToolName(const CSpecList& specList) const {
  return specList.GetTypeName(toolTextId);
}

std::wstring CShapeType::GetName(const CSpecList& specList) const {
  return specList.GetTypeName(nameTextId);
}

std::wstring CShapeType::GetKeyPrefix() const { return std::to_wstring(typeId); }

std::wstring CShapeType::GetEditOnCreateKey() const { return GetKeyPrefix() + L"EditOnCreate"; }

bool CShapeType::GetEditOnCreate() const {
  if (!HasEditOnCreate()) return GetEditOnCreateDefault();
  return GetSettingInt(GetEditOnCreateKey(), GetEditOnCreateDefault() ? 1 : 0) != 0;
}

void CShapeType::SetEditOnCreate(bool edit) {
  // A kind without the choice always shows its dialog; nothing to keep.
  if (HasEditOnCreate()) SetSettingInt(GetEditOnCreateKey(), edit ? 1 : 0);
}

CShape* CShapeType::NewShape(CCourse* course, const CPlacement& placement, CShapeDlg* toolDialog) {
  CShape* shape = CreateShape();
  shape->Setup(course, this, placement, kOrdinary);
  shape->InitNew();
  if (toolDialog) shape->StoreDialog(*toolDialog);
  return shape;
}

CShape* CShapeType::LoadShape(CCourse* course, const CPlacement& placement, CInSerial& in,
                              bool overlay) {
  CShape* shape = CreateShape();
  shape->Setup(course, this, placement, overlay ? kInOverlay : kOrdinary);
  shape->Load(in);
  return shape;
}

CShape* CShapeType::LoadLegacyShape(CCourse* course, const CPlacement& placement,
                                    const std::wstring& typeName, std::istream& line) {
  CShape* shape = CreateShape();
  shape->Setup(course, this, placement, kOrdinary);
  shape->LoadLegacy(typeName, line);
  return shape;
}

CShapeType* FindShapeTypeById(int32_t typeId) { return Find(typeId); }

CShapeType* FindShapeTypeByCommand(int32_t commandId) { return Find(CCommandKey{commandId}); }

CShapeType* FindShapeTypeByName(const std::string& name) { return Find(name); }

void SetShapeDlgFactory(CShapeDlgFactory factory) { DialogFactory() = factory; }

void SetShapeDlgDeleter(CShapeDlgDeleter deleter) { DialogDeleter() = deleter; }

void DeleteShapeDlg(CShapeDlg* dialog) {
  // Only the factory makes dialogs, and it comes with the deleter.
  if (dialog != nullptr && DialogDeleter() != nullptr) DialogDeleter()(dialog);
}

void SetShapeDlgRunner(CShapeDlgRunner runner) { DialogRunner() = runner; }

void SetShapeDlgPlacementQuery(CShapeDlgPlacementQuery query) { DialogPlacementQuery() = query; }

int32_t RunShapeDlg(CShapeDlg& dialog) { return DialogRunner() ? DialogRunner()(dialog) : 2; }

bool ShapeDlgNeedsPlacement(CShapeDlg& dialog) {
  return DialogPlacementQuery() ? DialogPlacementQuery()(dialog) : true;
}

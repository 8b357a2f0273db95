#pragma once
#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "core/bezier.h"
#include "model/freehand_path.h"

class CDogPathConnectionType;
class CObsNumSequence;
class CPathSimplifier;
class CPortal;

// One node of a dog path: a course point, or a point relative to the path's
// reference placement, and the opening the path passes there.
struct CDogPathNode {
  CDogPathNode() = default;
  CDogPathNode(CPoint point, CPortal* portal_) : x(point.x), y(point.y), portal(portal_) {}

  void MakeAbsolute(const CPlacement& placement);
  void MakeRelative(const CPlacement& placement);
  CPoint GetAbsolute(const CPlacement& placement) const;
  CPoint GetRelative(const CPlacement& placement) const;

  int32_t x = 0;
  int32_t y = 0;
  bool relative = false;
  CPortal* portal = nullptr;  // not owned
  // The run holding the node must be fitted again.
  bool refit = false;
  // Only while a course is read: the index in the owner's portal set.
  int32_t savedPortalIndex = -1;
};

using CDogPathNodeList = std::list<CDogPathNode>;

// No leg is drawn from an obstacle's entry to its own exit: the way through
// the obstacle lies between them.
bool HasLegBetween(const CDogPathNode& node, const CDogPathNode& next);
// The node after the last node of the run that starts at first.
CDogPathNodeList::iterator FindRunEnd(CDogPathNodeList& nodes, CDogPathNodeList::iterator first);

// The line the dog runs: smooth legs between nodes, with arrowheads and
// distance labels. Nodes at obstacle openings are fitted through them and
// follow the obstacles. The nodes are course points, so the path takes part
// in every move, turn and flip and decides node by node what follows.
class CDogPath final : public CPath {
 public:
  // What its dialog holds.
  struct CDlgValues {
    CObsNumSequence* sequence;
    int32_t connectionKind;
    int32_t jumpHeight;
    int32_t arrowFrequency;
    bool showDistances;
    int32_t distanceUnit;
    bool fitNow;
  };

  static constexpr int32_t kTypeId = 90;

  CDogPath();
  static void RegisterType();

  int32_t GetHandleCount() override;
  CPoint GetHandle(int32_t index) override;
  void TrackCreate(int32_t x, int32_t y) override;
  void EndCreate() override;
  void Mirror() override;
  bool TakesPartInFlip(bool selectionOnly) override;
  bool MovesWithSelection() override;
  bool RotatesWithSelection() override;
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override;
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override;
  void Serialize(CSerial& serial) override;
  bool OnShapesAdded() override;
  bool OnBeforeDelete() override;
  bool OnAfterDelete() override;
  bool OnSelectionRotated() override;
  bool OnSelectionMoved() override;
  bool OnFlipped() override;
  bool OnShapeEdited() override;
  bool OnHandleMoved() override;
  bool OnCourseReversed() override;
  void LoadDialogValues(CShapeDlg& dialog) override;
  void StoreDialogValues(CShapeDlg& dialog) override;
  void Draw(CGraphics& graphics) override;
  void UpdateGeometry() override;
  int32_t GetSimplifyTolerance() override;
  void AddKeyPoint(int32_t x, int32_t y) override;

  bool HasLegAfter(CDogPathNodeList::iterator node);
  CBezier GetLegBezier(CDogPathNodeList::iterator node);
  bool HasArrowAt(CDogPathNodeList::iterator node);
  void MakeAllAbsolute();

  // Following and refitting. Revalidate ends every change notification; true
  // asks the course to delete the path.
  bool Revalidate();
  void FlagSelectedAttachments(bool detach);
  void FlagAllAttached();
  void DropNodesInsideObstacles();
  void FollowSelection();
  void RefitChangedRuns();
  void RefitRun(CDogPathNodeList::iterator first, CDogPathNodeList::iterator end);
  // Turns the simplified stroke into the run's nodes: fixed records place the
  // portal nodes in order, the others become free nodes between them.
  void SetRunFromStroke(CPathSimplifier& simplifier, CDogPathNodeList::iterator first,
                        CDogPathNodeList::iterator end);

  // Every change of the node list goes through these, which keep the handle
  // cursor valid.
  CDogPathNodeList::iterator InsertNode(CDogPathNodeList::iterator before,
                                        const CDogPathNode& node);
  CDogPathNodeList::iterator EraseNode(CDogPathNodeList::iterator node);
  void SwapNodes(CDogPathNodeList& other);
  const CDogPathNodeList& GetNodes() const { return nodes; }
  CDogPathNodeList::iterator NodesBegin() { return nodes.begin(); }
  CDogPathNodeList::iterator NodesEnd() { return nodes.end(); }

  const CDogPathConnectionType* connection;
  CObsNumSequence* sequence = nullptr;  // not owned
  int32_t jumpHeight = 240;
  // 0 arrowhead only at the end, 1 also at every attached node, 2 also at
  // every attached node but a jump.
  int32_t arrowFrequency = 0;
  bool showDistances = true;
  int32_t distanceUnit = 3;
  // The placement at the last Revalidate; relative nodes hang from it.
  CPlacement referencePlacement;
  // The node list needs RefitChangedRuns.
  bool changed = false;
  // The dialog asked for a fit before the path had nodes.
  bool refitAfterDialog = false;

 private:
  // What a drawing works out for each node: its course point, whether a
  // leg leaves it, that leg, and whether an arrowhead ends there.
  struct CDrawnNode {
    CPoint at;
    bool legAfter;
    bool arrow;
    CBezier leg;
  };
  static constexpr size_t kInlineDrawnNodes = 16;
  // drawn holds one record for every node, the legs as the stroke made them.
  void DrawDistances(CGraphics& graphics, const CDrawnNode* drawn);
  CDogPathNodeList::iterator NodeAt(int32_t index);
  void ResetCursor();
  void ClampValues();
  // Reactions to a flip, a reversal and a read.
  void FollowFlip();
  void FollowReversal();
  void ResolveSavedPortals();
  // RefitChangedRuns without measuring afterwards; true when a run changed.
  bool RefitPendingRuns();

  CDogPathNodeList nodes;
  CDogPathNodeList::iterator cursor;
  int32_t cursorIndex = 0;
};

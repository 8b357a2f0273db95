#pragma once
// How a dog path connects to the obstacles: not at all, through the openings
// its drawn line passes, or along an obstacle-number sequence. Each mode is
// one program-wide object without data; course files store its kind.
#include <cstdint>

#include "model/dog_path.h"

class CObsNumSequence;
class CPortal;

class CDogPathConnectionType {
 public:
  CDogPathConnectionType(const CDogPathConnectionType&) = delete;
  CDogPathConnectionType& operator=(const CDogPathConnectionType&) = delete;

  // slot 0: 0 none, 1 manual, 2 from numbers.
  virtual int32_t GetKind() const = 0;
  // slot 1: -1 takes no stroke at all.
  virtual int32_t GetSimplifyTolerance() const = 0;
  // slot 2: a dragged node meets the portal under it (or none); true when
  // the mode attaches nodes by hand.
  virtual bool AttachNode(CDogPathNode& node, CPortal* portal) const = 0;
  // slot 3: after the stroke is finished and after the mode changed.
  virtual void Reconnect(CDogPath& path, int32_t previousKind) const = 0;
  // slot 4: true asks the course to delete the path.
  virtual bool RebuildFromNumbers(CDogPath& path) const;

 protected:
  CDogPathConnectionType() = default;
  ~CDogPathConnectionType() = default;
};

// 0 none, 2 from numbers, anything else manual.
const CDogPathConnectionType& GetConnectionType(int32_t kind);

// Whether a path can be built along the sequence on its course.
bool CanBuildFromNumbers(const CObsNumSequence* sequence);

class CDogPathNoConnect final : public CDogPathConnectionType {
 public:
  int32_t GetKind() const override { return 0; }
  int32_t GetSimplifyTolerance() const override { return 90; }
  bool AttachNode(CDogPathNode& node, CPortal* portal) const override;
  void Reconnect(CDogPath& path, int32_t previousKind) const override;
};

class CDogPathManual final : public CDogPathConnectionType {
 public:
  int32_t GetKind() const override { return 1; }
  int32_t GetSimplifyTolerance() const override { return 40; }
  bool AttachNode(CDogPathNode& node, CPortal* portal) const override;
  void Reconnect(CDogPath& path, int32_t previousKind) const override;
};

class CDogPathFromNumbers final : public CDogPathConnectionType {
 public:
  int32_t GetKind() const override { return 2; }
  int32_t GetSimplifyTolerance() const override { return -1; }
  bool AttachNode(CDogPathNode& node, CPortal* portal) const override;
  void Reconnect(CDogPath& path, int32_t previousKind) const override;
  bool RebuildFromNumbers(CDogPath& path) const override;
};

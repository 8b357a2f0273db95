#pragma once
// The organisations' equipment rules. Each course follows one rule set: it
// decides which kinds may be placed, what they are called, the standard sizes
// of contact equipment and chutes, and the defaults of new shapes. Lengths are
// in tenths of an inch.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "core/ui_text.h"

// The fixed values of one organisation; each rule set class hands its own to
// the base, which answers every operation from them.
struct CSpecValues {
  struct CPair {
    int32_t first;
    int32_t second;
  };
  struct CPairList {
    const CPair* pairs;
    int count;
  };
  struct CIdList {
    const int32_t* ids;
    int count;
  };

  int id;
  // A literal name, or null when the name is user-interface text nameTextId.
  const wchar_t* name;
  CLS::Id nameTextId;
  CPairList aFrameSizes;   // ramp length / apex height
  CPairList chuteLengths;  // length / 0
  CPairList crossoverSizes;
  int32_t crossoverPlatformWidth;
  CPairList dogWalkSizes;  // plank length / height
  int32_t jumpHeight;
  int32_t jumpWidth;          // one bar
  int32_t multiBarJumpWidth;  // two or more bars
  int obsNumStyle;
  bool allowsUkcNumberStyle;
  int32_t tunnelLength;
  int weavePoleCount;
  int32_t weaveSpacing;
  bool baseline;
  CIdList excludedTypes;  // standard kinds not allowed, in the order added
  CIdList includedTypes;  // non-standard kinds allowed
};

class CSpecList {
 public:
  explicit CSpecList(const CSpecValues& values);
  virtual ~CSpecList() = default;
  CSpecList(const CSpecList&) = delete;
  CSpecList& operator=(const CSpecList&) = delete;

  virtual int GetId() const;
  // Also the organisation part of rule-set dependent settings value names.
  virtual std::wstring GetName() const;
  // Each size getter gives zeros for an index outside 0 to count - 1.
  virtual int GetAFrameSizeCount() const;
  virtual void GetAFrameSize(int index, int32_t& rampLength, int32_t& apexHeight) const;
  virtual int GetChuteLengthCount() const;
  virtual void GetChuteLength(int index, int32_t& length) const;
  virtual int GetCrossoverSizeCount() const;
  virtual void GetCrossoverSize(int index, int32_t& plankLength, int32_t& height) const;
  virtual int32_t GetCrossoverPlatformWidth() const;
  virtual int GetDogWalkSizeCount() const;
  virtual void GetDogWalkSize(int index, int32_t& plankLength, int32_t& height) const;
  virtual int32_t GetDefaultJumpHeight() const;
  virtual int32_t GetDefaultJumpWidth(int barCount) const;
  virtual int GetDefaultObsNumStyle() const;
  // Styles 1 (circle) and 2 (square) everywhere, the UKC style 0 only where
  // the organisation has it; ids outside 0 to 2 are no style at all.
  virtual bool IsObsNumStyleAllowed(int styleId) const;
  virtual int32_t GetDefaultTunnelLength() const;
  virtual int GetDefaultWeavePoleCount() const;
  virtual int32_t GetDefaultWeaveSpacing() const;
  virtual bool UsesBaselineByDefault() const;
  virtual void FillNameOverrides() const;
  virtual void FillTypeRules() const;

  // An unknown id is not allowed; a standard kind unless excluded, a
  // non-standard kind only when included.
  bool IsTypeAllowed(int32_t typeId) const;
  // The organisation's own name of a kind, else the user-interface text.
  std::wstring GetTypeName(CLS::Id textId) const;

  const std::set<int32_t>& GetExcludedTypes() const { return excludedTypes; }
  const std::set<int32_t>& GetIncludedTypes() const { return includedTypes; }

 protected:
  void Exclude(int32_t typeId) const { excludedTypes.insert(typeId); }
  void Include(int32_t typeId) const { includedTypes.insert(typeId); }

 private:
  const CSpecValues& values;
  // Filled on first use and never emptied, so the getters stay const.
  mutable std::map<CLS::Id, std::wstring> nameOverrides;
  mutable bool nameOverridesFilled = false;
  mutable std::set<int32_t> excludedTypes;
  mutable std::set<int32_t> includedTypes;
};

constexpr int kSpecListCount = 9;
constexpr int kCombinedSpecList = 0;

// The rule set with that id; any index outside 0 to 8 gives the combined list.
CSpecList& GetSpecList(int index);
// By the country of the user's locale: Canada 4, Britain 7, USA 1, else 6.
int GetDefaultSpecListIndex();

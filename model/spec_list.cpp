/*
 * Answers questions about equipment sizes, defaults for new shapes and permitted kinds from
 * constant tables, one per rule set. The eight organisation classes merely hand their table to
 * CSpecList, whose getters read it, while the combined class overrides the size getters and
 * gathers its lists from the other eight when a list is first asked for. GetSpecList owns the
 * single instance of each rule set and hands out references to it, so whatever an instance has
 * cached is shared by all callers. Permission also depends on the shape type registry, because a
 * kind's descriptor decides whether the excluded or the included set applies.
 */
#include "model/spec_list.h"

#include <vector>

#include "core/regional_settings.h"
#include "model/shape_type.h"

namespace {
typedef CSpecValues::CPair CPair;

// The count is deduced from the array, so adding a size to a table needs no second edit. Only the
// pointer is kept, so the array must outlive the list, as the namespace-scope tables below do.
template <size_t N>
constexpr CSpecValues::CPairList List(const CPair (&pairs)[N]) {
  return {pairs, int(N)};
}
template <size_t N>
constexpr CSpecValues::CIdList Ids(const int32_t (&ids)[N]) {
  return {ids, int(N)};
}
// C++ has no zero-length arrays to pass to List or Ids, so an empty list is spelled out as a null
// pointer with count 0.
constexpr CSpecValues::CPairList kNoPairs = {nullptr, 0};
constexpr CSpecValues::CIdList kNoIds = {nullptr, 0};

// Callers walk up to the count, but a bad index still gives zeros.
void PairAt(const CSpecValues::CPairList& list, int index, int32_t& first, int32_t& second) {
  // With count 0 no index is inside, so the null pointer of an empty list is never followed. Both
  // outputs are written in either case.
  const bool inside = index >= 0 && index < list.count;
  first = inside ? list.pairs[index].first : 0;
  second = inside ? list.pairs[index].second : 0;
}

// The size arrays named without an organisation are shared by several tables, so changing one
// changes every rule set that lists it.
const CPair kCrossover[] = {{1440, 480}};
const CPair kDogWalk[] = {{1440, 480}};
const CPair kDogWalkBoth[] = {{1440, 480}, {960, 360}};

const CPair kAkcAFrame[] = {{1080, 660}};
const CPair kAkcChute[] = {{1440, 0}};
const int32_t kAkcExcluded[] = {20, 40, 70, 220, 360, 380, 390};
// The values are positional and must follow the member order of CSpecValues; neighbouring integers
// swapped by mistake would still compile. Here 360 is the crossover platform width, 240 the jump
// height, 540 and 600 the widths for one bar and for more, 1 the number style, 1800 the tunnel
// length, 12 the pole count and 220 the pole spacing.
const CSpecValues kAkc = {1, L"AKC", 0, List(kAkcAFrame), List(kAkcChute), List(kCrossover), 360,
                          List(kDogWalk), 240, 540, 600, 1, false, 1800, 12, 220, true,
                          Ids(kAkcExcluded), kNoIds};

// List order is the index order callers see: index 0 gives 1080/700 and index 1 gives 1080/660.
const CPair kUsdaaAFrame[] = {{1080, 700}, {1080, 660}};
const CPair kUsdaaChute[] = {{1740, 0}};
const int32_t kUsdaaExcluded[] = {70, 220, 360, 390};
const CSpecValues kUsdaa = {2, L"USDAA", 0, List(kUsdaaAFrame), List(kUsdaaChute), List(kCrossover), 360,
                            List(kDogWalk), 260, 540, 600, 1, false, 1800, 12, 210, false,
                            Ids(kUsdaaExcluded), kNoIds};

const CPair kNadacAFrame[] = {{1080, 600}};
const CPair kShortChute[] = {{1260, 0}};
// The order of ids has no effect on the answers, since they end up in a std::set.
const int32_t kNadacExcluded[] = {300, 200, 150, 330, 210, 380, 180, 70, 220, 390, 30, 360, 40};
// The null name makes GetName fetch user-interface text 2547 instead of a literal.
const CSpecValues kNadac = {3, nullptr, 2547, List(kNadacAFrame), List(kShortChute), List(kCrossover), 360,
                            List(kDogWalk), 240, 540, 540, 1, false, 1800, 12, 220, false,
                            Ids(kNadacExcluded), kNoIds};

const CPair kTallAFrame[] = {{1080, 750}};
const int32_t kAacExcluded[] = {20, 220, 360};
const CSpecValues kAac = {4, L"AAC", 0, List(kTallAFrame), List(kShortChute), List(kCrossover), 360,
                          List(kDogWalk), 260, 540, 540, 1, false, 1800, 12, 220, false,
                          Ids(kAacExcluded), kNoIds};

const CPair kUkcAFrame[] = {{960, 590}, {800, 500}};
const CPair kLongChute[] = {{1560, 0}};
const CPair kUkcDogWalk[] = {{960, 360}};
const int32_t kUkcExcluded[] = {150, 20, 70, 390, 30};
const int32_t kUkcIncluded[] = {240, 170, 230, 120, 60, 280, 290};
// The only table with included kinds and with number style 0. Its default style is 0, so the flag
// after it must stay true or the default would be a style the rule set refuses.
const CSpecValues kUkc = {5, L"UKC", 0, List(kUkcAFrame), List(kLongChute), List(kCrossover), 360,
                          List(kUkcDogWalk), 200, 540, 540, 0, true, 1920, 9, 240, false,
                          Ids(kUkcExcluded), Ids(kUkcIncluded)};

const CPair kFciAFrame[] = {{1000, 710}};
const int32_t kFciExcluded[] = {150, 70};
// In tenths of an inch, the tunnel length 1417 is 141.7 inches, about 3.6 metres.
const CSpecValues kFci = {6, L"FCI", 0, List(kFciAFrame), List(kLongChute), List(kCrossover), 360,
                          List(kDogWalk), 240, 540, 540, 1, false, 1417, 12, 220, false,
                          Ids(kFciExcluded), kNoIds};

const int32_t kKcExcluded[] = {150, 330};
const CSpecValues kKc = {7, L"Kennel Club (UK)", 0, List(kTallAFrame), List(kLongChute), List(kCrossover), 320,
                         List(kDogWalk), 300, 540, 540, 1, false, 1800, 12, 220, false,
                         Ids(kKcExcluded), kNoIds};

const CPair kCkcAFrame[] = {{960, 590}, {1080, 660}};
const CPair kCkcChute[] = {{1620, 0}};
const int32_t kCkcExcluded[] = {20, 70, 180, 220, 360, 380};
const CSpecValues kCkc = {8, L"CKC", 0, List(kCkcAFrame), List(kCkcChute), List(kCrossover), 360,
                          List(kDogWalkBoth), 240, 540, 540, 1, false, 1800, 12, 220, false,
                          Ids(kCkcExcluded), kNoIds};

// The size lists come from the eight organisations, gathered on first use.
const CSpecValues kCombined = {0, nullptr, 2548, kNoPairs, kNoPairs, kNoPairs, 360,
                               kNoPairs, 240, 540, 540, 1, false, 1800, 12, 220, false,
                               kNoIds, kNoIds};

// This class and the seven after it override nothing; a rule set differs from its siblings only
// through the table passed to the base.
class CAKCSpecList : public CSpecList {
 public:
  CAKCSpecList() : CSpecList(kAkc) {}
};
class CUSDAASpecList : public CSpecList {
 public:
  CUSDAASpecList() : CSpecList(kUsdaa) {}
};
class CNADACSpecList : public CSpecList {
 public:
  CNADACSpecList() : CSpecList(kNadac) {}
};
class CAACSpecList : public CSpecList {
 public:
  CAACSpecList() : CSpecList(kAac) {}
};
class CUKCSpecList : public CSpecList {
 public:
  CUKCSpecList() : CSpecList(kUkc) {}
};
class CFCISpecList : public CSpecList {
 public:
  CFCISpecList() : CSpecList(kFci) {}
};
class CKCSpecList : public CSpecList {
 public:
  CKCSpecList() : CSpecList(kKc) {}
};
class CCKCSpecList : public CSpecList {
 public:
  CCKCSpecList() : CSpecList(kCkc) {}
};

// Offers every organisation's sizes, each distinct size once, in the order of
// the organisations and of their own lists.
class CCombinedSpecList : public CSpecList {
 public:
  CCombinedSpecList() : CSpecList(kCombined) {}

  int GetAFrameSizeCount() const override { return Count(aFrames); }
  void GetAFrameSize(int index, int32_t& rampLength, int32_t& apexHeight) const override {
    Get(aFrames, index, rampLength, apexHeight);
  }
  int GetChuteLengthCount() const override { return Count(chutes); }
  void GetChuteLength(int index, int32_t& length) const override {
    // Chute entries are pairs with a second value of 0, which is dropped here because the caller
    // wants only the length.
    int32_t unused;
    Get(chutes, index, length, unused);
  }
  int GetCrossoverSizeCount() const override { return Count(crossovers); }
  void GetCrossoverSize(int index, int32_t& plankLength, int32_t& height) const override {
    Get(crossovers, index, plankLength, height);
  }
  int GetDogWalkSizeCount() const override { return Count(dogWalks); }
  void GetDogWalkSize(int index, int32_t& plankLength, int32_t& height) const override {
    Get(dogWalks, index, plankLength, height);
  }

 private:
  enum Kind { kAFrames, kChutes, kCrossovers, kDogWalks };
  // One lazily filled list. Each has its own flag, so asking for chutes leaves the other three
  // unbuilt.
  struct CGathered {
    Kind kind;
    bool built;
    std::vector<CPair> pairs;
  };

  static int SizeCount(const CSpecList& specs, Kind kind);
  static CPair SizeAt(const CSpecList& specs, Kind kind, int index);
  static void Build(CGathered& list);
  static int Count(CGathered& list) {
    Build(list);
    return int(list.pairs.size());
  }
  static void Get(CGathered& list, int index, int32_t& first, int32_t& second) {
    Build(list);
    // The temporary list borrows the vector's storage for this call only. That works because Build
    // has finished and adds nothing on later calls.
    PairAt({list.pairs.data(), int(list.pairs.size())}, index, first, second);
  }

  // Mutable because the const getters fill these on first use. The kind stored in each must match
  // the getters that use it, as it selects what Build collects.
  mutable CGathered aFrames{kAFrames, false, {}};
  mutable CGathered chutes{kChutes, false, {}};
  mutable CGathered crossovers{kCrossovers, false, {}};
  mutable CGathered dogWalks{kDogWalks, false, {}};
};

int CCombinedSpecList::SizeCount(const CSpecList& specs, Kind kind) {
  switch (kind) {
    case kAFrames: return specs.GetAFrameSizeCount();
    case kChutes: return specs.GetChuteLengthCount();
    case kCrossovers: return specs.GetCrossoverSizeCount();
    case kDogWalks: return specs.GetDogWalkSizeCount();
  }
  // Reached only for a value outside the enumeration; it gives Build nothing to loop over.
  return 0;
}

CPair CCombinedSpecList::SizeAt(const CSpecList& specs, Kind kind, int index) {
  // GetChuteLength sets only the first value, so this zero becomes the second one. Chutes
  // therefore compare equal by length alone in Build.
  CPair size = {0, 0};
  switch (kind) {
    case kAFrames: specs.GetAFrameSize(index, size.first, size.second); break;
    case kChutes: specs.GetChuteLength(index, size.first); break;
    case kCrossovers: specs.GetCrossoverSize(index, size.first, size.second); break;
    case kDogWalks: specs.GetDogWalkSize(index, size.first, size.second); break;
  }
  return size;
}

void CCombinedSpecList::Build(CGathered& list) {
  if (list.built) return;
  list.built = true;
  // Starts at 1 to pass over the combined rule set in slot 0, whose own size getters lead back to
  // the list being filled.
  for (int org = 1; org < kSpecListCount; ++org) {
    const CSpecList& specs = GetSpecList(org);
    for (int i = 0, count = SizeCount(specs, list.kind); i < count; ++i) {
      const CPair size = SizeAt(specs, list.kind, i);
      bool known = false;
      // Both values must match for a size to count as known. For A-frames, 1080/660 enters from
      // index 1, then index 2 adds 1080/700 but its 1080/660 is skipped; after all eight, seven
      // sizes remain. The chutes come out as 1440, 1740, 1260, 1560 and 1620.
      for (const CPair& p : list.pairs) known = known || (p.first == size.first && p.second == size.second);
      if (!known) list.pairs.push_back(size);
    }
  }
}
}  // namespace

// Keeps a reference rather than a copy, so the table must live as long as the rule set.
CSpecList::CSpecList(const CSpecValues& values_) : values(values_) {}

int CSpecList::GetId() const { return values.id; }

std::wstring CSpecList::GetName() const {
  return values.name ? std::wstring(values.name) : GetUiText(values.nameTextId);
}

int CSpecList::GetAFrameSizeCount() const { return values.aFrameSizes.count; }

void CSpecList::GetAFrameSize(int index, int32_t& rampLength, int32_t& apexHeight) const {
  PairAt(values.aFrameSizes, index, rampLength, apexHeight);
}

int CSpecList::GetChuteLengthCount() const { return values.chuteLengths.count; }

void CSpecList::GetChuteLength(int index, int32_t& length) const {
  int32_t unused;
  PairAt(values.chuteLengths, index, length, unused);
}

int CSpecList::GetCrossoverSizeCount() const { return values.crossoverSizes.count; }

void CSpecList::GetCrossoverSize(int index, int32_t& plankLength, int32_t& height) const {
  PairAt(values.crossoverSizes, index, plankLength, height);
}

int32_t CSpecList::GetCrossoverPlatformWidth() const { return values.crossoverPlatformWidth; }

int CSpecList::GetDogWalkSizeCount() const { return values.dogWalkSizes.count; }

void CSpecList::GetDogWalkSize(int index, int32_t& plankLength, int32_t& height) const {
  PairAt(values.dogWalkSizes, index, plankLength, height);
}

int32_t CSpecList::GetDefaultJumpHeight() const { return values.jumpHeight; }

int32_t CSpecList::GetDefaultJumpWidth(int barCount) const {
  // A count of 0 or 1 takes the single-bar width. Index 1, for example, gives 540 for one bar and
  // 600 for two or three.
  return barCount >= 2 ? values.multiBarJumpWidth : values.jumpWidth;
}

int CSpecList::GetDefaultObsNumStyle() const { return values.obsNumStyle; }

bool CSpecList::IsObsNumStyleAllowed(int styleId) const {
  return styleId == 0 ? values.allowsUkcNumberStyle : styleId == 1 || styleId == 2;
}

int32_t CSpecList::GetDefaultTunnelLength() const { return values.tunnelLength; }

int CSpecList::GetDefaultWeavePoleCount() const { return values.weavePoleCount; }

int32_t CSpecList::GetDefaultWeaveSpacing() const { return values.weaveSpacing; }

bool CSpecList::UsesBaselineByDefault() const { return values.baseline; }

// No organisation renames a kind: every name is the user-interface text.
void CSpecList::FillNameOverrides() const {}

void CSpecList::FillTypeRules() const {
  // Inserting into sets makes a repeated call harmless.
  for (int i = 0; i < values.excludedTypes.count; ++i) Exclude(values.excludedTypes.ids[i]);
  for (int i = 0; i < values.includedTypes.count; ++i) Include(values.includedTypes.ids[i]);
}

bool CSpecList::IsTypeAllowed(int32_t typeId) const {
  // Two empty sets stand for "not filled yet". A rule set with neither list, such as the combined
  // one, repeats the fill on each call and adds nothing.
  if (excludedTypes.empty() && includedTypes.empty()) FillTypeRules();
  const CShapeType* type = FindShapeTypeById(typeId);
  if (!type) return false;
  // Only one set matters for a given kind: listing a non-standard kind as excluded, or a standard
  // one as included, changes nothing.
  return type->IsStandard() ? excludedTypes.count(typeId) == 0 : includedTypes.count(typeId) != 0;
}

std::wstring CSpecList::GetTypeName(CLS::Id textId) const {
  // A flag is needed because an empty map is a normal result of filling, so emptiness could not
  // show that the work was done.
  if (!nameOverridesFilled) {
    nameOverridesFilled = true;
    FillNameOverrides();
  }
  const auto it = nameOverrides.find(textId);
  return it != nameOverrides.end() ? it->second : GetUiText(textId);
}

CSpecList& GetSpecList(int index) {
  // Built on the first call, so no other static object can reach a rule set
  // before it is constructed.
  static CCombinedSpecList combined;
  static CAKCSpecList akc;
  static CUSDAASpecList usdaa;
  static CNADACSpecList nadac;
  static CAACSpecList aac;
  static CUKCSpecList ukc;
  static CFCISpecList fci;
  static CKCSpecList kc;
  static CCKCSpecList ckc;
  // A rule set's position must equal the id in its table, and the combined one must stay in slot 0
  // because Build starts at 1. A new rule set needs an entry here and a larger kSpecListCount.
  static CSpecList* const table[kSpecListCount] = {&combined, &akc, &usdaa, &nadac, &aac,
                                                   &ukc, &fci, &kc, &ckc};
  return index >= 0 && index < kSpecListCount ? *table[index] : combined;
}

// The results are GetSpecList indexes, so they must change together with the table there: 4 is
// AAC, 7 the Kennel Club, 1 AKC, and any other country gets 6, FCI.
int GetDefaultSpecListIndex() {
  switch (GetRegionalSettings().country) {
    case CRegionalSettings::kCanada: return 4;
    case CRegionalSettings::kBritain: return 7;
    case CRegionalSettings::kUsa: return 1;
    default: return 6;
  }
}

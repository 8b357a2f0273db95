#include "model/spec_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/shape_type.h"

namespace {
// The two members double as the two output arguments of the size getters, and a pair brings the
// equality that the comparisons need.
typedef std::pair<int32_t, int32_t> CSize;

// One row per organisation, by id.
struct COrganisationRow {
  int id;
  std::wstring name;
  std::vector<CSize> aFrames;
  // Lone lengths: the size test widens them to pairs with a zero second member so that ExpectSizes
  // can check them too.
  std::vector<int32_t> chutes;
  std::vector<CSize> crossovers;
  int32_t platformWidth;
  std::vector<CSize> dogWalks;
  int32_t jumpHeight;
  int32_t jumpWidthOneBar;
  int32_t jumpWidthMoreBars;
  // Must itself be an allowed style, which DefaultsFollowEachOrganisation checks. Style 0 can
  // therefore be the default only where ukcStyleAllowed is true, as in row 5.
  int numberStyle;
  bool ukcStyleAllowed;
  int32_t tunnelLength;
  int weavePoles;
  int32_t weaveSpacing;
  bool baseline;
  std::set<int32_t> excluded;
  std::set<int32_t> included;
};

const std::vector<CSize> kCrossover = {{1440, 480}};
const std::vector<CSize> kDogWalk = {{1440, 480}};
// The order counts, since sizes are compared index by index.
const std::vector<CSize> kBothDogWalks = {{1440, 480}, {960, 360}};

const std::vector<COrganisationRow>& Organisations() {
  static const std::vector<COrganisationRow> rows = {
      {0, L"All Organizations",
       {{1080, 660}, {1080, 700}, {1080, 600}, {1080, 750}, {960, 590}, {800, 500}, {1000, 710}},
       {1440, 1740, 1260, 1560, 1620}, kCrossover, 360, kBothDogWalks,
       240, 540, 540, 1, false, 1800, 12, 220, false, {}, {}},
      {1, L"AKC", {{1080, 660}}, {1440}, kCrossover, 360, kDogWalk,
       240, 540, 600, 1, false, 1800, 12, 220, true, {20, 40, 70, 220, 360, 380, 390}, {}},
      {2, L"USDAA", {{1080, 700}, {1080, 660}}, {1740}, kCrossover, 360, kDogWalk,
       260, 540, 600, 1, false, 1800, 12, 210, false, {70, 220, 360, 390}, {}},
      {3, L"NADAC", {{1080, 600}}, {1260}, kCrossover, 360, kDogWalk,
       240, 540, 540, 1, false, 1800, 12, 220, false,
       {300, 200, 150, 330, 210, 380, 180, 70, 220, 390, 30, 360, 40}, {}},
      {4, L"AAC", {{1080, 750}}, {1260}, kCrossover, 360, kDogWalk,
       260, 540, 540, 1, false, 1800, 12, 220, false, {20, 220, 360}, {}},
      {5, L"UKC", {{960, 590}, {800, 500}}, {1560}, kCrossover, 360, {{960, 360}},
       200, 540, 540, 0, true, 1920, 9, 240, false, {150, 20, 70, 390, 30},
       {240, 170, 230, 120, 60, 280, 290}},
      {6, L"FCI", {{1000, 710}}, {1560}, kCrossover, 360, kDogWalk,
       240, 540, 540, 1, false, 1417, 12, 220, false, {150, 70}, {}},
      {7, L"Kennel Club (UK)", {{1080, 750}}, {1560}, kCrossover, 320, kDogWalk,
       300, 540, 540, 1, false, 1800, 12, 220, false, {150, 330}, {}},
      {8, L"CKC", {{960, 590}, {1080, 660}}, {1620}, kCrossover, 360, kBothDogWalks,
       240, 540, 540, 1, false, 1800, 12, 220, false, {20, 70, 180, 220, 360, 380}, {}},
  };
  return rows;
}

// A size getter's output for one index, starting from values it must replace.
template <typename Getter>
CSize SizeAt(Getter get, int index) {
  // A getter that leaves its arguments alone would return these values and fail, even where zeros
  // are expected.
  CSize size = {-7, -7};
  get(index, size.first, size.second);
  return size;
}

// Every index from one below the list to one beyond it: the ends give zeros.
template <typename Getter>
void ExpectSizes(int count, Getter get, const std::vector<CSize>& expected) {
  // Guards the indexing below: with a larger count, expected[i] would read past its end. A failure
  // leaves this helper only, and the calling test goes on.
  ASSERT_EQ(count, int(expected.size()));
  for (int i = 0; i < count; ++i) EXPECT_EQ(SizeAt(get, i), expected[size_t(i)]) << i;
  // With one A-frame, as for AKC, this tries -1, 1 and 1001. Index count is the nearest wrong one
  // above the list.
  for (int outside : {-1, count, count + 1000}) EXPECT_EQ(SizeAt(get, outside), CSize(0, 0)) << outside;
}

// The non-standard kinds of the registry's table: only these are offered
// by an organisation's inclusion rather than by default.
const std::set<int32_t> kNonStandard = {60, 120, 170, 230, 240, 280, 290};

class CRuleTestType : public CShapeType {
 public:
  explicit CRuleTestType(int32_t id) : CShapeType(id, 2541, 2541) {}
  // These kinds can be asked about but not placed, which is enough for the rules.
  CShape* CreateShape() override { return nullptr; }
  bool IsStandard() const override { return kNonStandard.count(typeId) == 0; }
};

// A stand-in descriptor for each of the 39 kinds, with the registry's
// standard flag. Built-in kinds registered first keep their ids, and they
// carry the same flag, so the answers do not change as the classes arrive.
void RegisterEveryKind() {
  // The vector owns the descriptors until the program ends, so they outlive the test that made
  // them. A second call finds it filled and adds nothing.
  static std::vector<std::unique_ptr<CRuleTestType>> types;
  if (!types.empty()) return;
  for (int32_t id = 10; id <= 390; id += 10) types.emplace_back(new CRuleTestType(id));
}
}  // namespace

TEST(SpecList, IdsAndNames) {
  for (const COrganisationRow& row : Organisations()) {
    EXPECT_EQ(GetSpecList(row.id).GetId(), row.id);
    EXPECT_EQ(GetSpecList(row.id).GetName(), row.name);
  }
}

TEST(SpecList, AnUnknownIndexGivesTheCombinedList) {
  // Compares addresses: an unknown index must give the combined list itself, not an equal copy.
  for (int index : {9, -1, 1000, -1000}) EXPECT_EQ(&GetSpecList(index), &GetSpecList(kCombinedSpecList)) << index;
}

TEST(SpecList, SizesFollowEachOrganisation) {
  for (const COrganisationRow& row : Organisations()) {
    SCOPED_TRACE(row.name);
    const CSpecList& specs = GetSpecList(row.id);
    ExpectSizes(specs.GetAFrameSizeCount(),
                [&](int i, int32_t& a, int32_t& b) { specs.GetAFrameSize(i, a, b); }, row.aFrames);
    std::vector<CSize> chutes;
    for (int32_t length : row.chutes) chutes.emplace_back(length, 0);
    ExpectSizes(specs.GetChuteLengthCount(),
                [&](int i, int32_t& a, int32_t& b) {
                  // GetChuteLength writes only the length. Without this line the second member
                  // would keep the -7 from SizeAt, and no chute could match its expected pair.
                  b = 0;
                  specs.GetChuteLength(i, a);
                },
                chutes);
    ExpectSizes(specs.GetCrossoverSizeCount(),
                [&](int i, int32_t& a, int32_t& b) { specs.GetCrossoverSize(i, a, b); }, row.crossovers);
    EXPECT_EQ(specs.GetCrossoverPlatformWidth(), row.platformWidth);
    ExpectSizes(specs.GetDogWalkSizeCount(),
                [&](int i, int32_t& a, int32_t& b) { specs.GetDogWalkSize(i, a, b); }, row.dogWalks);
  }
}

TEST(SpecList, DefaultsFollowEachOrganisation) {
  for (const COrganisationRow& row : Organisations()) {
    SCOPED_TRACE(row.name);
    const CSpecList& specs = GetSpecList(row.id);
    EXPECT_EQ(specs.GetDefaultJumpHeight(), row.jumpHeight);
    EXPECT_EQ(specs.GetDefaultJumpWidth(1), row.jumpWidthOneBar);
    EXPECT_EQ(specs.GetDefaultJumpWidth(2), row.jumpWidthMoreBars);
    // One bar has its own width and two or more share another: AKC expects 540 for one bar and 600
    // for two or three.
    EXPECT_EQ(specs.GetDefaultJumpWidth(3), row.jumpWidthMoreBars);
    EXPECT_EQ(specs.GetDefaultObsNumStyle(), row.numberStyle);
    EXPECT_EQ(specs.IsObsNumStyleAllowed(0), row.ukcStyleAllowed);
    EXPECT_TRUE(specs.IsObsNumStyleAllowed(1));
    EXPECT_TRUE(specs.IsObsNumStyleAllowed(2));
    EXPECT_FALSE(specs.IsObsNumStyleAllowed(3));
    // Styles run from 0 to 2, so 3 and -1 are the nearest values outside. Only 0 depends on the
    // organisation.
    EXPECT_FALSE(specs.IsObsNumStyleAllowed(-1));
    EXPECT_TRUE(specs.IsObsNumStyleAllowed(specs.GetDefaultObsNumStyle()));
    EXPECT_EQ(specs.GetDefaultTunnelLength(), row.tunnelLength);
    EXPECT_EQ(specs.GetDefaultWeavePoleCount(), row.weavePoles);
    EXPECT_EQ(specs.GetDefaultWeaveSpacing(), row.weaveSpacing);
    EXPECT_EQ(specs.UsesBaselineByDefault(), row.baseline);
  }
}

TEST(SpecList, TypeRulesFollowEachOrganisation) {
  for (const COrganisationRow& row : Organisations()) {
    SCOPED_TRACE(row.name);
    const CSpecList& specs = GetSpecList(row.id);
    specs.IsTypeAllowed(10);  // the rules are filled on the first check
    EXPECT_EQ(specs.GetExcludedTypes(), row.excluded);
    EXPECT_EQ(specs.GetIncludedTypes(), row.included);
    // Excluded kinds are standard ones and included kinds non-standard ones.
    for (int32_t id : row.excluded) EXPECT_EQ(kNonStandard.count(id), 0u) << id;
    for (int32_t id : row.included) EXPECT_EQ(kNonStandard.count(id), 1u) << id;
  }
}

TEST(SpecList, AKindIsAllowedByItsStandardFlagAndTheRules) {
  // Has to come first: an id without a registered kind counts as unknown and is refused whatever
  // the rules say.
  RegisterEveryKind();
  for (const COrganisationRow& row : Organisations()) {
    SCOPED_TRACE(row.name);
    const CSpecList& specs = GetSpecList(row.id);
    for (int32_t id = 10; id <= 390; id += 10) {
      // Kind 240 is non-standard, so it needs an inclusion, which only UKC has. Kind 20 is
      // standard, so it is allowed until a row such as AKC excludes it.
      const bool allowed = kNonStandard.count(id) ? row.included.count(id) != 0 : row.excluded.count(id) == 0;
      EXPECT_EQ(specs.IsTypeAllowed(id), allowed) << id;
    }
    // 0 and 400 lie one step outside the registered ids, and 15 falls between two of them.
    for (int32_t unknown : {0, 15, 400, -10}) EXPECT_FALSE(specs.IsTypeAllowed(unknown)) << unknown;
    // The platform jump is offered under UKC alone, the combined list included.
    EXPECT_EQ(specs.IsTypeAllowed(240), row.id == 5);
  }
}

TEST(SpecList, KindNamesAreTheInterfaceTexts) {
  for (const COrganisationRow& row : Organisations()) {
    // The row only picks the list; the names must be the same under each organisation.
    EXPECT_EQ(GetSpecList(row.id).GetTypeName(2512), L"Tunnel");
    EXPECT_EQ(GetSpecList(row.id).GetTypeName(2541), L"Jump");
  }
}

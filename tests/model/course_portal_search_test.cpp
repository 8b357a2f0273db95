#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/graphics.h"
#include "model/course.h"
#include "model/editable_jump.h"
#include "model/portal.h"
#include "model/portal_grid.h"
#include "model/shape.h"

namespace {

// A passage with its entry 100 before its origin and its exit 100 after,
// both travelling towards +y; without openings, a stand-in for an obstacle
// number; or a fork: two openings at the origin, a wide entry and a
// point-like exit travelling across it, so that from beside the entry's end
// the exit is far but scores higher; or the fork the other way round, its
// point-like entry first and its wide exit at the same place.
enum class CGateKind { kPassage, kClosed, kFork, kExitFork };

class CGateShape final : public CShape {
 public:
  explicit CGateShape(CGateKind kind) {
    entry.y = -100;
    exit.y = 100;
    if (kind == CGateKind::kClosed) {
      EnablePortal(&entry, false);
      EnablePortal(&exit, false);
    } else if (kind == CGateKind::kFork) {
      entry.y = exit.y = 0;
      entry.halfWidth = 600;
      exit.dx = -10000;
      exit.dy = 0;
    } else if (kind == CGateKind::kExitFork) {
      entry.y = exit.y = 0;
      exit.halfWidth = 600;
      entry.dx = -10000;
      entry.dy = 0;
    }
  }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginPath(true, true);
    graphics.AddRectangle(CRect(-150, -150, 150, 150));
    graphics.EndPath();
  }

  CInPortal entry{this, 0, 10000};
  COutPortal exit{this, 0, 10000};
};

// j a single jump, s a spread jump (front opening only), g a gate, f a
// fork, e the other fork, n a shape without openings.
struct CShapeSpec {
  char kind;
  int32_t x;
  int32_t y;
  int32_t angle;
  bool selected;
};

struct CQuery {
  int32_t x;
  int32_t y;
  int32_t kindMask;
  int32_t mode;
  int32_t maxDistance;
  int32_t dx;
  int32_t dy;
};

struct CFound {
  int32_t shape;  // index into the shapes, -1 for none
  const char* portal;  // front, back, entry or exit
};

class PortalSearch : public testing::Test {
 protected:
  void SetUp() override {
    course.CourseWidth = 10000;
    course.CourseHeight = 8000;
    course.ShowBorders = false;
    course.ShowUKCFooter = false;
  }

  CShape* Add(const CShapeSpec& spec) {
    CPlacement placement(spec.x, spec.y, CAngle());
    placement.angle.Set(spec.angle);
    CShape* shape = nullptr;
    if (spec.kind == 'j' || spec.kind == 's') {
      CShapeType* type = FindShapeTypeById(spec.kind == 'j' ? 260 : 20);
      shape = type->NewShape(&course, placement, nullptr);
    } else {
      const CGateKind kind = spec.kind == 'g'   ? CGateKind::kPassage
                             : spec.kind == 'f' ? CGateKind::kFork
                             : spec.kind == 'e' ? CGateKind::kExitFork
                                                : CGateKind::kClosed;
      shape = new CGateShape(kind);
      shape->Setup(&course, nullptr, placement, kOrdinary);
    }
    shape->selected = spec.selected;
    shape->UpdateBounds();
    course.InsertShape(shape);
    added.push_back(shape);
    return shape;
  }

  CPortal* Expected(const CFound& found) const {
    if (found.shape < 0) return nullptr;
    CShape* shape = added[static_cast<size_t>(found.shape)];
    const std::string name = found.portal;
    if (auto* jump = dynamic_cast<CEditableJump*>(shape))
      return name == "front" ? &jump->frontPortal : &jump->backPortal;
    auto* gate = static_cast<CGateShape*>(shape);
    return name == "entry" ? static_cast<CPortal*>(&gate->entry) : &gate->exit;
  }

  // Whether the search through the grid gives the whole course's answer;
  // found counts the queries that find an opening.
  testing::AssertionResult SameThroughGrid(const CQuery& q, const CPortalGrid& grid,
                                           int32_t& found) {
    CPortal* plain =
        course.FindNearestPortal(q.x, q.y, q.kindMask, q.mode, q.maxDistance, q.dx, q.dy);
    CPortal* narrowed =
        course.FindNearestPortal(q.x, q.y, q.kindMask, q.mode, q.maxDistance, q.dx, q.dy, &grid);
    if (plain != nullptr) ++found;
    if (narrowed == plain) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at " << q.x << ", " << q.y << " mask " << q.kindMask
                                       << " mode " << q.mode << " within " << q.maxDistance;
  }

  CCourse course{L"Test", L""};
  std::vector<CShape*> added;
};

struct CSearchCase {
  const char* what;
  std::vector<CShapeSpec> shapes;
  CQuery query;
  CFound found;
};

}  // namespace

TEST_F(PortalSearch, FindsTheOpeningTheCasesName) {
  // Two upright jumps 1000 apart; the point halfway between them.
  const CShapeSpec a{'j', 1000, 1000, 0, false};
  const CShapeSpec b{'j', 1000, 2000, 0, false};
  const CShapeSpec selectedA{'j', 1000, 1000, 0, true};
  const CShapeSpec selectedB{'j', 1000, 2000, 0, true};
  const CShapeSpec gate{'g', 3000, 3000, 0, false};
  const CSearchCase cases[] = {
      {"an empty course", {}, {1000, 1000, 31, 1, -1, 0, 0}, {-1, ""}},
      {"no openings", {{'n', 1000, 1000, 0, false}}, {1000, 1000, 31, 1, -1, 0, 0}, {-1, ""}},
      // Between two jumps: beyond the hysteresis the nearer opening wins.
      {"15 nearer the first", {a, {'j', 1000, 2015, 0, false}}, {1000, 1500, 31, 1, -1, 0, 0}, {0, "front"}},
      {"15 nearer the second", {a, {'j', 1000, 2015, 0, false}}, {1000, 1515, 31, 1, -1, 0, 0}, {1, "back"}},
      {"15 nearer, off centre", {a, {'j', 1200, 1985, 0, false}}, {1000, 1500, 31, 1, -1, 0, 0}, {1, "back"}},
      // Within it the nearer opening centre wins.
      {"4 nearer, centre farther", {a, {'j', 1200, 1996, 0, false}}, {1000, 1500, 31, 1, -1, 0, 0}, {0, "front"}},
      {"8 farther, centre nearer", {{'j', 1200, 1000, 0, false}, {'j', 1000, 2008, 0, false}}, {1000, 1500, 31, 1, -1, 0, 0}, {1, "back"}},
      {"equal, none selected", {a, b}, {1000, 1500, 31, 1, -1, 0, 0}, {0, "front"}},
      {"equal, the later selected", {a, selectedB}, {1000, 1500, 31, 1, -1, 0, 0}, {1, "back"}},
      {"equal, the first selected", {selectedA, b}, {1000, 1500, 31, 1, -1, 0, 0}, {0, "front"}},
      {"equal, both selected", {selectedA, selectedB}, {1000, 1500, 31, 1, -1, 0, 0}, {0, "front"}},
      // The two sides of one jump share a place; the mode tells them apart.
      {"mode 1 from below", {a}, {1000, 1200, 31, 1, -1, 0, 0}, {0, "front"}},
      {"mode 1 from above", {a}, {1000, 800, 31, 1, -1, 0, 0}, {0, "back"}},
      {"mode 0 from below", {a}, {1000, 1200, 31, 0, -1, 0, 0}, {0, "back"}},
      {"mode 2 downwards", {a}, {1000, 1200, 31, 2, -1, 0, 500}, {0, "back"}},
      {"mode 2 upwards", {a}, {1000, 1200, 31, 2, -1, 0, -500}, {0, "front"}},
      {"mode 7 downwards", {a}, {1000, 800, 31, 7, -1, 0, 500}, {0, "back"}},
      {"equal scores keep the first", {a}, {1000, 1200, 31, 2, -1, 500, 0}, {0, "front"}},
      {"mode 1 at the opening", {a}, {1000, 1000, 31, 1, -1, 0, 0}, {0, "front"}},
      {"mode 1, turned jump", {{'j', 1000, 1000, 90, false}}, {1200, 1000, 31, 1, -1, 0, 0}, {0, "back"}},
      {"a spread jump has no back", {{'s', 1000, 1000, 0, false}}, {1000, 800, 31, 1, -1, 0, 0}, {0, "front"}},
      // Kinds: the point stands on the exit, the entry is 200 away.
      {"any kind", {gate}, {3000, 3100, 31, 1, -1, 0, 0}, {0, "exit"}},
      {"entry or jump", {gate}, {3000, 3100, 5, 1, -1, 0, 0}, {0, "entry"}},
      {"exit only", {gate}, {3000, 3100, 2, 1, -1, 0, 0}, {0, "exit"}},
      {"jump only, none there", {gate}, {3000, 3100, 4, 1, -1, 0, 0}, {-1, ""}},
      // At one place the score decides, however far the other opening is.
      {"one place, the far one scores higher", {{'f', 3000, 3000, 0, false}}, {3600, 3000, 3, 1, 1200, 0, 0}, {0, "exit"}},
      {"entry or jump beside a jump", {gate, {'j', 3000, 3500, 0, false}}, {3000, 3150, 5, 1, -1, 0, 0}, {0, "entry"}},
      // Limits: the opening of a jump at (1000, 1000) spans x 790 to 1210.
      {"at the limit", {a}, {1000, 1180, 31, 1, 180, 0, 0}, {0, "front"}},
      {"one beyond the limit", {a}, {1000, 1181, 31, 1, 180, 0, 0}, {-1, ""}},
      {"beyond the opening's end", {a}, {1300, 1000, 31, 1, 89, 0, 0}, {-1, ""}},
      {"limit 0 on the opening", {a}, {1210, 1000, 31, 1, 0, 0, 0}, {0, "front"}},
      {"limit 0 beside it", {a}, {1211, 1000, 31, 1, 0, 0, 0}, {-1, ""}},
      {"no limit, far away", {a}, {9000, 7000, 31, 1, -1, 0, 0}, {0, "front"}},
      // Beside the course: a shape wholly left of it is never found, not
      // even after a nearer portal inside has narrowed the search.
      {"outside alone", {{'j', -450, 1000, 90, false}}, {-200, 1000, 31, 1, -1, 0, 0}, {-1, ""}},
      {"outside, after one inside", {{'j', 300, 1000, 90, false}, {'j', -450, 1000, 90, false}},
       {-200, 1000, 31, 1, -1, 0, 0}, {0, "front"}},
      {"outside, after one inside, limited", {{'j', 300, 1000, 90, false}, {'j', -450, 1000, 90, false}},
       {-200, 1000, 31, 1, 1000, 0, 0}, {0, "front"}},
  };
  for (const CSearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (CShape* shape : added) {
      course.EraseShape(shape);
      delete shape;
    }
    added.clear();
    for (const CShapeSpec& spec : c.shapes) Add(spec);
    const CQuery& q = c.query;
    EXPECT_EQ(course.FindNearestPortal(q.x, q.y, q.kindMask, q.mode, q.maxDistance, q.dx, q.dy),
              Expected(c.found));
    // Through a grid, which only limited searches use: a limit beyond the
    // whole course gives the unlimited answer.
    const CPortalGrid grid(course);
    const int32_t limit = q.maxDistance >= 0 ? q.maxDistance : 20000;
    EXPECT_EQ(course.FindNearestPortal(q.x, q.y, q.kindMask, q.mode, limit, q.dx, q.dy, &grid),
              Expected(c.found))
        << "through a grid";
  }
}

TEST_F(PortalSearch, ANumberBelongsToTheNearestEntryOrJumpAtAnyDistance) {
  const struct {
    const char* what;
    std::vector<CShapeSpec> shapes;  // the first is the number
    CFound found;
  } cases[] = {
      // Looking from the number, so a jump's side travelling away from it.
      {"nothing to belong to", {{'n', 1000, 1000, 0, false}}, {-1, ""}},
      {"a jump close by", {{'n', 1000, 1000, 0, false}, {'j', 1000, 1500, 0, false}}, {1, "back"}},
      {"a jump far away", {{'n', 1000, 1000, 0, false}, {'j', 6000, 6000, 0, false}}, {1, "back"}},
      {"the nearer of two",
       {{'n', 1000, 1000, 0, false}, {'j', 1000, 3000, 0, false}, {'j', 1000, 2000, 0, false}},
       {2, "back"}},
      // The exit is nearer, but a number belongs to where the dog goes in.
      {"never an exit", {{'n', 1000, 1000, 0, false}, {'g', 1000, 1000, 0, false}}, {1, "entry"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (CShape* shape : added) {
      course.EraseShape(shape);
      delete shape;
    }
    added.clear();
    for (const CShapeSpec& spec : c.shapes) Add(spec);
    EXPECT_EQ(added[0]->FindEntryPortal(), Expected(c.found));
  }
}

TEST(PortalSearchWithoutCourse, AShapeOffAnyCourseBelongsToNothing) {
  CGateShape number(CGateKind::kClosed);
  EXPECT_EQ(number.FindEntryPortal(), nullptr);
}

TEST_F(PortalSearch, TheBordersBelongToTheSearchEvenWhenHidden) {
  course.LeftBorder = 800;
  course.ShowBorders = false;
  const struct {
    int32_t x;  // of a jump turned across the left edge
    bool found;
  } cases[] = {{-450, true}, {-700, true}, {-1200, false}};
  for (const auto& c : cases) {
    for (CShape* shape : added) {
      course.EraseShape(shape);
      delete shape;
    }
    added.clear();
    CShape* jump = Add({'j', c.x, 1000, 90, false});
    CPortal* found = course.FindNearestPortal(c.x + 50, 1000, 31, 1, -1, 0, 0);
    EXPECT_EQ(found != nullptr && found->owner == jump, c.found) << c.x;
  }
}

// The grid only narrows the shapes looked at: every answer must be the one
// the whole course gives. Shapes stand on a coarse lattice, so that ties of
// place, distance and centre come up, some share a spot, some are selected
// and some lie beyond the course's borders, where nothing may be found.
TEST_F(PortalSearch, AGridNeverChangesTheAnswer) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> lattice(-6, 46);
  std::uniform_int_distribution<int32_t> kind(0, 3);
  std::uniform_int_distribution<int32_t> turn(0, 7);
  for (int32_t i = 0; i < 300; ++i) {
    const CShapeSpec spec{"jsgn"[kind(random)], lattice(random) * 250, lattice(random) * 200,
                          turn(random) * 45, i % 7 == 0};
    Add(spec);
    if (i % 25 == 0) Add(spec);
  }
  CPortalGrid grid(course);
  int32_t found = 0;
  for (int32_t y = -1500; y <= 9500; y += 170) {
    for (int32_t x = -1500; x <= 11500; x += 230) {
      for (const CQuery& query : {CQuery{x, y, 31, 1, 1200, 0, 0}, CQuery{x, y, 5, 0, 180, 0, 0},
                                  CQuery{x, y, 31, 2, 0, 300, -400}, CQuery{x, y, 31, 1, 600, 0, 0}}) {
        CPortal* plain = course.FindNearestPortal(query.x, query.y, query.kindMask, query.mode,
                                                  query.maxDistance, query.dx, query.dy);
        CPortal* narrowed = course.FindNearestPortal(query.x, query.y, query.kindMask, query.mode,
                                                     query.maxDistance, query.dx, query.dy, &grid);
        ASSERT_EQ(narrowed, plain) << "at " << x << ", " << y << " within " << query.maxDistance;
        if (plain != nullptr) ++found;
      }
    }
  }
  // The lattice must give the search something to decide.
  EXPECT_GT(found, 1000);

  // A number far from every opening still finds one through the retry.
  CShape* far = Add({'n', 9900, -900, 0, false});
  EXPECT_EQ(far->FindEntryPortal(&grid), far->FindEntryPortal());
  EXPECT_NE(far->FindEntryPortal(&grid), nullptr);
}

// The grid's search passes over openings that cannot be near enough, judged
// from boxes and an allowance for the integer lengths; it must still give
// the whole course's answer at the edges of that allowance. Obstacles of
// every kind at any angle, with points just around their openings, where
// distances fall within a few units of the best and of the limit.
TEST_F(PortalSearch, AGridGivesTheWholeCoursesAnswerBesideEveryKindOfOpening) {
  const int32_t kinds[] = {200, 260, 150, 20, 160, 330, 210, 170, 40, 230, 340, 320, 370, 300, 10, 110};
  std::mt19937 random(23);
  std::uniform_int_distribution<int32_t> across(-400, 10400);
  std::uniform_int_distribution<int32_t> down(-400, 8400);
  std::uniform_int_distribution<int32_t> degrees(-179, 180);
  std::uniform_int_distribution<size_t> kind(0, std::size(kinds) - 1);
  for (int32_t i = 0; i < 400; ++i) {
    CAngle angle;
    angle.Set(degrees(random));
    CShape* shape = FindShapeTypeById(kinds[kind(random)])
                        ->NewShape(&course, CPlacement(across(random), down(random), angle), nullptr);
    shape->selected = i % 6 == 0;
    course.InsertShape(shape);
    shape->UpdateBounds();
  }
  std::vector<CPortal*> portals;
  for (CShape* shape : course.shapes)
    for (CPortal* portal : shape->portals) portals.push_back(portal);
  ASSERT_GT(portals.size(), 400u);
  CPortalGrid grid(course);
  std::uniform_int_distribution<size_t> pick(0, portals.size() - 1);
  std::uniform_int_distribution<int32_t> near(-260, 260);
  std::uniform_int_distribution<int32_t> choice(0, 3);
  const int32_t masks[] = {5, 31, 16, 2};
  const int32_t limits[] = {0, 180, 600, 1200};
  int32_t found = 0;
  for (int32_t i = 0; i < 20000; ++i) {
    const CPoint at = portals[pick(random)]->GetPosition();
    const CQuery query{at.x + near(random), at.y + near(random), masks[choice(random)],
                       choice(random) % 3, limits[choice(random)], near(random), near(random)};
    ASSERT_TRUE(SameThroughGrid(query, grid, found));
  }
  EXPECT_GT(found, 10000);
}

// Openings a few units apart, so that many lie within the tolerance of
// each other: the grid's search that starts from the nearest must still
// give the whole course's answer when earlier openings are close, share a
// place with a nearer one, or hand the best on farther step by step.
TEST_F(PortalSearch, AGridGivesTheWholeCoursesAnswerAmongCloseOpenings) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int32_t> step(-30, 30);
  std::uniform_int_distribution<int32_t> kind(0, 4);
  std::uniform_int_distribution<int32_t> turn(-179, 180);
  for (int32_t cluster = 0; cluster < 12; ++cluster) {
    const int32_t cx = 800 + cluster % 4 * 2400;
    const int32_t cy = 1000 + cluster / 4 * 2600;
    // From a few units apart to about the radius the search starts with.
    const int32_t spread[] = {7, 5, 4, 9, 2, 6};
    const int32_t scale = spread[cluster % 6];
    for (int32_t i = 0; i < 25; ++i)
      Add({"jsgfe"[kind(random)], cx + step(random) * scale, cy + step(random) * (scale + 1),
           cluster % 2 == 0 ? turn(random) : turn(random) / 45 * 45, i % 5 == 0});
  }
  CPortalGrid grid(course);
  std::uniform_int_distribution<int32_t> near(-900, 900);
  std::uniform_int_distribution<int32_t> choice(0, 3);
  const int32_t limits[] = {300, 600, 1200, 2500};
  int32_t found = 0;
  for (int32_t i = 0; i < 20000; ++i) {
    const CShape* around = added[size_t(i) % added.size()];
    const CQuery query{around->placement.x + near(random), around->placement.y + near(random),
                       i % 3 == 0 ? 5 : 31, choice(random) % 3, limits[choice(random)], 300, -400};
    ASSERT_TRUE(SameThroughGrid(query, grid, found));
  }
  EXPECT_GT(found, 10000);
}

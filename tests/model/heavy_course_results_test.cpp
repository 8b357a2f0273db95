// Courses shaped like the slowest inputs the course file fuzzer keeps: long
// wobbly dog paths fitted through many jumps, handler paths of thousands of
// points, and many stored coordinate points crowded among obstacles, read
// and merged as the fuzzer reads them. Everything the reads give (bounds,
// labels, nodes, lengths, saved bytes) was taken from the code before it was
// made faster, and must not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <deque>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/coord_label.h"
#include "model/freehand_path.h"
#include "model/handler_path.h"
#include "tests/model/path_fixture.h"
#include "tests/support/recording_graphics.h"

namespace path_test {
namespace {

// FNV-1a over whatever is fed to it.
class CFingerprint {
 public:
  void Add(int64_t v) {
    for (int32_t i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  }
  void Add(const CPoint& p) {
    Add(p.x);
    Add(p.y);
  }
  void Add(const CRect& r) {
    Add(r.left);
    Add(r.top);
    Add(r.right);
    Add(r.bottom);
  }
  void Add(const std::string& bytes) {
    Add(static_cast<int64_t>(bytes.size()));
    for (char c : bytes) Byte(static_cast<uint8_t>(c));
  }
  uint64_t value = 14695981039346656037ull;

 private:
  void Byte(uint8_t b) { value = (value ^ b) * 1099511628211ull; }
};

// The fingerprints of one course: its shapes' bounds, its labels, its paths'
// nodes and lengths, and its saved bytes.
struct CResults {
  uint64_t bounds;
  uint64_t labels;
  uint64_t paths;
  uint64_t bytes;
};

CResults ResultsOf(CCourse& course) {
  CFingerprint bounds, labels, paths, bytes;
  for (CShape* shape : course.shapes) {
    bounds.Add(shape->type != nullptr ? shape->type->typeId : -1);
    bounds.Add(shape->bounds);
    if (dynamic_cast<CPath*>(shape) != nullptr) {
      // What is drawn, with the curves as they are handed on.
      CRecordingGraphics drawn;
      drawn.drawsCurves = true;
      drawn.ignoresDashing = true;
      shape->PrepareGraphics(drawn);
      shape->Draw(drawn);
      for (const std::string& call : drawn.calls) paths.Add(call);
    }
    if (auto* dog = dynamic_cast<CDogPath*>(shape)) {
      for (const CDogPathNode& node : dog->GetNodes()) paths.Add(node.GetAbsolute(dog->placement));
    } else if (auto* human = dynamic_cast<CHumanPath*>(shape)) {
      paths.Add(static_cast<int64_t>(human->points.size()));
      paths.Add(human->cachedLength);
      paths.Add(human->labelPosition);
    }
  }
  if (course.coordLabels != nullptr)
    for (const CCoordLabel* label : *course.coordLabels) {
      labels.Add(label->target);
      labels.Add(label->position);
    }
  bytes.Add(course.Serialize(false));
  return CResults{bounds.value, labels.value, paths.value, bytes.value};
}

class HeavyCourseTest : public PathTest {
 protected:
  // A ring of jumps and a dog path that wobbles from one to the next through
  // many free nodes, fitted through all of them; with several laps the path
  // goes round the ring again and again, as one fitted run of many openings.
  void AddDogPathThroughJumps(std::mt19937& random, int32_t jumpCount, int32_t freeNodes,
                              int32_t laps, int32_t arrows) {
    std::uniform_int_distribution<int32_t> wobble(-150, 150);
    std::vector<CNodeSpec> specs{{CPoint(1000, 1000), nullptr}};
    std::vector<CEditableJump*> jumps;
    CPoint last(1000, 1000);
    for (int32_t lap = 0; lap < laps; ++lap)
      for (int32_t j = 0; j < jumpCount; ++j) {
        const CPoint at(2000 + j % 5 * 1800, 1500 + j / 5 * 1600);
        if (lap == 0) jumps.push_back(AddJump(at.x, at.y, j * 37 % 180));
        CEditableJump* jump = jumps[static_cast<size_t>(j)];
        for (int32_t i = 1; i <= freeNodes; ++i)
          specs.push_back({CPoint(last.x + (at.x - last.x) * i / (freeNodes + 1) + wobble(random),
                                  last.y + (at.y - last.y) * i / (freeNodes + 1) + wobble(random)),
                           nullptr});
        specs.push_back({at, (j + lap) % 2 == 0 ? &jump->frontPortal : &jump->backPortal});
        last = at;
      }
    specs.push_back({CPoint(last.x + 900, last.y + 700), nullptr});
    CDogPath* path = AddDogPath(specs);
    path->arrowFrequency = arrows;
    path->FlagAllAttached();
    path->UpdateBounds();
  }
  // A handler path of many short wobbly steps.
  void AddHandlerPath(std::mt19937& random, int32_t count) {
    // Kept on the course, which a read would otherwise trim it to.
    std::uniform_int_distribution<int32_t> step(-90, 130);
    std::deque<CPoint> points;
    CPoint p(0, 0);
    for (int32_t i = 0; i < count; ++i) {
      points.push_back(p);
      p = CPoint(std::clamp(p.x + step(random), 0, 10000), std::clamp(p.y + step(random), 0, 6000));
    }
    CShape* shape = FindShapeTypeById(CHumanPath::kTypeId)
                        ->NewShape(&course, CPlacement(800, 900, CAngle()), nullptr);
    auto* path = static_cast<CHumanPath*>(shape);
    path->stroke.clear();
    path->points = std::move(points);
    course.InsertShape(path);
    path->UpdateBounds();
  }
  // Stored points crowded about one place among the obstacles.
  void AddCoordPoints(std::mt19937& random, int32_t count, int32_t spread) {
    std::uniform_int_distribution<int32_t> near(-spread, spread);
    course.ShowObsCoords = true;
    for (int32_t i = 0; i < count; ++i)
      course.coordPoints.emplace_back(5000 + near(random), 4000 + near(random));
    course.UpdateCoordLabels();
  }
};

// A long path read among crowded jumps links each node to the opening the
// plain search over every shape names, from wherever the node lies.
TEST_F(HeavyCourseTest, ReadLinksNameTheOpeningsOfThePlainSearch) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> place(2000, 4000), turn(0, 359), pick(0, 39),
      side(0, 1), off(-60, 60);
  std::vector<CEditableJump*> jumps;
  for (int32_t i = 0; i < 40; ++i) jumps.push_back(AddJump(place(random), place(random), turn(random)));
  std::vector<CNodeSpec> specs;
  for (int32_t i = 0; i < 300; ++i) {
    CEditableJump* jump = jumps[static_cast<size_t>(pick(random))];
    specs.push_back({CPoint(jump->placement.x + off(random), jump->placement.y + off(random)),
                     side(random) == 0 ? &jump->frontPortal : &jump->backPortal});
  }
  CDogPath* path = AddDogPath(specs);
  const std::string data = Write(*path);
  CInSerial in(data);
  std::unique_ptr<CShape> read(path->type->LoadShape(&course, path->placement, in, false));
  auto* copy = static_cast<CDogPath*>(read.get());

  std::vector<const CPortal*> want;
  size_t k = 0;
  for (const CDogPathNode& node : copy->GetNodes()) {
    CPortal* stored = specs[k++].portal;
    const auto& portals = stored->owner->portals;
    const int32_t n = static_cast<int32_t>(std::distance(portals.begin(), portals.find(stored)));
    ASSERT_EQ(node.savedPortalIndex, n);
    const CPoint p = node.GetAbsolute(copy->placement);
    CPortal* nearest = course.FindNearestPortal(p.x, p.y, kAnyPortal, 1, 180, 0, 0);
    ASSERT_NE(nearest, nullptr);
    ASSERT_LT(static_cast<size_t>(n), nearest->owner->portals.size());
    want.push_back(*std::next(nearest->owner->portals.begin(), n));
  }
  copy->OnShapesAdded();
  EXPECT_EQ(Portals(*copy), want);
}

// Paths made with the paths shown and hidden, one after another on one
// course: hidden, a first measure draws nothing and the refit waits for the
// handles. The refit nodes, their count and the bounds are those of before.
TEST_F(HeavyCourseTest, PathsMeasuredShownAndHiddenAsBefore) {
  const struct {
    bool showPaths;
    int32_t freeNodes;
    uint64_t want;
  } cases[] = {{true, 0, 15699559728082888185ull},
               {true, 6, 15699559728082888185ull},
               {false, 0, 15699559728082888185ull},
               {false, 6, 1492255875388798821ull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.showPaths << ", free nodes " << c.freeNodes);
    course.ShowPaths = c.showPaths;
    std::mt19937 random(5);
    AddDogPathThroughJumps(random, 6, c.freeNodes, 3, 1);
    const CShape* path = *std::prev(course.shapes.end());
    const auto& nodes = static_cast<const CDogPath*>(path)->GetNodes();
    CFingerprint got;
    got.Add(path->bounds);
    got.Add(static_cast<int64_t>(nodes.size()));
    for (const CDogPathNode& node : nodes) got.Add(node.GetAbsolute(path->placement));
    EXPECT_EQ(got.value, c.want);
  }
}

struct CHeavyCase {
  const char* what;
  int32_t jumps, freeNodes, laps, arrows, handlerPoints, coordPoints, spread;
  CResults built, read, merged;
};

void PrintTo(const CHeavyCase& c, std::ostream* os) { *os << c.what; }

class HeavyCourse : public HeavyCourseTest, public testing::WithParamInterface<CHeavyCase> {};

TEST_P(HeavyCourse, ReadAndMergedAsBefore) {
  const CHeavyCase& c = GetParam();
  course.CourseWidth = 12000;
  course.CourseHeight = 8000;
  std::mt19937 random(7);
  if (c.jumps > 0) AddDogPathThroughJumps(random, c.jumps, c.freeNodes, c.laps, c.arrows);
  if (c.handlerPoints > 0) AddHandlerPath(random, c.handlerPoints);
  if (c.coordPoints > 0) AddCoordPoints(random, c.coordPoints, c.spread);
  const CResults built = ResultsOf(course);

  // As the fuzzer reads an input: into a fresh course, then merged into it.
  const std::string bytes = course.Serialize(false);
  CCourse copy(L"Copy", L"");
  ASSERT_TRUE(copy.Deserialize(bytes, false));
  const CResults read = ResultsOf(copy);
  ASSERT_TRUE(copy.Deserialize(bytes, true));
  const CResults merged = ResultsOf(copy);

  const struct {
    const char* name;
    const CResults& got;
    const CResults& want;
  } stages[] = {{"built", built, c.built}, {"read", read, c.read}, {"merged", merged, c.merged}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    EXPECT_EQ(stage.got.bounds, stage.want.bounds);
    EXPECT_EQ(stage.got.labels, stage.want.labels);
    EXPECT_EQ(stage.got.paths, stage.want.paths);
    EXPECT_EQ(stage.got.bytes, stage.want.bytes);
  }
}

const CHeavyCase kHeavyCases[] = {
    {"LongDogPath", 15, 20, 1, 0, 0, 0, 0,
     {15045002601729844756ull, 14695981039346656037ull, 7826667313500702519ull, 8167377546967568613ull},
     {15045002601729844756ull, 14695981039346656037ull, 7826667313500702519ull, 8167377546967568613ull},
     {9415969098305973629ull, 14695981039346656037ull, 1716070439768924365ull, 4940472964522061874ull}},
    {"LongHandlerPath", 0, 0, 1, 0, 3000, 0, 0,
     {1857356686240742598ull, 14695981039346656037ull, 18287084037700889901ull, 5139828106454720889ull},
     {1857356686240742598ull, 14695981039346656037ull, 18287084037700889901ull, 5139828106454720889ull},
     {18115123399618805933ull, 14695981039346656037ull, 14732690896918037941ull, 11185946189869311271ull}},
    {"CrowdedCoordinates", 10, 0, 1, 0, 0, 200, 1500,
     {162288568754867249ull, 15325084867148118423ull, 5818172818419442731ull, 1433612617185846952ull},
     {162288568754867249ull, 15325084867148118423ull, 5818172818419442731ull, 1433612617185846952ull},
     {4254771910843032697ull, 15325084867148118423ull, 13466859847085534129ull, 11928224344542763684ull}},
    {"AllAtOnce", 10, 8, 1, 0, 1200, 120, 3000,
     {18211945655160559754ull, 11222226589870288678ull, 5896052809876272691ull, 3111016192885634517ull},
     {18211945655160559754ull, 11222226589870288678ull, 5896052809876272691ull, 3111016192885634517ull},
     {12362559837121340477ull, 11222226589870288678ull, 10574739674169907725ull, 17021638458828258966ull}},
    // One fitted run of 600 openings round and round ten jumps, with an
    // arrowhead and a distance at every opening; a wobbly run of 200 with
    // arrowheads everywhere but at jumps.
    {"ManyLapsArrowsEverywhere", 10, 0, 60, 1, 0, 0, 0,
     {7488472274736727401ull, 14695981039346656037ull, 17895897345161860948ull, 12093555361634841043ull},
     {7488472274736727401ull, 14695981039346656037ull, 17895897345161860948ull, 12093555361634841043ull},
     {8740875966599010749ull, 14695981039346656037ull, 4610163740433309739ull, 8419338679345766795ull}},
    {"ManyLapsWobblyArrowsButJumps", 10, 3, 20, 2, 0, 0, 0,
     {1684458295513352612ull, 14695981039346656037ull, 16580344345077010680ull, 2723472470488854251ull},
     {1684458295513352612ull, 14695981039346656037ull, 16580344345077010680ull, 2723472470488854251ull},
     {16735155651262203005ull, 14695981039346656037ull, 15464811378281393067ull, 7112042431692963176ull}},
};
INSTANTIATE_TEST_SUITE_P(Shapes, HeavyCourse, testing::ValuesIn(kHeavyCases),
                         [](const testing::TestParamInfo<CHeavyCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace path_test

// The bounds every kind measures for itself decide hit tests, repainting,
// layout and what files hold, so a faster measurement must give exactly the
// same rectangles. Each kind is placed at seeded random places and angles,
// its handles dragged to random spots and its label (where it has one) set
// to random texts; the rectangles it gets are folded into one check value
// per kind, taken from the measurement as it was before it was made faster.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/course.h"
#include "model/obs_num.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

// The model only passes dialogs through; a stand-in is all its tests need.
class CShapeDlg {};

namespace {

// FNV-1a over the rectangles, in order.
struct CBoundsDigest {
  uint64_t value = 14695981039346656037ull;
  int32_t count = 0;

  void Add(const CRect& r) {
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) {
      for (int32_t shift = 0; shift < 32; shift += 8) {
        value ^= (static_cast<uint32_t>(v) >> shift) & 0xff;
        value *= 1099511628211ull;
      }
    }
    ++count;
  }
};

// Raw engine output only: the standard distributions differ between the
// two legs' libraries, the engine does not.
int32_t Pick(std::mt19937& random, int32_t low, int32_t high) {
  return low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
}

std::wstring RandomLabel(std::mt19937& random) {
  static const wchar_t kUnits[] = L"0123456789ABCabcxyz WMil.-/()\u00e9\u00df\u20ac\u4e2d";
  const int32_t length = Pick(random, 0, 12);
  std::wstring label;
  for (int32_t i = 0; i < length; ++i)
    label += kUnits[Pick(random, 0, static_cast<int32_t>(std::size(kUnits)) - 2)];
  return label;
}

std::map<int32_t, CBoundsDigest> MeasureEveryKind() {
  CCourse course(L"Bounds", L"");
  course.CourseWidth = 30000;
  course.CourseHeight = 30000;
  course.specList = &GetSpecList(1);
  std::map<int32_t, CBoundsDigest> digests;
  for (int32_t id = 10; id <= 390; id += 10) {
    CShapeType* type = FindShapeTypeById(id);
    if (type == nullptr) continue;
    std::mt19937 random(static_cast<uint32_t>(id));
    CBoundsDigest& digest = digests[id];
    for (int32_t trial = 0; trial < 60; ++trial) {
      CAngle angle;
      angle.Set(Pick(random, -179, 180));
      const int32_t x = Pick(random, 2000, 28000);
      const int32_t y = Pick(random, 2000, 28000);
      CShape* shape = type->NewShape(&course, CPlacement(x, y, angle), nullptr);
      course.InsertShape(shape);
      shape->UpdateBounds();
      digest.Add(shape->bounds);
      for (int32_t step = 0; step < 3; ++step) {
        const int32_t handles = shape->GetHandleCount();
        if (handles > 0) {
          shape->MoveHandle(Pick(random, 0, handles - 1), x + Pick(random, -1500, 1500),
                            y + Pick(random, -1500, 1500));
          shape->UpdateBounds();
          digest.Add(shape->bounds);
        }
        if (id == CObsNum::kTypeId) {
          static_cast<CObsNum*>(shape)->label = RandomLabel(random);
          shape->UpdateBounds();
          digest.Add(shape->bounds);
        }
      }
    }
  }
  return digests;
}

// Measured before the measurement was made faster; only a deliberate change
// to how a kind is drawn may change its value.
const std::map<int32_t, uint64_t> kReference = {
    {10, 0x18704288ccc29d85ull},
    {20, 0x3e438f23c7c9ca55ull},
    {30, 0xa37b94dd14de56b5ull},
    {40, 0xd1a17294c04f8fa5ull},
    {50, 0xf425dc16a4a9f9f5ull},
    {60, 0xbe9e70f018c60005ull},
    {70, 0x7d377b3558363635ull},
    {80, 0xc313a9237f62bb15ull},
    {90, 0x3e3f1213c47a9c9bull},
    {100, 0x4b5e2ec4193bd5e5ull},
    {110, 0x28c15464c09f4399ull},
    {120, 0x3de7e6dab032e815ull},
    {130, 0x1098d9199dbb32bdull},
    {140, 0xda34ea43233a52e5ull},
    {150, 0x16d90fc77cf8b065ull},
    {160, 0x88d4fab6d4c18dedull},
    {170, 0xa0fa0a6072841a2dull},
    {180, 0x635e21c9f68cdcedull},
    {190, 0xdfb06301e31beedeull},
    {200, 0xf17ae4dade3d9a5dull},
    {210, 0xf41943d1ec20c015ull},
    {220, 0x9993291b75ec5f75ull},
    {230, 0xf5eea466c554f83dull},
    {240, 0xd3a91224b49c4e9dull},
    {250, 0x059b980427c2cabdull},
    {260, 0xa6878570a57cf6cdull},
    {270, 0x6506a596fafea075ull},
    {280, 0xe589f2910f9a0b25ull},
    {290, 0x8375f152e7b3c44dull},
    {300, 0xd2754fdce36d4ec5ull},
    {310, 0x341f588afcfbee95ull},
    {320, 0x2ab62a4601a62db5ull},
    {330, 0xdd59326e2fd56abdull},
    {340, 0xe1cec69ff12e3bfcull},
    {350, 0xeeb1473bb5ea006eull},
    {360, 0xc4de42877bbd6265ull},
    {370, 0x3a7e16765bef4de5ull},
    {380, 0x0375cc475a264e55ull},
    {390, 0x44698f4f27fb0b3dull},
};

TEST(ShapeBounds, EveryKindMeasuresAsBefore) {
  const std::map<int32_t, CBoundsDigest> digests = MeasureEveryKind();
  if (std::getenv("ZANDREL_PRINT_BOUNDS") != nullptr) {
    for (const auto& [id, digest] : digests)
      std::printf("    {%d, 0x%016llxull},\n", id, static_cast<unsigned long long>(digest.value));
  }
  ASSERT_EQ(digests.size(), kReference.size());
  for (const auto& [id, digest] : digests) {
    SCOPED_TRACE("kind " + std::to_string(id));
    EXPECT_GE(digest.count, 60);
    const auto reference = kReference.find(id);
    ASSERT_NE(reference, kReference.end());
    EXPECT_EQ(digest.value, reference->second);
  }
}

}  // namespace

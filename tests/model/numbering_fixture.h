#pragma once
// A course to put numbers and small obstacles on, for the numbering tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/portal.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

// A jump: one jump portal across its middle, score group 1.
class CTestJump final : public CShape {
 public:
  CTestJump() : jump(this, 0, -10000) { jump.halfWidth = 300; }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics&) override {}

  CJumpPortal jump;
};

// A contact obstacle 1000 long that runs both ways: an entry and an exit at
// each end.
class CTestContact final : public CShape {
 public:
  explicit CTestContact(int32_t scoreGroup_ = 2)
      : downIn(this, 0, 10000),
        downOut(this, 0, 10000),
        upIn(this, 0, -10000),
        upOut(this, 0, -10000),
        scoreGroup(scoreGroup_) {
    downIn.y = -500;
    downOut.y = 500;
    upIn.y = 500;
    upOut.y = -500;
  }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 4; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  int32_t GetScoreGroup() override { return scoreGroup; }
  void Draw(CGraphics&) override {}

  CInPortal downIn;
  COutPortal downOut;
  CInPortal upIn;
  COutPortal upOut;
  int32_t scoreGroup;
};

class NumberingTest : public testing::Test {
 protected:
  NumberingTest() {
    course.specList = &GetSpecList(6);
    course.UKCClass = 1;
    course.ShowNumbers = true;
  }

  // Placed on the course but not yet in any sequence.
  CObsNum* Place(const std::wstring& label, CPlacement placement = CPlacement()) {
    CObsNum* number = static_cast<CObsNum*>(FindShapeTypeById(CObsNum::kTypeId)->CreateShape());
    number->Setup(&course, FindShapeTypeById(CObsNum::kTypeId), placement, kOrdinary);
    number->label = label;
    course.InsertShape(number);
    return number;
  }
  CObsNum* Add(const std::wstring& label, bool fromFile, CPlacement placement = CPlacement()) {
    CObsNum* number = Place(label, placement);
    number->JoinSequence(fromFile);
    return number;
  }
  template <typename Obstacle>
  Obstacle* AddObstacle(CPlacement placement, Obstacle* obstacle) {
    PutOn(course, placement, obstacle);
    return obstacle;
  }
  // The test obstacles draw nothing, so their bounds, which the opening
  // search looks at, are given.
  static void PutOn(CCourse& where, CPlacement placement, CShape* obstacle) {
    obstacle->Setup(&where, nullptr, placement, kOrdinary);
    obstacle->bounds = CRect(placement.x - 600, placement.y - 600, placement.x + 600,
                             placement.y + 600);
    where.InsertShape(obstacle);
  }
  // Taken out of the course first, as the course deletes shapes.
  void Delete(CShape* shape) {
    course.EraseShape(shape);
    delete shape;
  }
  // Numbers read with these labels onto a course of their own, at its
  // origin; the sequence the last one joined.
  static CObsNumSequence* Read(CCourse& own, const std::vector<std::wstring>& labels) {
    CObsNumSequence* sequence = nullptr;
    for (const std::wstring& label : labels) {
      CObsNum* number = static_cast<CObsNum*>(FindShapeTypeById(CObsNum::kTypeId)->CreateShape());
      number->Setup(&own, nullptr, CPlacement(), kOrdinary);
      number->label = label;
      own.InsertShape(number);
      number->JoinSequence(true);
      sequence = number->sequence;
    }
    return sequence;
  }
  std::vector<std::wstring> Labels(const CObsNumSequence& sequence) const {
    std::vector<std::wstring> labels;
    for (const CObsNum* number : sequence.numbers) labels.push_back(number->label);
    return labels;
  }

  CCourse course{L"Test", L""};
};

/*
 * Places the coordinate labels of a course and rearranges a course into its set-up view.
 * UpdateCoordLabels builds a new list from the shapes' points and coordPoints, spreads the labels
 * over free space in repeated passes, repaints what differs and replaces the old list.
 * MakeSetUpView calls it after dropping the annotations and, unless the choice is 0, after taking
 * the category 3 shapes out of the set; it then parks those shapes around the finished labels.
 * Both measure by drawing into a CBoundsGraphics and search with a CFreeSpaceMap, which works with
 * one item size at a time.
 */
#include <algorithm>
#include <deque>
#include <tuple>
#include <vector>

#include "core/bounds_graphics.h"
#include "model/coord_label.h"
#include "model/course.h"
#include "model/free_space_map.h"
#include "model/set_up_options.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

// Labels settle within a few passes; the cap only guards against a pair
// that keeps trading places.
constexpr int32_t kMaxPasses = 100;
// Around a drawn obstacle in the set-up view.
constexpr int32_t kSetUpGap = 30;

using CLabelKey = std::tuple<int32_t, int32_t, int32_t, int32_t>;

// Old and rebuilt labels are different objects, so they are matched by these four numbers instead
// of by pointer.
CLabelKey KeyOf(const CCoordLabel* label) {
  return CLabelKey(label->target.x, label->target.y, label->position.x, label->position.y);
}

bool KeyLess(const CCoordLabel* a, const CCoordLabel* b) { return KeyOf(a) < KeyOf(b); }

// The drawn extent of the shape, grown by the gap.
CRect DrawnBox(CShape* shape, int32_t grow) {
  // Measured by drawing, so the box follows what the shape puts on the page and not its stored
  // bounds.
  CBoundsGraphics measure;
  shape->PrepareGraphics(measure);
  shape->Draw(measure);
  const CRect& e = measure.extent;
  return CRect(e.left - grow, e.top - grow, e.right + grow, e.bottom + grow);
}

// Covers the text only; the leader is not measured and so reserves no space.
CRect LabelBox(const CCoordLabel* label, const CCourse& course) {
  CBoundsGraphics measure;
  label->DrawText(measure, course);
  return measure.extent;
}

// Every coordinate point of the shape, in course units.
void AppendCoordPoints(CShape* shape, std::vector<CPoint>& points) {
  const int32_t count = shape->GetCoordPointCount();
  for (int32_t i = 0; i < count; ++i) {
    const CPoint local = shape->GetCoordPoint(i);
    points.push_back(shape->placement.angle.Rotate(local.x, local.y, 1) +
                     CPoint(shape->placement.x, shape->placement.y));
  }
}

// Left squared because only the order matters. A side of 50,000 squares to 2,500,000,000, which is
// already beyond 32 bits.
int64_t SquaredDiagonal(const CRect& r) {
  const int64_t w = int64_t{r.right} - r.left, h = int64_t{r.bottom} - r.top;
  return w * w + h * h;
}

}  // namespace

void CCourse::UpdateCoordLabels() {
  if (relabelHeld) return;
  const bool hasLabels = coordLabels != nullptr && !coordLabels->empty();
  // With the option off but labels still present the work goes on: the new list stays empty, so
  // the old labels are repainted and freed below.
  if (!ShowObsCoords && !hasLabels) return;

  std::vector<CCoordLabel*> labels;
  if (ShowObsCoords) {
    std::vector<CPoint> points;
    for (CShape* shape : shapes) {
      if (shape->diffState != kOrdinary || shape->GetCoordPointCount() <= 0) continue;
      // Category 4 shapes label their own points in either case. The others do so only while
      // coordPoints is empty; once MakeSetUpView has filled it, it stands in for them.
      if (shape->GetCategory() == 4 || coordPoints.empty()) AppendCoordPoints(shape, points);
    }
    points.insert(points.end(), coordPoints.begin(), coordPoints.end());
    for (const CPoint& p : points) labels.push_back(new CCoordLabel(p.x, p.y));

    int32_t itemWidth = 1, itemHeight = 1;
    // The map knows a single item size, so each label is given room for the widest and the tallest
    // one.
    for (const CCoordLabel* label : labels) {
      const CRect box = LabelBox(label, *this);
      itemWidth = std::max(itemWidth, box.right - box.left);
      itemHeight = std::max(itemHeight, box.bottom - box.top);
    }
    CFreeSpaceMap map(CRect(0, 0, CourseWidth, CourseHeight), itemWidth, itemHeight);
    for (CShape* shape : shapes) {
      const int32_t category = shape->GetCategory();
      // Unusable areas, lines and paths may lie under a label.
      if (category == 0 || category == 2 || category == 5) continue;
      map.AddObstacle(shape->bounds.left, shape->bounds.top, shape->bounds.right,
                      shape->bounds.bottom, false);
    }

    // Pass 0 places every label alone, later passes against each other;
    // the most displaced go first.
    int64_t previousTotal = 0;
    bool settled = false;
    for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
      std::stable_sort(labels.begin(), labels.end(), [](const CCoordLabel* a, const CCoordLabel* b) {
        if (a->smoothedChange != b->smoothedChange) return a->smoothedChange > b->smoothedChange;
        return a->target.y < b->target.y;
      });
      int64_t total = 0;
      for (CCoordLabel* label : labels) {
        const bool movedBefore = label->moved;
        // Most labels stay where the last pass put them.
        const CPoint p =
            map.FindNearestFree(label->target.x + 3, label->target.y + 3, pass > 0, &label->position);
        label->MoveTo(p.x, p.y, pass == 0);
        total += label->lastChange;
        // A label that moves although its flag was unset before this pass withdraws the settled
        // mark, which asks for at least one more pass.
        if (label->lastChange > 0 && !movedBefore) settled = false;
      }
      // Pass 0 sets the mark, its total being compared with 0. If it totals 40 and pass 1 totals
      // 25 with no first-time mover, the loop ends there. A total that fails to fall sets the mark
      // again.
      if (settled && total <= previousTotal) break;
      if (total >= previousTotal) settled = true;
      previousTotal = total;
      // Without this the labels would compete in the next pass with the places they took in this
      // one.
      map.ClearReservations();
    }
  }

  // Repaint only the labels that are new or gone.
  std::vector<CCoordLabel*> old;
  if (coordLabels != nullptr) old.assign(coordLabels->begin(), coordLabels->end());
  std::vector<CCoordLabel*> fresh = labels;
  // The set difference needs both lists in KeyLess order. The copy keeps labels itself in placing
  // order, which is the order stored at the end.
  std::sort(old.begin(), old.end(), KeyLess);
  std::sort(fresh.begin(), fresh.end(), KeyLess);
  std::vector<CCoordLabel*> changed;
  std::set_symmetric_difference(old.begin(), old.end(), fresh.begin(), fresh.end(),
                                std::back_inserter(changed), KeyLess);
  // Must run before the old labels are deleted, since changed points into both lists.
  for (const CCoordLabel* label : changed) viewListener.Invoke(label->GetBounds());

  for (CCoordLabel* label : old) delete label;
  // No labels is stored as a null pointer, not as an empty deque.
  if (labels.empty()) {
    delete coordLabels;
    coordLabels = nullptr;
    return;
  }
  if (coordLabels == nullptr) coordLabels = new std::deque<CCoordLabel*>();
  coordLabels->assign(labels.begin(), labels.end());
}

// Frees the labels without a repaint. The pointer ends up null, so a second call does nothing.
void CCourse::DeleteCoordLabels() {
  if (coordLabels == nullptr) return;
  for (CCoordLabel* label : *coordLabels) delete label;
  delete coordLabels;
  coordLabels = nullptr;
}

void CCourse::MakeSetUpView(const CSetUpOptions& options) {
  BeginEdit(kNoPendingEdit);
  ShowObsCoords = true;
  coordPoints.clear();

  // Collected first: the set must not change while it is walked.
  std::vector<CShape*> annotations;
  for (CShape* shape : shapes)
    if (shape->IsAnnotation()) annotations.push_back(shape);
  for (CShape* shape : annotations) {
    // Erased before it is deleted, because finding it in the set compares shapes and so reads
    // them.
    shapes.erase(shape);
    delete shape;
  }
  // Choice 0 leaves the obstacles where they stand and only labels them.
  if (options.choice == 0) {
    UpdateCoordLabels();
    return;
  }

  struct CParked {
    CShape* shape;
    int64_t diagonal;
  };
  std::vector<CParked> parked;
  for (CShape* shape : shapes) {
    if (shape->GetCategory() != 3) continue;
    // Must come before the shape is straightened and turned: the labels are to mark where it
    // stands on the course, not where it gets parked.
    AppendCoordPoints(shape, coordPoints);
    shape->Straighten();
    shape->SetPlacement(CPlacement(shape->placement.x, shape->placement.y, CAngle()));
    parked.push_back(CParked{shape, SquaredDiagonal(shape->bounds)});
  }
  // Largest first, then by type id; equal ones keep their drawing order.
  std::stable_sort(parked.begin(), parked.end(), [](const CParked& a, const CParked& b) {
    if (a.diagonal != b.diagonal) return a.diagonal > b.diagonal;
    const int32_t ta = a.shape->type != nullptr ? a.shape->type->typeId : 0;
    const int32_t tb = b.shape->type != nullptr ? b.shape->type->typeId : 0;
    return ta < tb;
  });
  // Out of the set, the parked shapes block neither the labels nor each other until they have a
  // place.
  for (const CParked& p : parked) shapes.erase(p.shape);

  // Labels come first, so that the shapes are parked around them and not over them.
  UpdateCoordLabels();

  CFreeSpaceMap map(CRect(0, 0, CourseWidth, CourseHeight), 1, 1);
  int32_t lastWidth = 1, lastHeight = 1;
  for (const CParked& p : parked) {
    CShape* shape = p.shape;
    const CRect local = DrawnBox(shape, kSetUpGap);
    const int32_t width = local.right - local.left, height = local.bottom - local.top;
    // A new item size needs a new map. Shapes parked earlier are back in the set by then and count
    // as obstacles. For a run of equal sizes the map is kept, and the spots reserved in it keep
    // those shapes apart. A shape drawn 400 by 100 asks for 460 by 160.
    if (width != lastWidth || height != lastHeight) {
      map.Reset(CRect(0, 0, CourseWidth, CourseHeight), width, height);
      for (CShape* other : shapes) {
        const CRect box = DrawnBox(other, kSetUpGap);
        map.AddObstacle(box.left, box.top, box.right, box.bottom, false);
      }
      if (coordLabels != nullptr)
        for (const CCoordLabel* label : *coordLabels) {
          const CRect box = LabelBox(label, *this);
          map.AddObstacle(box.left, box.top, box.right, box.bottom, false);
        }
      lastWidth = width;
      lastHeight = height;
    }
    const CPoint centre((local.left + local.right) / 2, (local.top + local.bottom) / 2);
    const CPoint target = options.GetBaselineCorner(centre.x, centre.y, CourseWidth, CourseHeight);
    const CPoint spot = map.FindNearestFree(target.x, target.y, true);
    shapes.insert(shape);
    // Shifts the placement by as much as the box centre has to travel, since the two need not
    // coincide. With the placement at 1000, the centre at 1040 and the spot at 200, the placement
    // becomes 160 and the centre lands on 200.
    shape->SetPlacement(CPlacement(shape->placement.x + spot.x - centre.x,
                                   shape->placement.y + spot.y - centre.y, CAngle()));
  }
}

/*
 * Marks which records of a stroke become key points, without removing or reordering any record.
 * Simplify measures the running stroke length, makes both ends keys and repeats RefinePass until
 * no span strays. RefinePass walks from key to key, asks Strays about each span with inner records
 * and promotes the one SplitCandidate picks.
 */
#include "model/path_simplifier.h"

#include <cstdlib>

#include "core/bezier.h"

void CPathSimplifier::AddPoint(int32_t x, int32_t y, bool fixed) {
  if (records.empty()) records.reserve(kUsualRecords);
  records.push_back(CRecord{x, y, fixed ? kFixed : kOrdinary, 0});
  if (fixed) ++keyCount;
}

CPoint CPathSimplifier::GetPoint(int32_t index) const {
  const CRecord& r = records[static_cast<size_t>(index)];
  return CPoint(r.x, r.y);
}

// Leaves the stored lengths alone; they are measured again only by Simplify, so a direct
// RefinePass still works with the old ones.
void CPathSimplifier::SetPoint(int32_t index, int32_t x, int32_t y) {
  CRecord& r = records[static_cast<size_t>(index)];
  r.x = x;
  r.y = y;
}

int32_t CPathSimplifier::IsKey(int32_t index) const {
  return records[static_cast<size_t>(index)].key;
}

int32_t CPathSimplifier::NextKey(int32_t index) const {
  const int32_t count = GetCount();
  for (int32_t i = index + 1; i < count; ++i)
    if (IsKey(i) != kOrdinary) return i;
  return count;
}

void CPathSimplifier::MakeKey(int32_t index, int32_t key) {
  CRecord& r = records[static_cast<size_t>(index)];
  // The first reason stays: a fixed end remains kFixed, and keyCount counts a record once.
  if (r.key != kOrdinary) return;
  r.key = key;
  ++keyCount;
}

void CPathSimplifier::Simplify(int32_t tolerance, bool splitFixedSpans) {
  if (records.empty()) return;
  // Saturating: a stroke longer than the int range still splits sensibly.
  int64_t total = 0;
  CPoint previous = GetPoint(0);
  for (CRecord& r : records) {
    total += CPoint::Length(r.x - previous.x, r.y - previous.y);
    if (total > INT32_MAX) total = INT32_MAX;
    r.length = static_cast<int32_t>(total);
    previous = CPoint(r.x, r.y);
  }
  MakeKey(0, kEnd);
  MakeKey(GetCount() - 1, kEnd);
  // Each pass that returns false has turned an ordinary record into a key, so the loop ends at the
  // latest when all are keys.
  bool split = splitFixedSpans;
  while (!RefinePass(tolerance, split)) split = false;
}

// Needs a record between s and c. For lengths 0, 30, 70, 100 the middle is 50, both gaps are 20,
// and the earlier record wins.
int32_t CPathSimplifier::SplitCandidate(int32_t s, int32_t c) const {
  const int64_t middle =
      (int64_t{records[static_cast<size_t>(s)].length} + records[static_cast<size_t>(c)].length) /
      2;
  int32_t best = s + 1;
  int64_t bestGap = -1;
  for (int32_t i = s + 1; i < c; ++i) {
    const int64_t gap = std::llabs(records[static_cast<size_t>(i)].length - middle);
    if (bestGap < 0 || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

bool CPathSimplifier::Strays(int32_t b, int32_t s, int32_t c, int32_t d, int32_t tolerance) const {
  const CPoint before = b >= 0 ? GetPoint(b) : CPoint();
  const CPoint after = d < GetCount() ? GetPoint(d) : CPoint();
  CBezier segment(GetPoint(s), CPoint(), CPoint(), GetPoint(c));
  segment.SmoothControls(b >= 0 ? &before : nullptr, d < GetCount() ? &after : nullptr);
  const int64_t ls = records[static_cast<size_t>(s)].length;
  const int64_t lc = records[static_cast<size_t>(c)].length;
  for (int32_t i = s + 1; i < c; ++i) {
    const CRecord& r = records[static_cast<size_t>(i)];
    // Thousandths of the span by stroke length: from 200 to 600, a record at 300 gets 250. A span
    // without length uses its midpoint.
    const int32_t t = lc - ls < 1 ? 500 : static_cast<int32_t>((r.length - ls) * 1000 / (lc - ls));
    CPoint point;
    CPoint tangent;
    segment.GetPointAndTangent(t, &point, &tangent);
    const CVectorFrame frame(point.x, point.y, tangent.x, tangent.y);
    // Only the distance across the tangent counts, unless the tangent is too short to give a
    // direction.
    const int32_t deviation = frame.length < 2 ? CPoint::Length(r.x - point.x, r.y - point.y)
                                               : std::abs(frame.ToLocal(r.x, r.y).x);
    if (deviation > tolerance) return true;
  }
  return false;
}

bool CPathSimplifier::RefinePass(int32_t tolerance, bool splitFixedSpans) {
  bool done = true;
  const int32_t count = GetCount();
  int32_t b = -1;
  int32_t s = records.empty() || IsKey(0) != kOrdinary ? 0 : NextKey(0);
  while (s < count) {
    const int32_t c = NextKey(s);
    if (c >= count) break;
    const int32_t d = NextKey(c);
    int32_t previousOfC = s;
    if (c - s > 1) {
      const bool strays = Strays(b, s, c, d, tolerance);
      if (strays) done = false;
      if (strays || (splitFixedSpans && IsKey(s) == kFixed && IsKey(c) == kFixed)) {
        previousOfC = SplitCandidate(s, c);
        MakeKey(previousOfC, kSplit);
      }
    }
    // A split just made becomes the neighbour before the next span: with keys 0, 8, 16 and a split
    // at 4, span 8 to 16 sees 4.
    b = previousOfC;
    s = c;
  }
  return done;
}

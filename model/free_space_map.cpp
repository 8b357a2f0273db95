#include "model/free_space_map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// How many of the count items from items on come before the first one
// that before does not hold for; it holds for a leading stretch of them.
// A search by hand: the library's takes its key by reference, which the
// sanitized builds keep on a guarded stack, and is not inlined there.
template <typename T, typename Before>
size_t CountBefore(const T* items, size_t count, Before before) {
  size_t at = 0;
  while (count != 0) {
    const size_t half = count / 2;
    if (before(items[at + half])) {
      at += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return at;
}

}  // namespace

size_t CIntervalSet::After(int32_t x) const {
  return CountBefore(m_runs.data(), m_count, [x](const CRun& run) { return run.first <= x; });
}

CIntervalSet::CRun* CIntervalSet::MakeRoom(size_t count) {
  // Grown by half again at least, so that appending one run at a time
  // stays cheap.
  if (m_runs.size() < count) m_runs.resize(std::max(count, m_runs.size() + m_runs.size() / 2 + 8));
  return m_runs.data();
}

void CIntervalSet::CopyFrom(const CIntervalSet& row) {
  CRun* const runs = MakeRoom(row.m_count);
  const CRun* const from = row.m_runs.data();
  // Key by key: the sanitized builds copy a block byte by byte.
  for (size_t k = 0; k != row.m_count; ++k) {
    runs[k].first = from[k].first;
    runs[k].second = from[k].second;
  }
  m_count = row.m_count;
  m_freeKeys = row.m_freeKeys;
  m_lo = row.m_lo;
  m_hi = row.m_hi;
}

void CIntervalSet::CopyWindow(const CIntervalSet& row, int32_t lo, int32_t hi) {
  m_count = 0;
  m_freeKeys = 0;
  m_lo = std::max(lo, row.m_lo);
  m_hi = std::min(hi, row.m_hi);
  if (m_lo >= m_hi) return;
  // The keys of row within the window, and one at each end of it.
  const size_t first = row.After(m_lo);
  size_t end = first;
  while (end != row.m_count && row.m_runs[end].first < m_hi) ++end;
  CRun* const runs = MakeRoom(end - first + 2);
  const CRun* const from = row.m_runs.data();
  size_t count = 0;
  int32_t freeKeys = 0;
  int32_t before = 1;
  const auto append = [runs, &count, &freeKeys, &before](int32_t x, int32_t coverage) {
    if (coverage == before) return;
    runs[count].first = x;
    runs[count].second = coverage;
    ++count;
    before = coverage;
    if (coverage == 0) ++freeKeys;
  };
  append(m_lo, first == 0 ? 1 : from[first - 1].second);
  for (size_t k = first; k != end; ++k) append(from[k].first, from[k].second);
  append(m_hi, 1);
  m_count = count;
  m_freeKeys = freeKeys;
}

void CIntervalSet::Add(int32_t x1, int32_t x2, int32_t delta) {
  x1 = std::max(x1, m_lo);
  x2 = std::min(x2, m_hi);
  if (x1 >= x2 || delta == 0) return;
  // One search, then a walk over the keys inside the range: a row is
  // changed far more often than it is long. The keys at x1 and x2 that
  // come or go are then settled with one move of the keys after them.
  const size_t n = m_count;
  CRun* runs = m_runs.data();
  const size_t i = CountBefore(runs, n, [x1](const CRun& run) { return run.first < x1; });
  const int32_t before = i == 0 ? 1 : runs[i - 1].second;
  const bool hadFirst = i != n && runs[i].first == x1;
  size_t j = i;
  int32_t last = before;
  // Counted aside: the member might share memory with the keys, for all
  // the compiler knows, and would be read and written on every step.
  int32_t freeKeys = m_freeKeys;
  for (; j != n && runs[j].first < x2; ++j) {
    last = runs[j].second;
    runs[j].second += delta;
    if (last == 0) --freeKeys;
    if (runs[j].second == 0) ++freeKeys;
  }
  const bool hadSecond = j != n && runs[j].first == x2;
  // A new key differs from the coverage before it, delta not being 0; a
  // key already there goes once it repeats that coverage.
  const int32_t firstCount = hadFirst ? runs[i].second : before + delta;
  const int32_t secondCount = hadSecond ? runs[j].second : last;
  const bool keepFirst = !hadFirst || firstCount != before;
  const bool keepSecond = !hadSecond || secondCount != last + delta;
  if (keepFirst != hadFirst && firstCount == 0) freeKeys += keepFirst ? 1 : -1;
  if (keepSecond != hadSecond && secondCount == 0) freeKeys += keepSecond ? 1 : -1;
  m_freeKeys = freeKeys;
  if (keepFirst == hadFirst && keepSecond == hadSecond) return;
  // The keys between x1 and x2, and those after x2: where they stand and
  // where they go.
  const size_t middleFrom = i + hadFirst, middleTo = i + keepFirst, middleCount = j - middleFrom;
  const size_t tailFrom = j + hadSecond, tailTo = middleTo + middleCount + keepSecond;
  const size_t tailCount = n - tailFrom;
  const size_t size = tailTo + tailCount;
  if (size > n) runs = MakeRoom(size);
  // Key by key rather than as one block: the sanitized builds copy a block
  // byte by byte, and a row is short. Written out here, since they would
  // not inline a helper. Right to left where the keys move right, as they
  // move onto their own places.
  if (tailTo > tailFrom) {
    for (size_t k = tailCount; k != 0; --k) {
      runs[tailTo + k - 1].first = runs[tailFrom + k - 1].first;
      runs[tailTo + k - 1].second = runs[tailFrom + k - 1].second;
    }
  }
  if (middleTo > middleFrom) {
    for (size_t k = middleCount; k != 0; --k) {
      runs[middleTo + k - 1].first = runs[middleFrom + k - 1].first;
      runs[middleTo + k - 1].second = runs[middleFrom + k - 1].second;
    }
  } else if (middleTo < middleFrom) {
    for (size_t k = 0; k != middleCount; ++k) {
      runs[middleTo + k].first = runs[middleFrom + k].first;
      runs[middleTo + k].second = runs[middleFrom + k].second;
    }
  }
  if (tailTo < tailFrom) {
    for (size_t k = 0; k != tailCount; ++k) {
      runs[tailTo + k].first = runs[tailFrom + k].first;
      runs[tailTo + k].second = runs[tailFrom + k].second;
    }
  }
  if (keepFirst) {
    runs[i].first = x1;
    runs[i].second = firstCount;
  }
  if (keepSecond) {
    runs[middleTo + middleCount].first = x2;
    runs[middleTo + middleCount].second = secondCount;
  }
  m_count = size;
}

int32_t CIntervalSet::GetCoverage(int32_t x) const {
  const size_t after = After(x);
  return after == 0 ? 1 : m_runs[after - 1].second;
}

std::vector<std::pair<int32_t, int32_t>> CIntervalSet::GetFreeRuns() const {
  std::vector<std::pair<int32_t, int32_t>> runs;
  for (size_t k = 0; k != m_count; ++k) {
    if (m_runs[k].second != 0) continue;
    runs.emplace_back(m_runs[k].first, k + 1 == m_count ? INT32_MAX : m_runs[k + 1].first);
  }
  return runs;
}

int32_t CIntervalSet::GetNearestFreeRuns(int32_t x, std::pair<int32_t, int32_t> (&runs)[2]) const {
  const CRun* const keys = m_runs.data();
  const size_t n = m_count;
  const auto runAt = [keys, n](size_t k) {
    return std::make_pair(keys[k].first, k + 1 == n ? INT32_MAX : keys[k + 1].first);
  };
  int32_t count = 0;
  const size_t after = After(x);
  for (size_t k = after; k != 0;) {
    --k;
    if (keys[k].second == 0) {
      runs[count++] = runAt(k);
      break;
    }
  }
  // A run that reaches x leaves nothing nearer on the right.
  if (count == 1 && runs[0].second >= x) return count;
  for (size_t k = after; k != n; ++k) {
    if (keys[k].second == 0) {
      runs[count++] = runAt(k);
      break;
    }
  }
  return count;
}

void CNearestPointSearch::Offer(int32_t x, int32_t y) {
  const int64_t dx = int64_t{x} - targetX;
  const int64_t dy = int64_t{y} - targetY;
  const int64_t distance = dx * dx + dy * dy;
  if (found && (distance > bestDistance || (distance == bestDistance && order >= bestOrder)))
    return;
  found = true;
  best = CPoint(x, y);
  bestDistance = distance;
  bestOrder = order;
}

void CNearestPointSearch::OfferRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Offer(std::clamp(targetX, left, right), std::clamp(targetY, top, bottom));
}

void CFreeSpaceMap::CEdges::Add(int32_t y1, int32_t y2, int32_t x1, int32_t x2, bool adds) {
  events.push_back(CEvent{y1, x1, x2, y2, adds});
  events.push_back(CEvent{y2, x1, x2, y1, !adds});
  tallest = std::max(tallest, std::abs(int64_t{y2} - y1));
  if (adds) tallestBlock = std::max(tallestBlock, int64_t{y2} - y1);
  if (y2 <= y1) flat = true;
}

void CFreeSpaceMap::CEdges::Sort() {
  if (sorted == events.size()) return;
  // Within a row the order does not matter: coverage adds up.
  const auto byRow = [](const CEvent& a, const CEvent& b) { return a.y < b.y; };
  const auto middle = events.begin() + static_cast<std::ptrdiff_t>(sorted);
  // A reservation brings two edges between queries: each is moved into
  // place, which spares the merge its buffer on every query. Edge by edge
  // and field by field: the sanitized builds copy a block move, or a copy
  // of the whole edge, byte by byte.
  constexpr size_t kFewEdges = 4;
  if (events.size() - sorted <= kFewEdges) {
    CEvent* const e = events.data();
    for (size_t k = sorted; k != events.size(); ++k) {
      const int32_t y = e[k].y, x1 = e[k].x1, x2 = e[k].x2, otherRow = e[k].otherRow;
      const bool addsCoverage = e[k].addsCoverage;
      size_t at = k;
      for (; at != 0 && e[at - 1].y > y; --at) {
        e[at].y = e[at - 1].y;
        e[at].x1 = e[at - 1].x1;
        e[at].x2 = e[at - 1].x2;
        e[at].otherRow = e[at - 1].otherRow;
        e[at].addsCoverage = e[at - 1].addsCoverage;
      }
      e[at].y = y;
      e[at].x1 = x1;
      e[at].x2 = x2;
      e[at].otherRow = otherRow;
      e[at].addsCoverage = addsCoverage;
    }
  } else {
    std::sort(middle, events.end(), byRow);
    std::inplace_merge(events.begin(), middle, events.end(), byRow);
  }
  sorted = events.size();
}

void CFreeSpaceMap::CEdges::Clear() {
  events.clear();
  sorted = 0;
  tallest = 0;
  tallestBlock = 0;
  flat = false;
}

size_t CFreeSpaceMap::CEdges::CountThrough(int32_t y) const {
  return CountBefore(events.data(), events.size(),
                     [y](const CEvent& event) { return event.y <= y; });
}

const CFreeSpaceMap::CEvent* CFreeSpaceMap::CEdges::FirstFrom(int64_t y) const {
  return events.data() +
         CountBefore(events.data(), events.size(), [y](const CEvent& e) { return e.y < y; });
}

void CFreeSpaceMap::CEdges::ApplySpanning(CIntervalSet& row, int32_t y) const {
  // An area whose edges both lie at or above y has come and gone.
  const CEvent* const end = events.data() + events.size();
  const CEvent* it = FirstFrom(int64_t{y} - tallest);
  for (; it != end && it->y <= y; ++it)
    if (it->otherRow > y) Apply(row, *it, 1);
}

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// A distance in x past which nothing lies within the squared distance:
// its square root rounded up, and a unit more.
int64_t ReachWithin(uint64_t squared) {
  int64_t reach = static_cast<int64_t>(std::sqrt(static_cast<double>(squared)));
  while (static_cast<uint64_t>(reach) * static_cast<uint64_t>(reach) < squared) ++reach;
  return reach + 1;
}

}  // namespace

void CFreeSpaceMap::CCoveredBands::Reset(int32_t roomTop, int32_t roomBottom, int32_t halfHeight) {
  // Bands about half an item high, so that placed items standing in rows
  // cover each band whole; few enough that a tall area stays cheap.
  constexpr int64_t kMaxBands = 1024;
  top = roomTop;
  const int64_t rows = int64_t{roomBottom} - roomTop + 1;
  height = std::max<int64_t>({halfHeight, (rows + kMaxBands - 1) / kMaxBands, 1});
  stretches.assign(static_cast<size_t>((rows + height - 1) / height), CStretch{});
  runs.clear();
}

void CFreeSpaceMap::CCoveredBands::Clear() {
  stretches.clear();
  runs.clear();
}

void CFreeSpaceMap::CCoveredBands::CopyFrom(const CCoveredBands& other) {
  top = other.top;
  height = other.height;
  // Field by field: the sanitized builds copy a block byte by byte.
  stretches.resize(other.stretches.size());
  for (size_t k = 0; k != stretches.size(); ++k) {
    stretches[k].begin = other.stretches[k].begin;
    stretches[k].count = other.stretches[k].count;
    stretches[k].room = other.stretches[k].room;
  }
  runs.resize(other.runs.size());
  for (size_t k = 0; k != runs.size(); ++k) {
    runs[k].first = other.runs[k].first;
    runs[k].second = other.runs[k].second;
  }
}

void CFreeSpaceMap::CCoveredBands::Add(int32_t y1, int32_t y2, int32_t x1, int32_t x2) {
  if (x1 >= x2) return;
  // The bands whose every row lies strictly between y1 and y2: an item may
  // sit on the edge row of an area.
  const int64_t count = static_cast<int64_t>(stretches.size());
  const int64_t first = std::max<int64_t>(FloorDiv(int64_t{y1} - top, height) + 1, 0);
  const int64_t last = std::min<int64_t>(-FloorDiv(top - int64_t{y2}, height) - 2, count - 1);
  for (int64_t k = first; k <= last; ++k) {
    CStretch& stretch = stretches[static_cast<size_t>(k)];
    CRange* r = runs.data() + stretch.begin;
    // Merged with every run it overlaps or touches: those from a to b.
    size_t a = 0;
    while (a != stretch.count && r[a].second < x1) ++a;
    int32_t lo = x1, hi = x2;
    size_t b = a;
    for (; b != stretch.count && r[b].first <= x2; ++b) {
      lo = std::min(lo, r[b].first);
      hi = std::max(hi, r[b].second);
    }
    if (a == b) {
      if (stretch.count == stretch.room) {
        // Out of room: the band moves to the end of the store, with twice
        // the room.
        const size_t begin = runs.size();
        stretch.room = std::max<size_t>(2 * stretch.room, 2);
        runs.resize(begin + stretch.room);
        r = runs.data();
        for (size_t i = 0; i != stretch.count; ++i) {
          r[begin + i].first = r[stretch.begin + i].first;
          r[begin + i].second = r[stretch.begin + i].second;
        }
        stretch.begin = begin;
        r += begin;
      }
      for (size_t i = stretch.count; i != a; --i) {
        r[i].first = r[i - 1].first;
        r[i].second = r[i - 1].second;
      }
      ++stretch.count;
    } else {
      const size_t gone = b - a - 1;
      for (size_t i = b; i != stretch.count; ++i) {
        r[i - gone].first = r[i].first;
        r[i - gone].second = r[i].second;
      }
      stretch.count -= gone;
    }
    r[a].first = lo;
    r[a].second = hi;
  }
}

int64_t CFreeSpaceMap::CCoveredBands::Pass(int64_t k, int32_t direction, int32_t lo,
                                            int32_t hi) const {
  const int64_t count = static_cast<int64_t>(stretches.size());
  if (lo >= hi) return k < 0 || k >= count ? k : direction > 0 ? count : -1;
  const CStretch* const bands = stretches.data();
  const CRange* const store = runs.data();
  for (; k >= 0 && k < count; k += direction) {
    const CStretch& stretch = bands[k];
    const CRange* const r = store + stretch.begin;
    // The number of runs that begin at or before lo: the last of them is
    // the only one that may hold [lo, hi).
    const size_t at =
        CountBefore(r, stretch.count, [lo](const CRange& run) { return run.first <= lo; });
    if (at == 0 || r[at - 1].second < hi) break;
  }
  return k;
}

CFreeSpaceMap::CFreeSpaceMap(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
  Reset(bounds, itemWidth, itemHeight);
}

void CFreeSpaceMap::Reset(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
  m_halfWidth = static_cast<int32_t>((int64_t{itemWidth} + 1) / 2);
  m_halfHeight = static_cast<int32_t>((int64_t{itemHeight} + 1) / 2);
  m_fixed.Clear();
  m_reserved.Clear();
  // Everything outside the area for the item's centre stays covered once;
  // with no room nothing is free.
  m_hasRoom = 2 * int64_t{m_halfHeight} < int64_t{bounds.bottom} - bounds.top &&
              2 * int64_t{m_halfWidth} < int64_t{bounds.right} - bounds.left;
  if (m_hasRoom) {
    m_room = CArea{bounds.left + m_halfWidth, bounds.right - m_halfWidth, bounds.top + m_halfHeight,
                   bounds.bottom - m_halfHeight};
    m_fixed.Add(m_room.top, m_room.bottom, m_room.x1, m_room.x2, false);
    m_fixedBands.Reset(m_room.top, m_room.bottom, m_halfHeight);
  } else {
    m_fixedBands.Clear();
  }
  m_bands.CopyFrom(m_fixedBands);
}

void CFreeSpaceMap::AddObstacle(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                bool reservation) {
  if (left > right || top > bottom) return;
  const int32_t y1 = top - m_halfHeight, y2 = bottom + m_halfHeight;
  const int32_t x1 = left - m_halfWidth, x2 = right + m_halfWidth;
  (reservation ? m_reserved : m_fixed).Add(y1, y2, x1, x2, true);
  if (!reservation) m_fixedBands.Add(y1, y2, x1, x2);
  m_bands.Add(y1, y2, x1, x2);
}

void CFreeSpaceMap::ClearReservations() {
  m_reserved.Clear();
  m_bands.CopyFrom(m_fixedBands);
}

bool CFreeSpaceMap::RowBelow(const CCursor& cursor, int32_t& row) const {
  const bool fixed = cursor.fixed != m_fixed.events.size();
  const bool reserved = cursor.reserved != m_reserved.events.size();
  if (!fixed && !reserved) return false;
  const CEvent* const f = m_fixed.events.data() + cursor.fixed;
  const CEvent* const r = m_reserved.events.data() + cursor.reserved;
  if (!reserved) row = f->y;
  else if (!fixed) row = r->y;
  else row = std::min(f->y, r->y);
  return true;
}

bool CFreeSpaceMap::RowAbove(const CCursor& cursor, int32_t& row) const {
  const bool fixed = cursor.fixed != 0, reserved = cursor.reserved != 0;
  if (!fixed && !reserved) return false;
  // One past the edge above in each set.
  const CEvent* const f = m_fixed.events.data() + cursor.fixed;
  const CEvent* const r = m_reserved.events.data() + cursor.reserved;
  if (!reserved) row = f[-1].y;
  else if (!fixed) row = r[-1].y;
  else row = std::max(f[-1].y, r[-1].y);
  return true;
}

void CFreeSpaceMap::Apply(CIntervalSet& row, const CEvent& event, int32_t direction) {
  row.Add(event.x1, event.x2, event.addsCoverage ? direction : -direction);
}

bool CFreeSpaceMap::ApplyRow(CIntervalSet& row, CCursor& cursor, int32_t y, int32_t direction,
                             uint64_t limit, CNearestPointSearch& search) const {
  // The edges of the row in each set, from first to last. All in this one
  // function: the sanitized builds would inline no helper, and a call
  // costs them more than these few steps.
  const CEvent* const fixedBegin = m_fixed.events.data();
  const CEvent* const reservedBegin = m_reserved.events.data();
  const CEvent* fixedFirst = fixedBegin + cursor.fixed;
  const CEvent* fixedLast = fixedFirst;
  const CEvent* reservedFirst = reservedBegin + cursor.reserved;
  const CEvent* reservedLast = reservedFirst;
  if (direction > 0) {
    const CEvent* const fixedEnd = fixedBegin + m_fixed.events.size();
    const CEvent* const reservedEnd = reservedBegin + m_reserved.events.size();
    while (fixedLast != fixedEnd && fixedLast->y == y) ++fixedLast;
    while (reservedLast != reservedEnd && reservedLast->y == y) ++reservedLast;
    cursor.fixed = static_cast<size_t>(fixedLast - fixedBegin);
    cursor.reserved = static_cast<size_t>(reservedLast - reservedBegin);
  } else {
    while (fixedFirst != fixedBegin && fixedFirst[-1].y == y) --fixedFirst;
    while (reservedFirst != reservedBegin && reservedFirst[-1].y == y) --reservedFirst;
    cursor.fixed = static_cast<size_t>(fixedFirst - fixedBegin);
    cursor.reserved = static_cast<size_t>(reservedFirst - reservedBegin);
  }
  // Coverage is removed first and added last, so that a gap exactly as
  // high as the item, between an area ending and one beginning on this row,
  // is offered as the row itself.
  // What is left of the limit for the distance in x; the row itself lies
  // within it.
  const int64_t targetX = search.targetX;
  const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{y} - search.targetY));
  const uint64_t limitInX = limit - dy * dy;
  // A row whose coverage did not change holds only points straight beyond
  // those offered for the band before it, or the very points offered for
  // the row itself: neither can be nearer.
  bool changed = false;
  for (int32_t pass = 0; pass < 2; ++pass) {
    const bool removing = pass == 0;
    // The fixed edges, then the reserved ones.
    const CEvent* e = fixedFirst;
    const CEvent* last = fixedLast;
    for (bool reserved = false;; ++e) {
      if (e == last) {
        if (reserved) break;
        reserved = true;
        e = reservedFirst;
        last = reservedLast;
        if (e == last) break;
      }
      if ((e->addsCoverage == (direction < 0)) != removing) continue;
      uint64_t dx = 0;
      if (targetX < e->x1) dx = static_cast<uint64_t>(e->x1 - targetX);
      if (targetX > e->x2) dx = static_cast<uint64_t>(targetX - e->x2);
      if (dx * dx > limitInX) continue;
      Apply(row, *e, direction);
      changed = true;
    }
    if (removing && changed) OfferRow(row, y, y, search);
    if (removing) changed = false;
  }
  return changed;
}

void CFreeSpaceMap::OfferRow(const CIntervalSet& row, int32_t top, int32_t bottom,
                             CNearestPointSearch& search) {
  // All of the row's band lies equally far from the target in y, so only
  // the runs nearest in x can hold the nearest point.
  if (!row.HasFree()) return;
  std::pair<int32_t, int32_t> runs[2];
  const int32_t count = row.GetNearestFreeRuns(search.targetX, runs);
  for (int32_t i = 0; i < count; ++i) search.OfferRect(runs[i].first, top, runs[i].second, bottom);
}

void CFreeSpaceMap::SkipCovered(CIntervalSet& row, CCursor& cursor, int32_t y, int32_t direction,
                                int32_t columnsFrom, int32_t columnsTo) const {
  // An area of no height, or upside down, takes coverage away: what the
  // bands hold would not be covered then.
  if (!m_hasRoom || m_fixed.flat || m_reserved.flat) return;
  // Outside the room's columns everything is covered anyway.
  const int32_t lo = std::max(columnsFrom, m_room.x1), hi = std::min(columnsTo, m_room.x2);
  const int64_t start = FloorDiv(int64_t{y} + direction - m_bands.top, m_bands.height);
  const int64_t k = m_bands.Pass(start, direction, lo, hi);
  if (k == start) return;
  // The last row passed: it lies on a covered band, and the areas covering
  // it reach beyond it, over the band next to it.
  const int64_t passed = m_bands.top + (direction > 0 ? k : k + 1) * m_bands.height;
  const int32_t last =
      static_cast<int32_t>(std::clamp<int64_t>(passed, INT32_MIN + 1, INT32_MAX - 1));
  int32_t next = 0;
  if (direction > 0 && (!RowBelow(cursor, next) || next > last)) return;
  if (direction < 0 && (!RowAbove(cursor, next) || next < last)) return;
  // Going down the row carried is the band below the last row, going up
  // the band above it.
  const int32_t through = direction > 0 ? last : last - 1;
  row.CoverWindow();
  m_fixed.ApplySpanning(row, through);
  m_reserved.ApplySpanning(row, through);
  cursor = CCursor{m_fixed.CountThrough(through), m_reserved.CountThrough(through)};
}

bool CFreeSpaceMap::FreeRowAlong(int32_t x, int64_t y, int32_t direction, int64_t stop,
                                 int64_t& row) const {
  // A row where one area ends and the next begins is free: an item may
  // touch both. Bands covering the column are passed at once, then the
  // areas holding the row reached one after another.
  if (y < m_room.top || y > m_room.bottom) return false;
  row = y;
  const int64_t start = FloorDiv(row - m_bands.top, m_bands.height);
  const int64_t k = m_bands.Pass(start, direction, x, x + 1);
  if (k != start) {
    const int64_t passed = m_bands.top + (direction > 0 ? k : k + 1) * m_bands.height;
    row = direction > 0 ? std::max(row, passed) : std::min(row, passed);
  }
  row = PassBlocked(x, row, direction, stop);
  return row >= m_room.top && row <= m_room.bottom;
}

namespace {

// PassBlocked's walk one way, with the edges it starts from in each set:
// going down the next edge of a set is the one at, going up the one before
// it, and a set is used up at its end.
template <bool kDown, typename Event>
int64_t WalkBlocked(const Event* fixedAt, const Event* fixedEnd, const Event* reservedAt,
                    const Event* reservedEnd, int32_t x, int64_t row, int64_t stop) {
  const auto nearer = [](int64_t a, int64_t b) { return kDown ? a < b : a > b; };
  for (;;) {
    if (nearer(stop, row)) return row;
    // The nearer of the next edges of the two sets; the fixed one first
    // where they share a row.
    const Event* next = nullptr;
    bool fixed = false;
    if (fixedAt != fixedEnd) {
      next = kDown ? fixedAt : fixedAt - 1;
      fixed = true;
    }
    if (reservedAt != reservedEnd) {
      const Event* reserved = kDown ? reservedAt : reservedAt - 1;
      if (next == nullptr || nearer(reserved->y, next->y)) {
        next = reserved;
        fixed = false;
      }
    }
    if (next == nullptr || !nearer(next->y, row)) return row;
    if (fixed) fixedAt += kDown ? 1 : -1;
    else reservedAt += kDown ? 1 : -1;
    // A blocked area by its top going down, by its bottom going up.
    const bool nearEdge = kDown ? next->addsCoverage && next->otherRow > next->y
                                : !next->addsCoverage && next->otherRow < next->y;
    if (!nearEdge || x < next->x1 || x >= next->x2) continue;
    if (nearer(row, next->otherRow)) row = next->otherRow;
  }
}

}  // namespace

int64_t CFreeSpaceMap::PassBlocked(int32_t x, int64_t row, int32_t direction,
                                   int64_t stop) const {
  // The areas in the order they are met, by their nearer edge: once one
  // begins at or beyond the row reached, every area holding that row has
  // been seen. Only those within the tallest one's height of the row can
  // reach over it.
  // Going up, the walk starts after the last edge on the row it starts from.
  const auto start = [row, direction](const CEdges& set) {
    const int64_t from = row - direction * set.tallestBlock;
    return set.FirstFrom(direction > 0 ? from : from + 1);
  };
  const std::vector<CEvent>& fixed = m_fixed.events;
  const std::vector<CEvent>& reserved = m_reserved.events;
  if (direction > 0)
    return WalkBlocked<true>(start(m_fixed), fixed.data() + fixed.size(), start(m_reserved),
                             reserved.data() + reserved.size(), x, row, stop);
  return WalkBlocked<false>(start(m_fixed), fixed.data(), start(m_reserved), reserved.data(), x,
                            row, stop);
}

uint64_t CFreeSpaceMap::ProbeLimit(int32_t x, int32_t y) const {
  // An area of no height, or upside down, takes coverage away on a row:
  // the column alone cannot tell what is free then.
  if (!m_hasRoom || m_fixed.flat || m_reserved.flat) return UINT64_MAX;
  // The target's own column, or the room's nearest to it: in a crowd its
  // nearest free row is often near the answer. Columns beside it, probed
  // as well, cost more than the sweep they spared once a label's last
  // place bounds most queries.
  const int64_t column = std::clamp<int64_t>(x, m_room.x1, int64_t{m_room.x2} - 1);
  const int64_t nearest = std::clamp<int64_t>(y, m_room.top, m_room.bottom);
  int64_t distance = -1;
  for (const int32_t direction : {1, -1}) {
    // Rows farther than the one found the other way cannot bring the
    // bound down.
    const int64_t reach = distance < 0 ? INT64_MAX / 4 : distance + 1;
    int64_t row = 0;
    if (!FreeRowAlong(static_cast<int32_t>(column), nearest, direction, y + direction * reach, row))
      continue;
    if (distance < 0 || std::abs(row - y) < distance) distance = std::abs(row - y);
  }
  if (distance < 0) return UINT64_MAX;
  const uint64_t dx = static_cast<uint64_t>(std::abs(column - x));
  const uint64_t d = static_cast<uint64_t>(distance);
  return dx * dx + d * d;
}

bool CFreeSpaceMap::IsFree(const CPoint& p) const {
  if (!m_hasRoom || m_fixed.flat || m_reserved.flat) return false;
  if (p.x < m_room.x1 || p.x > m_room.x2 || p.y < m_room.top || p.y > m_room.bottom) return false;
  // The coverage of the unit columns right and left of the point.
  const int64_t x = p.x;
  int32_t right = x < m_room.x2 ? 0 : 1;
  int32_t left = x > m_room.x1 ? 0 : 1;
  for (const CEdges* set : {&m_fixed, &m_reserved}) {
    const std::vector<CEvent>& events = set->events;
    const int64_t from = int64_t{p.y} - set->tallestBlock;
    const CEvent* const end = events.data() + events.size();
    const CEvent* it = set->FirstFrom(from);
    for (; it != end && it->y < p.y; ++it) {
      // A blocked area by its top edge, holding the row strictly inside.
      if (!it->addsCoverage || it->otherRow <= p.y) continue;
      if (it->x1 <= x && x < it->x2) ++right;
      if (it->x1 <= x - 1 && x - 1 < it->x2) ++left;
      if (right != 0 && left != 0) return false;
    }
  }
  return right == 0 || left == 0;
}

CPoint CFreeSpaceMap::FindNearestFree(int32_t x, int32_t y, bool reserve, const CPoint* hint) {
  m_fixed.Sort();
  m_reserved.Sort();
  CNearestPointSearch search(x, y);
  // A free point bounds the search before it has found anything: the hint
  // where it is free, else a free row straight above or below the target.
  // It is only a bound, never offered, so that the sweep alone ranks
  // equally near points.
  uint64_t columnLimit = UINT64_MAX;
  if (hint != nullptr && IsFree(*hint)) {
    const uint64_t dx = static_cast<uint64_t>(std::abs(int64_t{hint->x} - x));
    const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{hint->y} - y));
    // Squares of 32-bit distances fit; a sum that does not bounds nothing.
    if (dx * dx <= UINT64_MAX - dy * dy) columnLimit = dx * dx + dy * dy;
  }
  if (columnLimit == UINT64_MAX) columnLimit = ProbeLimit(x, y);
  auto limit = [&search, columnLimit]() {
    if (!search.found) return columnLimit;
    return std::min(columnLimit, static_cast<uint64_t>(search.bestDistance));
  };
  // Outside the room every point stays covered unless an area takes
  // coverage away: then no row beyond the room's holds anything, and every
  // point of a row lies at least as far in x as the room's nearest column.
  const bool roomBounds = m_hasRoom && !m_fixed.flat && !m_reserved.flat;
  uint64_t roomInX = 0;
  if (roomBounds) {
    const int64_t dx = x < m_room.x1 ? int64_t{m_room.x1} - x : x > m_room.x2 ? int64_t{x} - m_room.x2 : 0;
    roomInX = static_cast<uint64_t>(dx) * static_cast<uint64_t>(dx);
  }
  // Farther rows cannot beat the best point once it is nearer than they are.
  auto beyond = [&limit, roomInX](int64_t rowDistance) {
    const uint64_t d = static_cast<uint64_t>(rowDistance);
    const uint64_t l = limit();
    // Squares of 32-bit distances fit; their sum may not.
    return d * d > l || (l != UINT64_MAX && roomInX > l - d * d);
  };
  if (!m_hasRoom && !m_fixed.flat && !m_reserved.flat) {
    // Nothing is free anywhere: the answer is the target.
    if (reserve)
      AddObstacle(x - m_halfWidth, y - m_halfHeight, x + m_halfWidth, y + m_halfHeight, true);
    return CPoint(x, y);
  }
  const auto clampToInt = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };

  // The band the target lies in, as if every edge at or above its row had
  // been applied. Beyond the first and the last edge everything is covered,
  // so the band offers nothing there.
  // The rows are the map's own, so that their arrays keep their room from
  // one query to the next.
  CIntervalSet& down = m_down;
  down.Clear();
  m_fixed.ApplySpanning(down, y);
  m_reserved.ApplySpanning(down, y);
  OfferRow(down, y, y, search);

  // Both ways at once, the nearer row first, so that the best point comes
  // close early and the rest of the sweep stays short. Points are ranked as
  // if the whole way down had been swept before the way up, which decides
  // between equally near ones.
  constexpr int64_t kUpOrders = int64_t{1} << 40;
  // Only what lies within the limit in x can matter; the rows the sweep
  // carries are cut to that whenever it has shrunk to half.
  int64_t window = INT64_MAX;
  CIntervalSet& up = m_up;
  up.CopyFrom(down);
  const auto narrow = [&]() {
    const uint64_t l = limit();
    if (l == UINT64_MAX) return;
    const int64_t reach = ReachWithin(l);
    if (reach > window / 2) return;
    window = reach;
    const int32_t lo = clampToInt(x - reach), hi = clampToInt(int64_t{x} + reach + 1);
    CIntervalSet& cut = m_cut;
    cut.CopyWindow(down, lo, hi);
    std::swap(down, cut);
    cut.CopyWindow(up, lo, hi);
    std::swap(up, cut);
  };
  narrow();
  CCursor downAt{m_fixed.CountThrough(y), m_reserved.CountThrough(y)};
  CCursor upAt = downAt;
  int64_t downOrder = 1;
  int64_t upOrder = kUpOrders;
  for (;;) {
    int32_t downRow = 0, upRow = 0;
    const bool downOn = RowBelow(downAt, downRow) && !beyond(int64_t{downRow} - y) &&
                        !(roomBounds && downRow > m_room.bottom);
    const bool upOn = RowAbove(upAt, upRow) && !beyond(int64_t{y} - upRow) &&
                      !(roomBounds && upRow < m_room.top);
    if (!downOn && !upOn) break;
    const bool goDown = downOn && (!upOn || int64_t{downRow} - y <= int64_t{y} - upRow);
    if (goDown) {
      search.order = downOrder++;
      int32_t next = 0;
      if (ApplyRow(down, downAt, downRow, 1, limit(), search) && RowBelow(downAt, next))
        OfferRow(down, downRow, next, search);
    } else {
      search.order = upOrder++;
      int32_t next = 0;
      if (ApplyRow(up, upAt, upRow, -1, limit(), search) && RowAbove(upAt, next))
        OfferRow(up, next, upRow, search);
    }
    narrow();
    CIntervalSet& row = goDown ? down : up;
    CCursor& at = goDown ? downAt : upAt;
    const int32_t swept = goDown ? downRow : upRow;
    const int32_t direction = goDown ? 1 : -1;
    if (!row.HasFree()) {
      SkipCovered(row, at, swept, direction, row.GetLo(), row.GetHi());
    } else if (const uint64_t l = limit(); l != UINT64_MAX) {
      // The rows beyond lie farther in y than this one: of them only the
      // columns within what is left of the limit can still matter. Where
      // the row carried holds nothing free there, the rows covered there
      // are passed as a row covered throughout would be.
      const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{swept} - y));
      if (dy * dy <= l) {
        const int64_t reach = ReachWithin(l - dy * dy);
        const int32_t lo = clampToInt(x - reach), hi = clampToInt(int64_t{x} + reach + 1);
        std::pair<int32_t, int32_t> runs[2];
        const int32_t count = row.GetNearestFreeRuns(x, runs);
        bool freeWithin = false;
        for (int32_t i = 0; i < count; ++i)
          freeWithin = freeWithin || (runs[i].second >= lo && runs[i].first < hi);
        if (!freeWithin) SkipCovered(row, at, swept, direction, lo, hi);
      }
    }
  }

  const CPoint result = search.best;
  if (reserve)
    AddObstacle(result.x - m_halfWidth, result.y - m_halfHeight, result.x + m_halfWidth,
                result.y + m_halfHeight, true);
  return result;
}

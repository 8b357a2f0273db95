#include "model/free_space_map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

CIntervalSet::CRuns::iterator CIntervalSet::Find(int32_t x) {
  return std::lower_bound(m_runs.begin(), m_runs.end(), x,
                          [](const CRun& run, int32_t key) { return run.first < key; });
}

CIntervalSet::CRuns::const_iterator CIntervalSet::After(int32_t x) const {
  return std::upper_bound(m_runs.begin(), m_runs.end(), x,
                          [](int32_t key, const CRun& run) { return key < run.first; });
}

// A key at x with the coverage there, unless there is one; returns it.
CIntervalSet::CRuns::iterator CIntervalSet::KeyAt(int32_t x) {
  const auto it = Find(x);
  if (it != m_runs.end() && it->first == x) return it;
  const int32_t coverage = it == m_runs.begin() ? 1 : std::prev(it)->second;
  return m_runs.insert(it, CRun(x, coverage));
}

void CIntervalSet::CopyWindow(const CIntervalSet& row, int32_t lo, int32_t hi) {
  m_runs.clear();
  m_lo = std::max(lo, row.m_lo);
  m_hi = std::min(hi, row.m_hi);
  if (m_lo >= m_hi) return;
  const auto append = [this](int32_t x, int32_t coverage) {
    const int32_t before = m_runs.empty() ? 1 : m_runs.back().second;
    if (coverage != before) m_runs.emplace_back(x, coverage);
  };
  append(m_lo, row.GetCoverage(m_lo));
  for (auto it = row.After(m_lo); it != row.m_runs.end() && it->first < m_hi; ++it)
    append(it->first, it->second);
  append(m_hi, 1);
}

void CIntervalSet::Add(int32_t x1, int32_t x2, int32_t delta) {
  x1 = std::max(x1, m_lo);
  x2 = std::min(x2, m_hi);
  if (x1 >= x2 || delta == 0) return;
  KeyAt(x2);
  for (auto it = KeyAt(x1); it != m_runs.end() && it->first < x2; ++it) it->second += delta;
  MergeAt(x1);
  MergeAt(x2);
}

void CIntervalSet::MergeAt(int32_t x) {
  const auto it = Find(x);
  if (it == m_runs.end() || it->first != x) return;
  const int32_t before = it == m_runs.begin() ? 1 : std::prev(it)->second;
  if (it->second == before) m_runs.erase(it);
}

int32_t CIntervalSet::GetCoverage(int32_t x) const {
  const auto it = After(x);
  return it == m_runs.begin() ? 1 : std::prev(it)->second;
}

std::vector<std::pair<int32_t, int32_t>> CIntervalSet::GetFreeRuns() const {
  std::vector<std::pair<int32_t, int32_t>> runs;
  for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
    if (it->second != 0) continue;
    const auto next = std::next(it);
    runs.emplace_back(it->first, next == m_runs.end() ? INT32_MAX : next->first);
  }
  return runs;
}

int32_t CIntervalSet::GetNearestFreeRuns(int32_t x, std::pair<int32_t, int32_t> (&runs)[2]) const {
  const auto runAt = [this](CRuns::const_iterator it) {
    const auto next = std::next(it);
    return std::make_pair(it->first, next == m_runs.end() ? INT32_MAX : next->first);
  };
  int32_t count = 0;
  const auto after = After(x);
  for (auto it = after; it != m_runs.begin();) {
    --it;
    if (it->second == 0) {
      runs[count++] = runAt(it);
      break;
    }
  }
  // A run that reaches x leaves nothing nearer on the right.
  if (count == 1 && runs[0].second >= x) return count;
  for (auto it = after; it != m_runs.end(); ++it) {
    if (it->second == 0) {
      runs[count++] = runAt(it);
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

bool CNearestPointSearch::IsBeyondInX(int32_t x1, int32_t x2) const {
  if (!found) return false;
  // The nearest x of the closed range [x1, x2].
  int64_t dx = 0;
  if (targetX < x1) dx = int64_t{x1} - targetX;
  if (targetX > x2) dx = int64_t{targetX} - x2;
  return dx * dx > bestDistance;
}

void CNearestPointSearch::OfferRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Offer(std::clamp(targetX, left, right), std::clamp(targetY, top, bottom));
}

CFreeSpaceMap::CFreeSpaceMap(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
  Reset(bounds, itemWidth, itemHeight);
}

void CFreeSpaceMap::Reset(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
  m_halfWidth = static_cast<int32_t>((int64_t{itemWidth} + 1) / 2);
  m_halfHeight = static_cast<int32_t>((int64_t{itemHeight} + 1) / 2);
  m_events.clear();
  m_sweep.Clear();
  // Everything outside the area for the item's centre stays covered once;
  // with no room nothing is free.
  if (2 * int64_t{m_halfHeight} < int64_t{bounds.bottom} - bounds.top &&
      2 * int64_t{m_halfWidth} < int64_t{bounds.right} - bounds.left) {
    const int32_t x1 = bounds.left + m_halfWidth, x2 = bounds.right - m_halfWidth;
    m_events.emplace(bounds.top + m_halfHeight, CEvent{x1, x2, false, false});
    m_events.emplace(bounds.bottom - m_halfHeight, CEvent{x1, x2, true, false});
  }
  m_cursor = m_events.begin();
}

void CFreeSpaceMap::InsertEvent(int32_t y, const CEvent& event) {
  // An event inserted before the cursor belongs to the kept row at once.
  const bool beforeCursor = m_cursor == m_events.end() || y < m_cursor->first;
  m_events.emplace(y, event);
  if (beforeCursor) Apply(m_sweep, event, 1);
}

void CFreeSpaceMap::AddObstacle(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                bool reservation) {
  if (left > right || top > bottom) return;
  const int32_t x1 = left - m_halfWidth, x2 = right + m_halfWidth;
  InsertEvent(top - m_halfHeight, CEvent{x1, x2, true, reservation});
  InsertEvent(bottom + m_halfHeight, CEvent{x1, x2, false, reservation});
}

void CFreeSpaceMap::ClearReservations() {
  for (auto it = m_events.begin(); it != m_events.end();)
    it = it->second.reservation ? m_events.erase(it) : std::next(it);
  m_sweep.Clear();
  m_cursor = m_events.begin();
}

void CFreeSpaceMap::Apply(CIntervalSet& row, const CEvent& event, int32_t direction) {
  row.Add(event.x1, event.x2, event.addsCoverage ? direction : -direction);
}

void CFreeSpaceMap::MoveSweepTo(int32_t y) {
  while (m_cursor != m_events.end() && m_cursor->first <= y) {
    Apply(m_sweep, m_cursor->second, 1);
    ++m_cursor;
  }
  while (m_cursor != m_events.begin() && std::prev(m_cursor)->first > y) {
    --m_cursor;
    Apply(m_sweep, m_cursor->second, -1);
  }
}

CFreeSpaceMap::CEvents::iterator CFreeSpaceMap::ApplyRow(CIntervalSet& row, CEvents::iterator first,
                                                         int32_t y, int32_t direction,
                                                         CNearestPointSearch& search) {
  // Coverage is removed first and added last, so that a gap exactly as
  // high as the item, between an area ending and one beginning on this row,
  // is offered as the row itself.
  auto last = first;
  while (last != m_events.end() && last->first == y) ++last;
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (auto it = first; it != last; ++it) {
      const bool removes = it->second.addsCoverage == (direction < 0);
      if (removes == (pass == 0) && !search.IsBeyondInX(it->second.x1, it->second.x2))
        Apply(row, it->second, direction);
    }
    if (pass == 0) OfferRow(row, y, y, search);
  }
  return last;
}

void CFreeSpaceMap::OfferRow(const CIntervalSet& row, int32_t top, int32_t bottom,
                             CNearestPointSearch& search) {
  // All of the row's band lies equally far from the target in y, so only
  // the runs nearest in x can hold the nearest point.
  std::pair<int32_t, int32_t> runs[2];
  const int32_t count = row.GetNearestFreeRuns(search.targetX, runs);
  for (int32_t i = 0; i < count; ++i) search.OfferRect(runs[i].first, top, runs[i].second, bottom);
}

CPoint CFreeSpaceMap::FindNearestFree(int32_t x, int32_t y, bool reserve) {
  CNearestPointSearch search(x, y);
  // Farther rows cannot beat the best point once it is nearer than they are.
  auto beyond = [&search](int64_t rowDistance) {
    return search.found && rowDistance * rowDistance > search.bestDistance;
  };

  MoveSweepTo(y);
  // Before the first event and after the last one nothing is free.
  if (m_cursor != m_events.begin() && m_cursor != m_events.end())
    OfferRow(m_sweep, std::prev(m_cursor)->first, m_cursor->first, search);

  // Both ways at once, the nearer row first, so that the best point comes
  // close early and the rest of the sweep stays short. Points are ranked as
  // if the whole way down had been swept before the way up, which decides
  // between equally near ones.
  constexpr int64_t kUpOrders = int64_t{1} << 40;
  // Once a point is found, only what lies within its distance in x can
  // matter; the rows the sweep carries are cut to that.
  CIntervalSet down;
  if (search.found) {
    int64_t reach = static_cast<int64_t>(std::sqrt(static_cast<double>(search.bestDistance)));
    while (reach * reach < search.bestDistance) ++reach;
    reach += 1;
    const auto clampToInt = [](int64_t v) {
      return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    down.CopyWindow(m_sweep, clampToInt(x - reach), clampToInt(int64_t{x} + reach + 1));
  } else {
    down = m_sweep;
  }
  CIntervalSet up = down;
  auto downIt = m_cursor;
  auto upIt = m_cursor;
  int64_t downOrder = 1;
  int64_t upOrder = kUpOrders;
  for (;;) {
    const bool downOn = downIt != m_events.end() && !beyond(int64_t{downIt->first} - y);
    const bool upOn = upIt != m_events.begin() && !beyond(int64_t{y} - std::prev(upIt)->first);
    if (!downOn && !upOn) break;
    if (downOn && (!upOn || int64_t{downIt->first} - y <= int64_t{y} - std::prev(upIt)->first)) {
      search.order = downOrder++;
      const int32_t row = downIt->first;
      downIt = ApplyRow(down, downIt, row, 1, search);
      if (downIt != m_events.end()) OfferRow(down, row, downIt->first, search);
    } else {
      search.order = upOrder++;
      const int32_t row = std::prev(upIt)->first;
      upIt = m_events.lower_bound(row);
      ApplyRow(up, upIt, row, -1, search);
      if (upIt != m_events.begin()) OfferRow(up, std::prev(upIt)->first, row, search);
    }
  }

  const CPoint result = search.best;
  if (reserve)
    AddObstacle(result.x - m_halfWidth, result.y - m_halfHeight, result.x + m_halfWidth,
                result.y + m_halfHeight, true);
  return result;
}

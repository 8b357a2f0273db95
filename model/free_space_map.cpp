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

void CFreeSpaceMap::CExtent::Extend(const CArea& area) {
  left = std::min<int64_t>(left, area.x1);
  top = std::min<int64_t>(top, area.top);
  right = std::max<int64_t>(right, area.x2);
  bottom = std::max<int64_t>(bottom, area.bottom);
}

void CFreeSpaceMap::CExtent::Extend(const CExtent& other) {
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

CFreeSpaceMap::CFreeSpaceMap(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
  Reset(bounds, itemWidth, itemHeight);
}

void CFreeSpaceMap::Reset(const CRect& bounds, int32_t itemWidth, int32_t itemHeight) {
  m_halfWidth = static_cast<int32_t>((int64_t{itemWidth} + 1) / 2);
  m_halfHeight = static_cast<int32_t>((int64_t{itemHeight} + 1) / 2);
  m_obstacles.clear();
  m_reservations.clear();
  m_obstacleExtent = CExtent();
  m_reservationExtent = CExtent();
  // With no room nothing is free.
  m_hasRoom = 2 * int64_t{m_halfHeight} < int64_t{bounds.bottom} - bounds.top &&
              2 * int64_t{m_halfWidth} < int64_t{bounds.right} - bounds.left;
  if (m_hasRoom) {
    m_room = CArea{bounds.left + m_halfWidth, bounds.right - m_halfWidth,
                   bounds.top + m_halfHeight, bounds.bottom - m_halfHeight};
    m_obstacleExtent.Extend(m_room);
  }
}

void CFreeSpaceMap::AddObstacle(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                bool reservation) {
  if (left > right || top > bottom) return;
  const CArea area{left - m_halfWidth, right + m_halfWidth, top - m_halfHeight,
                   bottom + m_halfHeight};
  (reservation ? m_reservations : m_obstacles).push_back(area);
  (reservation ? m_reservationExtent : m_obstacleExtent).Extend(area);
}

void CFreeSpaceMap::ClearReservations() {
  m_reservations.clear();
  m_reservationExtent = CExtent();
}

bool CFreeSpaceMap::CollectEvents(int32_t x, int32_t y, int64_t reach) {
  const int64_t left = x - reach, right = x + reach, top = y - reach, bottom = y + reach;
  m_events.clear();
  // The free area takes coverage away at its top row and gives it back at
  // its bottom one.
  if (m_hasRoom) {
    m_events.push_back(CEvent{m_room.top, m_room.x1, m_room.x2, false});
    m_events.push_back(CEvent{m_room.bottom, m_room.x1, m_room.x2, true});
  }
  for (const std::vector<CArea>* areas : {&m_obstacles, &m_reservations})
    for (const CArea& a : *areas)
      if (a.x1 <= right && a.x2 >= left && a.top <= bottom && a.bottom >= top) {
        m_events.push_back(CEvent{a.top, a.x1, a.x2, true});
        m_events.push_back(CEvent{a.bottom, a.x1, a.x2, false});
      }
  // Within a row the order does not matter: coverage adds up.
  std::sort(m_events.begin(), m_events.end(),
            [](const CEvent& a, const CEvent& b) { return a.y < b.y; });
  CExtent all = m_obstacleExtent;
  all.Extend(m_reservationExtent);
  return all.left >= left && all.right <= right && all.top >= top && all.bottom <= bottom;
}

void CFreeSpaceMap::Apply(CIntervalSet& row, const CEvent& event, int32_t direction) {
  row.Add(event.x1, event.x2, event.addsCoverage ? direction : -direction);
}

size_t CFreeSpaceMap::ApplyRow(CIntervalSet& row, size_t first, int32_t y, int32_t direction,
                               CNearestPointSearch& search) const {
  // Coverage is removed first and added last, so that a gap exactly as
  // high as the item, between an area ending and one beginning on this row,
  // is offered as the row itself.
  size_t last = first;
  while (last != m_events.size() && m_events[last].y == y) ++last;
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (size_t i = first; i != last; ++i) {
      const CEvent& event = m_events[i];
      const bool removes = event.addsCoverage == (direction < 0);
      if (removes == (pass == 0) && !search.IsBeyondInX(event.x1, event.x2))
        Apply(row, event, direction);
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

void CFreeSpaceMap::Sweep(int32_t y, int32_t lo, int32_t hi, CNearestPointSearch& search) {
  const int32_t x = search.targetX;
  // Farther rows cannot beat the best point once it is nearer than they are.
  auto beyond = [&search](int64_t rowDistance) {
    return search.found && rowDistance * rowDistance > search.bestDistance;
  };

  // The band the target lies in: every edge at or above its row applied.
  const size_t count = m_events.size();
  const size_t cursor = static_cast<size_t>(
      std::upper_bound(m_events.begin(), m_events.end(), y,
                       [](int32_t row, const CEvent& event) { return row < event.y; }) -
      m_events.begin());
  CIntervalSet band;
  band.Clear(lo, hi);
  for (size_t i = 0; i != cursor; ++i) Apply(band, m_events[i], 1);
  // Before the first edge and after the last one nothing is free.
  if (cursor != 0 && cursor != count)
    OfferRow(band, m_events[cursor - 1].y, m_events[cursor].y, search);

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
    down.CopyWindow(band, clampToInt(x - reach), clampToInt(int64_t{x} + reach + 1));
  } else {
    down = band;
  }
  CIntervalSet up = down;
  size_t downIt = cursor;
  size_t upIt = cursor;
  int64_t downOrder = 1;
  int64_t upOrder = kUpOrders;
  for (;;) {
    const bool downOn = downIt != count && !beyond(int64_t{m_events[downIt].y} - y);
    const bool upOn = upIt != 0 && !beyond(int64_t{y} - m_events[upIt - 1].y);
    if (!downOn && !upOn) break;
    if (downOn &&
        (!upOn || int64_t{m_events[downIt].y} - y <= int64_t{y} - m_events[upIt - 1].y)) {
      search.order = downOrder++;
      const int32_t row = m_events[downIt].y;
      downIt = ApplyRow(down, downIt, row, 1, search);
      if (downIt != count) OfferRow(down, row, m_events[downIt].y, search);
    } else {
      search.order = upOrder++;
      const int32_t row = m_events[upIt - 1].y;
      while (upIt != 0 && m_events[upIt - 1].y == row) --upIt;
      ApplyRow(up, upIt, row, -1, search);
      if (upIt != 0) OfferRow(up, m_events[upIt - 1].y, row, search);
    }
  }
}

CPoint CFreeSpaceMap::FindNearestFree(int32_t x, int32_t y, bool reserve) {
  // Most items find room within a few of their own sizes.
  int64_t reach = std::max<int64_t>(64, 4 * (int64_t{m_halfWidth} + m_halfHeight));
  CNearestPointSearch search(x, y);
  for (;;) {
    const bool whole = CollectEvents(x, y, reach);
    const int32_t lo = static_cast<int32_t>(std::max<int64_t>(int64_t{x} - reach, INT32_MIN));
    const int32_t hi = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + reach + 1, INT32_MAX));
    search = CNearestPointSearch(x, y);
    Sweep(y, whole ? INT32_MIN : lo, whole ? INT32_MAX : hi, search);
    // A point within the box is one no area left out could hide, and
    // anything beyond the box is farther.
    // Short of the whole plane the box is under 2^32 across, so its square
    // fits 64 bits unsigned.
    if (whole || (search.found && static_cast<uint64_t>(search.bestDistance) <=
                                      static_cast<uint64_t>(reach) * static_cast<uint64_t>(reach)))
      break;
    reach *= 4;
  }

  const CPoint result = search.best;
  if (reserve)
    AddObstacle(result.x - m_halfWidth, result.y - m_halfHeight, result.x + m_halfWidth,
                result.y + m_halfHeight, true);
  return result;
}

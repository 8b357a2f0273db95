#include "model/free_space_map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

CIntervalSet::CRuns::iterator CIntervalSet::Find(int32_t x) {
  return std::lower_bound(m_runs.begin(), m_runs.end(), x,
                          [](const CRun& run, int32_t key) { return run.first < key; });
}

CIntervalSet::CRuns::const_iterator CIntervalSet::After(int32_t x) const {
  return std::upper_bound(m_runs.begin(), m_runs.end(), x,
                          [](int32_t key, const CRun& run) { return key < run.first; });
}

void CIntervalSet::CopyWindow(const CIntervalSet& row, int32_t lo, int32_t hi) {
  m_runs.clear();
  m_freeKeys = 0;
  m_lo = std::max(lo, row.m_lo);
  m_hi = std::min(hi, row.m_hi);
  if (m_lo >= m_hi) return;
  const auto append = [this](int32_t x, int32_t coverage) {
    const int32_t before = m_runs.empty() ? 1 : m_runs.back().second;
    if (coverage == before) return;
    m_runs.emplace_back(x, coverage);
    if (coverage == 0) ++m_freeKeys;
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
  // One search, then a walk over the keys inside the range: a row is
  // changed far more often than it is long. Iterators rather than indices,
  // which the checked builds would test on every step.
  auto first = Find(x1);
  const int32_t before = first == m_runs.begin() ? 1 : std::prev(first)->second;
  if (first == m_runs.end() || first->first != x1) {
    first = m_runs.insert(first, CRun(x1, before));
    if (before == 0) ++m_freeKeys;
  }
  auto it = first;
  int32_t last = before;
  for (const auto end = m_runs.end(); it != end && it->first < x2; ++it) {
    last = it->second;
    it->second += delta;
    if (last == 0) --m_freeKeys;
    if (it->second == 0) ++m_freeKeys;
  }
  const auto firstIndex = first - m_runs.begin();
  // From x2 on the coverage stays what it was.
  if (it == m_runs.end() || it->first != x2) {
    it = m_runs.insert(it, CRun(x2, last));
    if (last == 0) ++m_freeKeys;
  }
  if (it->second == std::prev(it)->second) Erase(it);
  first = m_runs.begin() + firstIndex;
  if (first->second == (first == m_runs.begin() ? 1 : std::prev(first)->second)) Erase(first);
}

void CIntervalSet::Erase(CRuns::iterator it) {
  if (it->second == 0) --m_freeKeys;
  m_runs.erase(it);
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
  // place, which spares the merge its buffer on every query.
  constexpr size_t kFewEdges = 4;
  if (events.size() - sorted <= kFewEdges) {
    for (auto it = middle; it != events.end(); ++it) {
      const auto at = std::upper_bound(events.begin(), it, *it, byRow);
      std::rotate(at, it, it + 1);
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
  return static_cast<size_t>(
      std::upper_bound(events.begin(), events.end(), y,
                       [](int32_t row, const CEvent& event) { return row < event.y; }) -
      events.begin());
}

void CFreeSpaceMap::CEdges::ApplySpanning(CIntervalSet& row, int32_t y) const {
  // An area whose edges both lie at or above y has come and gone.
  const int64_t from = int64_t{y} - tallest;
  auto it = std::lower_bound(events.begin(), events.end(), from,
                             [](const CEvent& event, int64_t r) { return event.y < r; });
  for (; it != events.end() && it->y <= y; ++it)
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
  bands.assign(static_cast<size_t>((rows + height - 1) / height), {});
}

void CFreeSpaceMap::CCoveredBands::Add(int32_t y1, int32_t y2, int32_t x1, int32_t x2) {
  if (x1 >= x2) return;
  // The bands whose every row lies strictly between y1 and y2: an item may
  // sit on the edge row of an area.
  const int64_t count = static_cast<int64_t>(bands.size());
  const int64_t first = std::max<int64_t>(FloorDiv(int64_t{y1} - top, height) + 1, 0);
  const int64_t last = std::min<int64_t>(-FloorDiv(top - int64_t{y2}, height) - 2, count - 1);
  for (int64_t k = first; k <= last; ++k) {
    auto& runs = bands[static_cast<size_t>(k)];
    // Merged with every run it overlaps or touches.
    auto it = std::lower_bound(runs.begin(), runs.end(), x1,
                               [](const std::pair<int32_t, int32_t>& run, int32_t x) {
                                 return run.second < x;
                               });
    int32_t lo = x1, hi = x2;
    auto end = it;
    while (end != runs.end() && end->first <= x2) {
      lo = std::min(lo, end->first);
      hi = std::max(hi, end->second);
      ++end;
    }
    it = runs.erase(it, end);
    runs.insert(it, std::make_pair(lo, hi));
  }
}

bool CFreeSpaceMap::CCoveredBands::Covers(int64_t k, int32_t lo, int32_t hi) const {
  if (lo >= hi) return true;
  const auto& runs = bands[static_cast<size_t>(k)];
  auto it = std::upper_bound(runs.begin(), runs.end(), lo,
                             [](int32_t x, const std::pair<int32_t, int32_t>& run) {
                               return x < run.first;
                             });
  return it != runs.begin() && std::prev(it)->second >= hi;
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
    m_fixedBands.bands.clear();
  }
  m_bands = m_fixedBands;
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
  m_bands = m_fixedBands;
}

bool CFreeSpaceMap::RowBelow(const CCursor& cursor, int32_t& row) const {
  const bool fixed = cursor.fixed != m_fixed.events.size();
  const bool reserved = cursor.reserved != m_reserved.events.size();
  if (!fixed && !reserved) return false;
  if (!reserved) row = m_fixed.events[cursor.fixed].y;
  else if (!fixed) row = m_reserved.events[cursor.reserved].y;
  else row = std::min(m_fixed.events[cursor.fixed].y, m_reserved.events[cursor.reserved].y);
  return true;
}

bool CFreeSpaceMap::RowAbove(const CCursor& cursor, int32_t& row) const {
  const bool fixed = cursor.fixed != 0, reserved = cursor.reserved != 0;
  if (!fixed && !reserved) return false;
  if (!reserved) row = m_fixed.events[cursor.fixed - 1].y;
  else if (!fixed) row = m_reserved.events[cursor.reserved - 1].y;
  else row = std::max(m_fixed.events[cursor.fixed - 1].y, m_reserved.events[cursor.reserved - 1].y);
  return true;
}

void CFreeSpaceMap::Apply(CIntervalSet& row, const CEvent& event, int32_t direction) {
  row.Add(event.x1, event.x2, event.addsCoverage ? direction : -direction);
}

bool CFreeSpaceMap::ApplyRow(CIntervalSet& row, CCursor& cursor, int32_t y, int32_t direction,
                             uint64_t limit, CNearestPointSearch& search) const {
  // The edges of the row in each set, as index ranges.
  const std::vector<CEvent>* sets[2] = {&m_fixed.events, &m_reserved.events};
  size_t* positions[2] = {&cursor.fixed, &cursor.reserved};
  size_t first[2], last[2];
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<CEvent>& events = *sets[s];
    size_t& at = *positions[s];
    if (direction > 0) {
      first[s] = at;
      while (at != events.size() && events[at].y == y) ++at;
      last[s] = at;
    } else {
      last[s] = at;
      while (at != 0 && events[at - 1].y == y) --at;
      first[s] = at;
    }
  }
  // Coverage is removed first and added last, so that a gap exactly as
  // high as the item, between an area ending and one beginning on this row,
  // is offered as the row itself.
  // What is left of the limit for the distance in x; the row itself lies
  // within it.
  const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{y} - search.targetY));
  const uint64_t limitInX = limit - dy * dy;
  const auto farther = [&search, limitInX](const CEvent& event) {
    uint64_t dx = 0;
    if (search.targetX < event.x1) dx = static_cast<uint64_t>(int64_t{event.x1} - search.targetX);
    if (search.targetX > event.x2) dx = static_cast<uint64_t>(int64_t{search.targetX} - event.x2);
    return dx * dx > limitInX;
  };
  // A row whose coverage did not change holds only points straight beyond
  // those offered for the band before it, or the very points offered for
  // the row itself: neither can be nearer.
  bool changed[2] = {false, false};
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t s = 0; s < 2; ++s)
      for (const CEvent* e = sets[s]->data() + first[s]; e != sets[s]->data() + last[s]; ++e) {
        const CEvent& event = *e;
        const bool removes = event.addsCoverage == (direction < 0);
        if (removes == (pass == 0) && !farther(event)) {
          Apply(row, event, direction);
          changed[pass] = true;
        }
      }
    if (pass == 0 && changed[0]) OfferRow(row, y, y, search);
  }
  return changed[1];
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
  const int64_t count = static_cast<int64_t>(m_bands.bands.size());
  const int64_t start = FloorDiv(int64_t{y} + direction - m_bands.top, m_bands.height);
  int64_t k = start;
  while (k >= 0 && k < count && m_bands.Covers(k, lo, hi)) k += direction;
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
  const int64_t count = static_cast<int64_t>(m_bands.bands.size());
  row = y;
  int64_t k = FloorDiv(row - m_bands.top, m_bands.height);
  const int64_t start = k;
  while (k >= 0 && k < count && m_bands.Covers(k, x, x + 1)) k += direction;
  if (k != start) {
    const int64_t passed = m_bands.top + (direction > 0 ? k : k + 1) * m_bands.height;
    row = direction > 0 ? std::max(row, passed) : std::min(row, passed);
  }
  row = PassBlocked(x, row, direction, stop);
  return row >= m_room.top && row <= m_room.bottom;
}

int64_t CFreeSpaceMap::PassBlocked(int32_t x, int64_t row, int32_t direction,
                                   int64_t stop) const {
  // The areas in the order they are met, by their nearer edge: once one
  // begins at or beyond the row reached, every area holding that row has
  // been seen. Only those within the tallest one's height of the row can
  // reach over it.
  const CEdges* sets[2] = {&m_fixed, &m_reserved};
  size_t at[2];
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<CEvent>& events = sets[s]->events;
    const int64_t from = row - direction * sets[s]->tallestBlock;
    at[s] = static_cast<size_t>(
        direction > 0 ? std::lower_bound(events.begin(), events.end(), from,
                                         [](const CEvent& e, int64_t r) { return e.y < r; }) -
                            events.begin()
                      : std::upper_bound(events.begin(), events.end(), from,
                                         [](int64_t r, const CEvent& e) { return r < e.y; }) -
                            events.begin());
  }
  for (;;) {
    if (direction > 0 ? row > stop : row < stop) return row;
    // The nearer of the next edges of the two sets.
    const CEvent* next = nullptr;
    int32_t from = 0;
    for (int32_t s = 0; s < 2; ++s) {
      const std::vector<CEvent>& events = sets[s]->events;
      if (direction > 0 ? at[s] == events.size() : at[s] == 0) continue;
      const CEvent& e = direction > 0 ? events[at[s]] : events[at[s] - 1];
      if (next == nullptr || (direction > 0 ? e.y < next->y : e.y > next->y)) {
        next = &e;
        from = s;
      }
    }
    if (next == nullptr || (direction > 0 ? next->y >= row : next->y <= row)) return row;
    if (direction > 0) ++at[from];
    else --at[from];
    const CEvent& e = *next;
    // A blocked area by its top going down, by its bottom going up.
    const bool nearEdge = direction > 0 ? e.addsCoverage && e.otherRow > e.y
                                        : !e.addsCoverage && e.otherRow < e.y;
    if (!nearEdge || x < e.x1 || x >= e.x2) continue;
    if (direction > 0 ? e.otherRow > row : e.otherRow < row) row = e.otherRow;
  }
}

uint64_t CFreeSpaceMap::ProbeLimit(int32_t x, int32_t y) const {
  // An area of no height, or upside down, takes coverage away on a row:
  // the columns alone cannot tell what is free then.
  if (!m_hasRoom || m_fixed.flat || m_reserved.flat) return UINT64_MAX;
  // A few columns around the target, an item's half width apart: in a
  // crowd the nearest free row of one of them is often near the answer.
  constexpr int32_t kSideColumns = 4;
  const int64_t step = std::max<int32_t>(m_halfWidth, 1);
  uint64_t best = UINT64_MAX;
  const int64_t nearest = std::clamp<int64_t>(y, m_room.top, m_room.bottom);
  // A target beside the room probes the room's nearest columns.
  const int64_t centre = std::clamp<int64_t>(x, m_room.x1, int64_t{m_room.x2} - 1);
  // Nearest columns first: a free row found there spares the others
  // most of their way.
  for (int32_t i = 0; i <= 2 * kSideColumns; ++i) {
    const int32_t k = i % 2 == 0 ? i / 2 : -(i + 1) / 2;
    const int64_t column = centre + k * step;
    const uint64_t dx = static_cast<uint64_t>(std::abs(column - x));
    if (column < m_room.x1 || column >= m_room.x2 || dx * dx >= best) continue;
    const int32_t c = static_cast<int32_t>(column);
    // Rows farther than this cannot bring the bound down.
    int64_t reach = INT64_MAX / 4;
    if (best != UINT64_MAX)
      reach = static_cast<int64_t>(std::sqrt(static_cast<double>(best - dx * dx))) + 1;
    int64_t distance = -1;
    for (const int32_t direction : {1, -1}) {
      int64_t row = 0;
      if (!FreeRowAlong(c, nearest, direction, y + direction * reach, row)) continue;
      if (distance < 0 || std::abs(row - y) < distance) distance = std::abs(row - y);
    }
    if (distance < 0) continue;
    const uint64_t d = static_cast<uint64_t>(distance);
    best = std::min(best, dx * dx + d * d);
  }
  return best;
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
    auto it = std::lower_bound(events.begin(), events.end(), from,
                               [](const CEvent& e, int64_t r) { return e.y < r; });
    for (; it != events.end() && it->y < p.y; ++it) {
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
  up = down;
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

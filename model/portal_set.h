#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>

class CPortal;

// The portals a shape has enabled, kept in address order: portals are
// members of the shape object, so that is the order in which the shape
// class declares them. A sorted array rather than a tree: a shape has a
// handful, and a node each cost more than reading the rest of the shape.
// The array lives in the set itself while the openings of most shapes fit,
// since a heap block per shape was a tenth of the allocations of a read.
class CPortalSet {
 public:
  using const_iterator = CPortal* const*;

  CPortalSet() = default;
  CPortalSet(const CPortalSet&) = delete;
  CPortalSet& operator=(const CPortalSet&) = delete;

  void insert(CPortal* portal) {
    CPortal** const it = std::lower_bound(m_data, m_data + m_size, portal, Less);
    if (it != m_data + m_size && *it == portal) return;
    const size_t at = size_t(it - m_data);
    if (m_size == m_capacity) Grow();
    std::copy_backward(m_data + at, m_data + m_size, m_data + m_size + 1);
    m_data[at] = portal;
    ++m_size;
  }
  void erase(CPortal* portal) {
    CPortal** const it = std::lower_bound(m_data, m_data + m_size, portal, Less);
    if (it == m_data + m_size || *it != portal) return;
    std::copy(it + 1, m_data + m_size, it);
    --m_size;
  }
  void clear() { m_size = 0; }

  const_iterator find(const CPortal* portal) const {
    const_iterator it = std::lower_bound(begin(), end(), portal, Less);
    return it != end() && *it == portal ? it : end();
  }
  size_t count(const CPortal* portal) const { return find(portal) != end() ? 1 : 0; }
  bool empty() const { return m_size == 0; }
  size_t size() const { return m_size; }
  const_iterator begin() const { return m_data; }
  const_iterator end() const { return m_data + m_size; }

 private:
  static constexpr size_t kInlineCapacity = 8;
  // Pointers into different objects compare only through std::less.
  static bool Less(const CPortal* a, const CPortal* b) { return std::less<const CPortal*>()(a, b); }

  void Grow() {
    const size_t capacity = m_capacity * 2;
    std::unique_ptr<CPortal*[]> grown(new CPortal*[capacity]);
    std::copy(m_data, m_data + m_size, grown.get());
    m_heap = std::move(grown);
    m_data = m_heap.get();
    m_capacity = capacity;
  }

  CPortal* m_inline[kInlineCapacity] = {};
  std::unique_ptr<CPortal*[]> m_heap;
  CPortal** m_data = m_inline;
  size_t m_size = 0;
  size_t m_capacity = kInlineCapacity;
};

#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

class CPortal;

// The portals a shape has enabled, kept in address order: portals are
// members of the shape object, so that is the order in which the shape
// class declares them. A sorted array rather than a tree: a shape has a
// handful, and a node each cost more than reading the rest of the shape.
class CPortalSet {
 public:
  using const_iterator = std::vector<CPortal*>::const_iterator;

  void insert(CPortal* portal) {
    // Room for the openings of most shapes, at once.
    if (m_portals.empty()) m_portals.reserve(kUsualCapacity);
    const auto it = std::lower_bound(m_portals.begin(), m_portals.end(), portal, Less);
    if (it != m_portals.end() && *it == portal) return;
    m_portals.insert(it, portal);
  }
  void erase(CPortal* portal) {
    const auto it = std::lower_bound(m_portals.begin(), m_portals.end(), portal, Less);
    if (it != m_portals.end() && *it == portal) m_portals.erase(it);
  }
  void clear() { m_portals.clear(); }

  const_iterator find(const CPortal* portal) const {
    const auto it = std::lower_bound(m_portals.begin(), m_portals.end(), portal, Less);
    return it != m_portals.end() && *it == portal ? it : m_portals.end();
  }
  size_t count(const CPortal* portal) const { return find(portal) != end() ? 1 : 0; }
  bool empty() const { return m_portals.empty(); }
  size_t size() const { return m_portals.size(); }
  const_iterator begin() const { return m_portals.begin(); }
  const_iterator end() const { return m_portals.end(); }

 private:
  static constexpr size_t kUsualCapacity = 8;
  // Pointers into different objects compare only through std::less.
  static bool Less(const CPortal* a, const CPortal* b) { return std::less<const CPortal*>()(a, b); }

  std::vector<CPortal*> m_portals;
};

#include "core/dc_stamps.h"

#include <algorithm>
#include <cstring>

namespace {

// Entries beyond this many mean pictures that never repeat: start afresh.
constexpr size_t kMaxEntries = 50000;
// A power of two; sightings are forgotten before it is half full.
constexpr size_t kSightingSlots = size_t{1} << 17;
constexpr size_t kMaxSightings = kSightingSlots / 2;

}  // namespace

CStampAtlas::CStampAtlas(int32_t width, int32_t height, int32_t bitsPerPixel)
    : m_width(width),
      m_height(height),
      m_bitsPerPixel(bitsPerPixel),
      m_stride((width * bitsPerPixel + 31) / 32 * 4) {
  m_dc = CreateCompatibleDC(nullptr);
  if (!m_dc) return;
  // Room for the two colours of a 1-bit table.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.header.biCompression = BI_RGB;
  if (bitsPerPixel == 1) {
    info.header.biClrUsed = 2;
    info.colours[1] = {255, 255, 255, 0};
  }
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                              &bits, nullptr, 0);
  if (!m_bitmap || !bits) return;
  m_previous = SelectObject(m_dc, m_bitmap);
  m_bits = static_cast<uint8_t*>(bits);
}

CStampAtlas::~CStampAtlas() {
  if (m_previous) SelectObject(m_dc, m_previous);
  if (m_bitmap) DeleteObject(m_bitmap);
  if (m_dc) DeleteDC(m_dc);
}

bool CStampAtlas::Allocate(int32_t width, int32_t height, POINT* at) {
  if (m_full || width <= 0 || height <= 0 || width > m_width) return false;
  // Heights rounded up to a few sizes let pictures of nearly one height
  // share a shelf.
  const int32_t shelfHeight = height <= 8 ? 8 : (height + 7) / 8 * 8;
  for (CShelf& shelf : m_shelves)
    if (shelf.height == shelfHeight && shelf.used + width <= m_width) {
      *at = {shelf.used, shelf.top};
      shelf.used += width;
      return true;
    }
  if (m_end + shelfHeight > m_height) {
    m_full = true;
    return false;
  }
  m_shelves.push_back({m_end, shelfHeight, width});
  *at = {0, m_end};
  m_end += shelfHeight;
  return true;
}

void CStampAtlas::Clear() {
  m_shelves.clear();
  m_end = 0;
  m_full = false;
}

uint32_t CStampAtlas::At(int32_t x, int32_t y) const {
  const uint8_t* row = m_bits + static_cast<ptrdiff_t>(y) * m_stride;
  if (m_bitsPerPixel == 1) return (row[x / 8] >> (7 - x % 8)) & 1u;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

uint32_t CStampAtlas::Raw(int32_t x, int32_t y) const {
  return reinterpret_cast<const uint32_t*>(m_bits + static_cast<ptrdiff_t>(y) * m_stride)[x];
}

void CStampAtlas::Set(int32_t x, int32_t y, uint32_t value) {
  uint8_t* row = m_bits + static_cast<ptrdiff_t>(y) * m_stride;
  if (m_bitsPerPixel == 32) {
    reinterpret_cast<uint32_t*>(row)[x] = value;
    return;
  }
  const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
  row[x / 8] = static_cast<uint8_t>(value ? row[x / 8] | bit : row[x / 8] & ~bit);
}

void CStampAtlas::Fill(const CRect& rect, uint32_t rgb) {
  GdiFlush();
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(m_bits + static_cast<ptrdiff_t>(y) * m_stride);
    std::fill(row + rect.left, row + rect.right, rgb);
  }
}

CDCStamps::CDCStamps()
    : m_masks(2048, 1024, 1), m_colours(1024, 1024, 32), m_scratch(1024, 256, 32),
      m_pictureMasks(2048, 2048, 1), m_pictureColours(2048, 2048, 32),
      m_sightings(kSightingSlots, 0) {}

bool CDCStamps::NoteSighting(const std::string& key, uint64_t kind) {
  // FNV-1a over 32-bit words: keys are made of them, and a shape's key is
  // long.
  uint64_t hash = 14695981039346656037ull ^ kind;
  const size_t words = key.size() / 4;
  for (size_t i = 0; i < words; ++i) {
    uint32_t word;
    std::memcpy(&word, key.data() + 4 * i, 4);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (size_t i = 4 * words; i < key.size(); ++i)
    hash = (hash ^ static_cast<uint8_t>(key[i])) * 1099511628211ull;
  // The table's slot comes from the low bits, which a product alone leaves
  // blind to the words' high bits.
  hash ^= hash >> 31;
  hash *= 0xBF58476D1CE4E5B9ull;
  hash ^= hash >> 29;
  hash |= 1;
  if (m_sightingCount >= kMaxSightings) {
    std::fill(m_sightings.begin(), m_sightings.end(), 0);
    m_sightingCount = 0;
  }
  for (size_t slot = hash & (kSightingSlots - 1);; slot = (slot + 1) & (kSightingSlots - 1)) {
    if (m_sightings[slot] == hash) return true;
    if (m_sightings[slot] == 0) {
      m_sightings[slot] = hash;
      ++m_sightingCount;
      return false;
    }
  }
}

CDCStamps::CEntry* CDCStamps::Find(CMap& map, const std::string& key, uint64_t kind) {
  // Most pictures are seen once; their sighting is all that is looked up.
  if (!NoteSighting(key, kind)) return nullptr;
  const auto at = map.find(key);
  if (at != map.end()) return &at->second;
  if (m_figures.size() + m_texts.size() + m_pictures.size() >= kMaxEntries) Forget();
  return &map[key];
}

bool CDCStamps::TakeMaking() {
  if (m_makingLeft <= 0) return false;
  --m_makingLeft;
  return true;
}

bool CDCStamps::Record(CEntry& entry, CMade made) {
  // Without room the picture may yet be kept after everything is forgotten.
  if (made == CMade::kMade) entry.state = CState::kKept;
  if (made == CMade::kRefused) entry.state = CState::kRefused;
  return made == CMade::kMade;
}

void CDCStamps::Forget() {
  m_figures.clear();
  m_texts.clear();
  m_pictures.clear();
  std::fill(m_sightings.begin(), m_sightings.end(), 0);
  m_sightingCount = 0;
  m_masks.Clear();
  m_colours.Clear();
  m_pictureMasks.Clear();
  m_pictureColours.Clear();
}

size_t CDCStamps::CountKept() const {
  size_t kept = 0;
  for (const CMap* map : {&m_figures, &m_texts, &m_pictures})
    for (const auto& entry : *map) kept += entry.second.state == CState::kKept;
  return kept;
}

size_t CDCStamps::CountKeptPictures() const {
  size_t kept = 0;
  for (const auto& entry : m_pictures) kept += entry.second.state == CState::kKept;
  return kept;
}

bool CDCStamps::PaintsAlike(HDC dc) {
  // The bitmap stays for a paint; asked again only after one.
  if (m_alikeKnown) return m_alike;
  m_alikeKnown = true;
  const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  BITMAP info = {};
  m_alike = GetObjectW(bitmap, sizeof info, &info) == sizeof info && info.bmBitsPixel == 32;
  return m_alike;
}

#pragma once
// Windows only: included by *_win32.cpp files and Windows-only tests.
#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/geometry.h"

// A top-down DIB section of 1 or 32 bits a pixel in its own memory device
// context, handed out in rectangles along shelves of a few heights; nothing
// is given back until the whole atlas is cleared. Once a rectangle finds no
// room the atlas is full until then.
class CStampAtlas {
 public:
  CStampAtlas(int32_t width, int32_t height, int32_t bitsPerPixel);
  ~CStampAtlas();
  CStampAtlas(const CStampAtlas&) = delete;
  CStampAtlas& operator=(const CStampAtlas&) = delete;

  bool IsValid() const { return m_bits != nullptr; }
  HDC Dc() const { return m_dc; }
  int32_t GetWidth() const { return m_width; }
  int32_t GetHeight() const { return m_height; }
  // A free rectangle of width x height, or false when none is left.
  bool Allocate(int32_t width, int32_t height, POINT* at);
  bool IsFull() const { return m_full; }
  void Clear();
  // After GdiFlush: a 32-bit pixel without its unused top byte, or a 1-bit
  // pixel as 0 or 1.
  uint32_t At(int32_t x, int32_t y) const;
  // A 32-bit pixel whole, top byte too.
  uint32_t Raw(int32_t x, int32_t y) const;
  // After GdiFlush: sets a 32-bit pixel, or a 1-bit pixel to 0 or 1.
  void Set(int32_t x, int32_t y, uint32_t value);
  // Flushes GDI first.
  void Fill(const CRect& rect, uint32_t rgb);

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  uint8_t* m_bits = nullptr;
  int32_t m_width, m_height, m_bitsPerPixel, m_stride;
  struct CShelf {
    int32_t top, height, used;
  };
  std::vector<CShelf> m_shelves;
  // The top of the next shelf.
  int32_t m_end = 0;
  bool m_full = false;
};

// Where a kept picture lies in its atlas, and the offset from the point it
// was drawn at to its top-left corner.
struct CStamp {
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t offsetX = 0, offsetY = 0;
};

// The pictures the view's surface keeps to copy instead of drawing again.
// Under Wine each point GDI transforms costs two slow roundings and each
// text a font-metrics query, while a copy of a few hundred pixels costs
// about as much as one short polygon; a course at one zoom repeats the same
// small figures (every number's ring), and one repaint the next the same
// texts and shapes; a whole shape copies in two, whatever it draws. A
// picture is kept once it is drawn a second time, and only by the surface's
// own checks that the copy paints the same pixels.
class CDCStamps {
 public:
  enum class CState : uint8_t { kSeenOnce, kKept, kRefused };
  // What making a picture came to: made, no room left, or a picture a copy
  // cannot paint alike.
  enum class CMade { kMade, kFull, kRefused };
  struct CEntry {
    CState state = CState::kSeenOnce;
    // One picture per fill and stroke; a shape's mask and colours.
    CStamp stamps[2];
  };

  CDCStamps();

  bool IsValid() const {
    return m_masks.IsValid() && m_colours.IsValid() && m_scratch.IsValid();
  }
  // Figures' masks: black where the figure paints, white elsewhere.
  CStampAtlas& Masks() { return m_masks; }
  // Texts as they are painted.
  CStampAtlas& Colours() { return m_colours; }
  // Text and shapes are painted here twice on different backgrounds before
  // they are kept: these two, as 32-bit pixels.
  CStampAtlas& Scratch() { return m_scratch; }
  static constexpr uint32_t kFirstBackground = 0x12F05A;
  static constexpr uint32_t kSecondBackground = 0xED0FA5;
  // Shapes kept whole: a mask black where the shape paints, and what it
  // paints there on black.
  bool HasPictures() const { return m_pictureMasks.IsValid() && m_pictureColours.IsValid(); }
  CStampAtlas& PictureMasks() { return m_pictureMasks; }
  CStampAtlas& PictureColours() { return m_pictureColours; }

  // The entry of a picture seen before, new (kSeenOnce) on its second
  // sighting; null on its first, which is only noted.
  CEntry* FindFigure(const std::string& key) { return Find(m_figures, key, 1); }
  CEntry* FindText(const std::string& key) { return Find(m_texts, key, 2); }
  CEntry* FindPicture(const std::string& key) { return Find(m_pictures, key, 3); }
  // Whether one more picture may be made before the next paint: making is
  // spread over paints so that none after a zoom takes long.
  bool TakeMaking();
  // A paint ended.
  void AllowMaking() {
    m_makingLeft = kMakingPerPaint;
    m_alikeKnown = false;
  }
  // Notes on the entry what making its pictures came to; true when made.
  static bool Record(CEntry& entry, CMade made);
  // Every picture and sighting, for a new zoom.
  void Forget();
  // How many figures, texts and shapes are kept; how many shapes.
  size_t CountKept() const;
  size_t CountKeptPictures() const;

  // Whether the bitmap selected into dc has 32 bits a pixel, the format the
  // atlases paint alike; asked again only after a paint.
  bool PaintsAlike(HDC dc);

 private:
  using CMap = std::unordered_map<std::string, CEntry>;
  static constexpr int32_t kMakingPerPaint = 300;
  CEntry* Find(CMap& map, const std::string& key, uint64_t kind);
  // Notes a sighting by the key's hash, without keeping the key; true when
  // it was noted before (or another key has the same hash).
  bool NoteSighting(const std::string& key, uint64_t kind);

  CStampAtlas m_masks, m_colours, m_scratch, m_pictureMasks, m_pictureColours;
  CMap m_figures, m_texts, m_pictures;
  // An open-addressed table of sightings' hashes; 0 is a free slot.
  std::vector<uint64_t> m_sightings;
  size_t m_sightingCount = 0;
  int32_t m_makingLeft = kMakingPerPaint;
  bool m_alikeKnown = false;
  bool m_alike = false;
};

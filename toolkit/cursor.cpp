/*
 * Supplies the program's cursors, each created on first use and then shared by later callers as a
 * function-local static. The arrow, I-beam, cross and move cursors are loaded from the system; the
 * two hands are drawn as character pictures, which BuildCursorPlanes turns into the two bit masks
 * CreateCursor expects. CCursor remembers whether it owns its handle, so that only the drawn ones
 * are destroyed.
 */
#include "toolkit/cursor.h"

namespace {
// Rows of 32 characters, read as one string of 1024.
const char* const kPointingHand =
    "            ~~                  "
    "           ~##~                 "
    "          ~#~~#~                "
    "          ~#~~#~                "
    "          ~#~~#~                "
    "          ~#~~#~~               "
    "          ~#~~###~~~            "
    "          ~#~~#~~###~           "
    "          ~#~~#~~#~~#~~         "
    "     ~~~  ~#~~#~~#~~###~        "
    "    ~###~ ~#~~#~~#~~#~~#~       "
    "    ~#~~#~~#~~#~~#~~#~~#~       "
    "     ~#~~#~#~~~~~~~~#~~#~       "
    "     ~#~~~##~~~~~~~~~~~#~       "
    "      ~#~~~#~~~~~~~~~~~#~       "
    "      ~#~~~~~~~~~~~~~~~#~       "
    "       ~#~~~~~~~~~~~~~~#~       "
    "       ~#~~~~~~~~~~~~~#~        "
    "        ~#~~~~~~~~~~~~#~        "
    "        ~#~~~~~~~~~~~~#~        "
    "         ~#~~~~~~~~~~#~         "
    "          ~#~~~~~~~~~#~         "
    "           ~#~~~~~~~#~          "
    "           ~#~~~~~~~#~          "
    "           ~#########~          "
    "          ~###########~         "
    "          ~###########~         "
    "          ~###########~         "
    "          ~###########~         "
    "          ~###########~         "
    "           ~~~~~~~~~~~          "
    "                                ";

const char* const kGrabHand =
    "                                "
    "                                "
    "                                "
    "                                "
    "                                "
    "               ~~               "
    "            ~~~##~~~            "
    "           ~###~~###~           "
    "          ~#~~#~~#~~#~~         "
    "          ~#~~#~~#~~###~        "
    "         ~##~~#~~#~~#~~#~       "
    "        ~#~#~~#~~#~~#~~#~       "
    "       ~#~~#~~~~~~~~#~~#~       "
    "       ~#~~#~~~~~~~~~~~#~       "
    "       ~#~~~~~~~~~~~~~~#~       "
    "       ~#~~~~~~~~~~~~~~#~       "
    "       ~#~~~~~~~~~~~~~~#~       "
    "        ~#~~~~~~~~~~~~#~        "
    "        ~#~~~~~~~~~~~~#~        "
    "         ~#~~~~~~~~~~~#~        "
    "         ~#~~~~~~~~~~#~         "
    "          ~#~~~~~~~~~#~         "
    "           ~#~~~~~~~#~          "
    "           ~#~~~~~~~#~          "
    "           ~#########~          "
    "          ~###########~         "
    "          ~###########~         "
    "          ~###########~         "
    "          ~###########~         "
    "          ~###########~         "
    "           ~~~~~~~~~~~          "
    "                                ";
}  // namespace

// System cursors from LoadCursorW are shared and must not be destroyed; a handle from CreateCursor
// must be released by its owner.
CCursor::~CCursor() {
  if (m_owned && m_handle) DestroyCursor(m_handle);
}

CCursorPlanes BuildCursorPlanes(const std::string& picture) {
  CCursorPlanes planes;
  // Only 16 by 16 and 32 by 32 pictures are accepted. With any other length the size is not set
  // and the planes stay empty.
  if (picture.size() != 256 && picture.size() != 1024) return planes;
  planes.size = picture.size() == 256 ? 16 : 32;
  // One bit for each pixel: 1024 characters give 128 bytes, 4 to a row, and 256 give 32 bytes, 2
  // to a row.
  const size_t bytes = picture.size() / 8;
  planes.andPlane.assign(bytes, 0);
  planes.xorPlane.assign(bytes, 0);
  // Both bits live outside the loop, so an unknown character repeats the pixel before it.
  bool andBit = false;
  bool xorBit = false;
  for (size_t i = 0; i < picture.size(); ++i) {
    // The screen is ANDed with the first bit and XORed with the second: 1,0 leaves it as it is,
    // 0,0 gives black, 0,1 white and 1,1 inverts it.
    switch (picture[i]) {
      case ' ': andBit = true, xorBit = false; break;
      case '#': andBit = false, xorBit = false; break;
      case '~': andBit = false, xorBit = true; break;
      case 'I': andBit = true, xorBit = true; break;
      default: break;
    }
    // The leftmost pixel is the highest bit. Character 35, row 1 and column 3, sets 0x10 in byte
    // 4.
    const uint8_t bit = uint8_t(0x80 >> (i % 8));
    if (andBit) planes.andPlane[i / 8] |= bit;
    if (xorBit) planes.xorPlane[i / 8] |= bit;
  }
  return planes;
}

// The caller owns the handle returned. A picture of the wrong length gives null, which the CCursor
// destructor skips.
HCURSOR CCursor::CreateFromPicture(int32_t hotX, int32_t hotY, const char* picture) {
  const CCursorPlanes planes = BuildCursorPlanes(picture);
  if (planes.size == 0) return nullptr;
  return CreateCursor(GetModuleHandleW(nullptr), hotX, hotY, planes.size, planes.size, planes.andPlane.data(),
                      planes.xorPlane.data());
}

const CCursor& GetArrowCursor() {
  static const CCursor cursor(LoadCursorW(nullptr, IDC_ARROW), false);
  return cursor;
}

const CCursor& GetIBeamCursor() {
  static const CCursor cursor(LoadCursorW(nullptr, IDC_IBEAM), false);
  return cursor;
}

const CCursor& GetCrossCursor() {
  static const CCursor cursor(LoadCursorW(nullptr, IDC_CROSS), false);
  return cursor;
}

const CCursor& GetSizeAllCursor() {
  static const CCursor cursor(LoadCursorW(nullptr, IDC_SIZEALL), false);
  return cursor;
}

const CCursor& GetPointingHandCursor() {
  // The hot spot, counted from 0, is the first dark pixel at the tip of the raised finger.
  static const CCursor cursor(CCursor::CreateFromPicture(12, 1, kPointingHand), true);
  return cursor;
}

const CCursor& GetGrabHandCursor() {
  // Here the hot spot lies inside the palm, near the middle of the picture.
  static const CCursor cursor(CCursor::CreateFromPicture(16, 14, kGrabHand), true);
  return cursor;
}

#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A mouse pointer: a stock cursor of the system, or one drawn by the program
// from a text picture, which the cursor then owns.
class CCursor {
 public:
  CCursor(HCURSOR handle, bool owned) : m_handle(handle), m_owned(owned) {}
  ~CCursor();
  CCursor(const CCursor&) = delete;
  CCursor& operator=(const CCursor&) = delete;

  // Shows the cursor; a cursor that could not be made hides the pointer.
  void Set() const { SetCursor(m_handle); }
  HCURSOR GetHandle() const { return m_handle; }

  // A cursor drawn from a picture of 16 x 16 or 32 x 32 characters; the
  // handle is null for a picture of any other length.
  static HCURSOR CreateFromPicture(int32_t hotX, int32_t hotY, const char* picture);

 private:
  HCURSOR m_handle;
  bool m_owned;
};

// The AND and XOR bit planes of a cursor picture, rows from the top, most
// significant bit first: ' ' transparent, '#' black, '~' white, 'I' inverted
// screen, anything else repeats the previous kind (black at the start).
struct CCursorPlanes {
  int32_t size = 0;  // 16 or 32; 0 when the picture has another length
  std::vector<uint8_t> andPlane;
  std::vector<uint8_t> xorPlane;
};
CCursorPlanes BuildCursorPlanes(const std::string& picture);

const CCursor& GetArrowCursor();
const CCursor& GetIBeamCursor();
const CCursor& GetCrossCursor();
const CCursor& GetSizeAllCursor();
const CCursor& GetPointingHandCursor();
const CCursor& GetGrabHandCursor();

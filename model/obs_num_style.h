#pragma once
// The three ways an obstacle number is drawn. Each is one program-wide
// object, chosen by the small id that course files store.
#include <cstdint>

#include "core/ui_text.h"

class CGraphics;
class CObsNum;

class CObsNumStyle {
 public:
  CObsNumStyle(const CObsNumStyle&) = delete;
  CObsNumStyle& operator=(const CObsNumStyle&) = delete;

  // slot 0
  virtual int32_t GetId() const = 0;
  // slot 1
  virtual CLS::Id GetNameId() const = 0;
  // slots 2 and 3: the style's outlined and filled entries of the number
  // dialog's style list.
  virtual CLS::Id GetPlainTextId() const = 0;
  virtual CLS::Id GetFilledTextId() const = 0;
  // slot 4: draws the marker with the colours already set; returns its
  // half-width.
  virtual int32_t DrawNumber(CGraphics& graphics, CObsNum& number) const = 0;
  // slot 5: the number's points text.
  virtual void UpdateText(CObsNum& number) const;

 protected:
  CObsNumStyle() = default;
  ~CObsNumStyle() = default;
};

enum ObsNumStyleId : int32_t {
  kUkcStyle = 0,
  kCircleStyle = 1,
  kSquareStyle = 2,
};

// Any id other than 0 to 2 (a damaged file) gives the circle style, the one
// older files use.
const CObsNumStyle& GetObsNumStyle(int32_t id);

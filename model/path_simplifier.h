#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry.h"

// Reduces a run of points to the few key points through which a smooth
// spline stays within a tolerance of them. Each span between key points is
// fitted with one cubic segment and split at its middle record while a record
// strays from it.
class CPathSimplifier {
 public:
  // What made a record a key record.
  enum Key : int32_t {
    kOrdinary = 0,
    kFixed = 1,  // given by the caller
    kEnd = 2,    // first or last record
    kSplit = 3,  // added by a split
  };

  void AddPoint(int32_t x, int32_t y, bool fixed);
  // A tolerance of -1 keeps every record. With splitFixedSpans, a span
  // between two fixed records is split once even when it fits.
  void Simplify(int32_t tolerance, bool splitFixedSpans);
  // One sweep over the spans; true when none strayed.
  bool RefinePass(int32_t tolerance, bool splitFixedSpans);

  int32_t GetCount() const { return static_cast<int32_t>(records.size()); }
  int32_t GetKeyCount() const { return keyCount; }
  CPoint GetPoint(int32_t index) const;
  void SetPoint(int32_t index, int32_t x, int32_t y);
  int32_t IsKey(int32_t index) const;
  // The next key record after index, or GetCount() when there is none.
  int32_t NextKey(int32_t index) const;

 private:
  struct CRecord {
    int32_t x;
    int32_t y;
    int32_t key;
    int32_t length;  // stroke length from the first record
  };
  // The records of a span, one per inner record, straying from its segment.
  bool Strays(int32_t b, int32_t s, int32_t c, int32_t d, int32_t tolerance) const;
  int32_t SplitCandidate(int32_t s, int32_t c) const;
  void MakeKey(int32_t index, int32_t key);

  // Room for this many records comes with the first: most strokes fit.
  static constexpr size_t kUsualRecords = 64;
  std::vector<CRecord> records;
  int32_t keyCount = 0;
};

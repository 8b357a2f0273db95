#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CCourse;
class CObsNum;
class CObsNumStyle;
class CPortalGrid;

// What a label part is made of.
enum LabelKind : int32_t {
  kNoLabelKind = 0,
  kDigitLabel = 1,
  kCapitalLabel = 2,
  kSmallLetterLabel = 3,
};

// A parsed obstacle-number label of one or two parts ("12", "3b", "AA").
// Values are zero-based: digits count from "1" as 0 ("0" is -1), letters in
// bijective base 26 from "A" as 0 ("AA" is 26). Anything else parses as all
// zeros, kind none.
struct CObsLabel {
  int32_t kind1 = kNoLabelKind;
  int32_t kind2 = kNoLabelKind;
  int32_t value1 = 0;
  int32_t value2 = 0;

  void Parse(const std::wstring& text);
  std::wstring Format() const;
  void Set(int32_t kind1_, int32_t value1_, int32_t kind2_, int32_t value2_);
};

// The kind of the label's first part.
int32_t GetObsLabelKind(const std::wstring& text);

// Label order: first value, then second value, then stacking order. Kinds
// are not compared.
struct CompareObsNums {
  bool operator()(const CObsNum* a, const CObsNum* b) const;
};

// The numbers of one style, fill and label kind, kept in label order. In
// automatic mode the sequence keeps its labels consecutive as numbers come
// and go; it always knows the label the next new number gets.
class CObsNumSequence {
 public:
  // Automatic numbering starts on for any sequence with a label kind.
  CObsNumSequence(CCourse* course_, const CObsNumStyle* style_, bool filled_, int32_t kind_);
  CObsNumSequence(const CObsNumSequence&) = delete;
  CObsNumSequence& operator=(const CObsNumSequence&) = delete;

  // fromFile: read numbers keep their labels, so a label that breaks the run
  // switches automatic numbering off instead of renumbering. Returns the
  // sequence's new last-use stamp.
  int32_t Add(CObsNum* number, bool fromFile);
  void Remove(CObsNum* number);
  // Every number leaves, the sequence ending as the last removal leaves it.
  void RemoveAll();
  void SetAutomatic(bool on);
  void SetNextLabel(const std::wstring& label) { nextLabel = label; }
  std::wstring GetNextLabel() const { return nextLabel; }
  // Relabels every number consecutively; keep, when given, is a label left
  // free for a number about to be added.
  void Renumber(const CObsLabel* keep);
  // Later labels on top of earlier ones.
  void RestoreDrawingOrder();
  bool IsConsecutive(bool allowGaps) const;
  // For a reversed course: moves each number to the other side of its
  // obstacle and hands the labels out in reverse.
  void Reverse();
  void ReverseLabels();
  // next is the number after it in label order, if any; the grid, when
  // given, narrows each opening search.
  void MoveNumberForReverse(CObsNum* number, const CObsNum* next, const CPortalGrid* grid);

  CCourse* course;
  const CObsNumStyle* style;
  bool filled;
  int32_t kind;
  bool automatic;
  int32_t stamp = 0;
  std::wstring nextLabel;
  std::set<CObsNum*, CompareObsNums> numbers;

 private:
  bool IsConsecutive(const std::vector<CObsLabel>& labels, bool allowGaps) const;
  // order is the set's numbers in its order, labels their parsed labels.
  void ReverseLabels(const std::vector<CObsNum*>& order, const std::vector<CObsLabel>& labels);
  // The label of the given kind and first value, without second part.
  std::wstring FormatFirst(int32_t value1) const;
  // Whether renumbering and restacking would change nothing; worked out
  // when first asked after any other change, then kept by the numbers
  // added at the end, so that a read costs no walk per number.
  bool IsSettled();

  enum CSettled { kUnknown, kSettled, kUnsettled };
  CSettled m_settled = kUnknown;
};

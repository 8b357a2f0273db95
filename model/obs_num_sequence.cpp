#include "model/obs_num_sequence.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/text_font.h"
#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_style.h"
#include "model/portal.h"
#include "model/portal_grid.h"

namespace {

constexpr int64_t kMaxValue = std::numeric_limits<int32_t>::max();

int32_t CharKind(uint32_t c) {
  if (c >= '0' && c <= '9') return kDigitLabel;
  if (c >= 'A' && c <= 'Z') return kCapitalLabel;
  if (c >= 'a' && c <= 'z') return kSmallLetterLabel;
  return kNoLabelKind;
}

uint32_t BaseChar(int32_t kind) {
  switch (kind) {
    case kDigitLabel:
      return '0';
    case kCapitalLabel:
      return 'A';
    default:
      return 'a';
  }
}

// Puts the part's characters in front of text; a kind the labels do not
// have, or a value below the part's range, adds nothing.
void PrependPart(std::wstring& text, int32_t kind, int32_t value) {
  if (kind < kDigitLabel || kind > kSmallLetterLabel) return;
  const int64_t base = kind == kDigitLabel ? 10 : 26;
  // Letters count from 1 with no zero digit.
  const int64_t offset = kind == kDigitLabel ? 0 : 1;
  int64_t n = int64_t{value} + 1;
  if (n < offset) return;
  // Filled from the back: a label is formatted for every number a
  // renumbering walks, so it is built without growing a string.
  wchar_t part[16];
  size_t first = sizeof part / sizeof part[0];
  do {
    part[--first] = wchar_t(BaseChar(kind) + uint32_t((n - offset) % base));
    n = (n - offset) / base;
  } while (n > 0);
  text.insert(0, part + first, sizeof part / sizeof part[0] - first);
}

// Format into a string that may be reused, so that a walk over many
// labels keeps one buffer.
void FormatInto(const CObsLabel& label, std::wstring& text) {
  text.clear();
  PrependPart(text, label.kind2, label.value2);
  PrependPart(text, label.kind1, label.value1);
}

int32_t NextStamp() {
  static int32_t counter = 0;
  return ++counter;
}

CObsLabel ParseLabel(const CObsNum* number) {
  CObsLabel label;
  label.Parse(number->label);
  return label;
}

// The label a renumbering gives the next number, p being its present one:
// the same main value as the number before it counts on the second part.
void StepRenumbered(const CObsLabel& p, CObsLabel& n, int32_t& previousFirst) {
  if (p.value1 == previousFirst) {
    ++n.value2;
  } else {
    ++n.value1;
    n.value2 = 0;
    n.kind2 = p.kind2;
  }
  previousFirst = p.value1;
}

// Measures the numbers a renumbering or reversal relabels, each label's look
// once. A number's drawing depends on its label only through its
// characters' advances, and otherwise on its points text, the course's
// class, its angle and whether numbers show. The bounds surface works at
// scale one in whole units, so a drawing that lies inside the surface's
// limits both at the origin and where the number stands measures there as
// at the origin moved by the number's position; the styles' paths all
// enclose an area, so every point they reach lies inside what they measure.
class CRelabelMeasure {
 public:
  void UpdateBounds(CObsNum& number) {
    if (number.course == nullptr || !number.course->ShowNumbers ||
        number.label.size() > kLongestKey) {
      number.UpdateBounds();
      return;
    }
    // As CShape::UpdateBounds starts.
    number.UpdateGeometry();
    number.diffState = number.course->GetDiffState(&number);
    const CEntry* entry = Find(number);
    if (entry == nullptr) {
      if (entries.size() == kMostEntries) {
        number.UpdateBounds();
        return;
      }
      CEntry added{key, number.pointsText, number.course->UKCClass, number.placement.angle,
                   CRect(), 0};
      added.extent = number.MeasureDrawingAt(CPlacement(0, 0, added.angle), kWide);
      added.size = number.size;
      entries.push_back(std::move(added));
      entry = &entries.back();
    }
    const CRect& e = entry->extent;
    const int64_t x = number.placement.x;
    const int64_t y = number.placement.y;
    if (e.IsEmpty() || !Inside(e, 0, 0) || !Inside(e, x, y)) {
      number.UpdateBounds();
      return;
    }
    number.size = entry->size;
    number.SetDrawnBounds(CRect(int32_t(e.left + x), int32_t(e.top + y), int32_t(e.right + x),
                                int32_t(e.bottom + y)));
  }

 private:
  // Beyond these a label or the variety of labels is not worth keeping.
  static constexpr size_t kLongestKey = 32;
  static constexpr size_t kMostEntries = 16;
  // Where nothing a number draws at the origin is clipped.
  static constexpr CRect kWide{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

  struct CEntry {
    std::vector<uint32_t> advances;
    std::wstring pointsText;
    int32_t ukcClass;
    CAngle angle;
    CRect extent;
    int32_t size;
  };

  // Strictly inside the surface's limits, so that nothing is clipped and
  // every point rounds as at the origin.
  static bool Inside(const CRect& extent, int64_t x, int64_t y) {
    static const CRect limits = CBoundsGraphics().GetDeviceBounds();
    return extent.left + x > limits.left && extent.right + x < limits.right &&
           extent.top + y > limits.top && extent.bottom + y < limits.bottom;
  }

  // The entry of the number's look, with key holding its advances.
  const CEntry* Find(const CObsNum& number) {
    // At size 2048 a character's width is its advance.
    static const CTextFont regular(2048, false);
    static const CTextFont bold(2048, true);
    key.clear();
    for (const wchar_t unit : number.label)
      key.push_back(uint32_t(regular.GetCharWidth(uint16_t(unit))) << 16 |
                    uint32_t(bold.GetCharWidth(uint16_t(unit))));
    for (const CEntry& entry : entries)
      if (entry.advances == key && entry.pointsText == number.pointsText &&
          entry.ukcClass == number.course->UKCClass && entry.angle == number.placement.angle)
        return &entry;
    return nullptr;
  }

  std::vector<CEntry> entries;
  std::vector<uint32_t> key;
};

// RestoreDrawingOrder for the numbers from first to last, in set order. A
// number brought to the front has the newest serial, so every number after
// the first one out of order is brought to the front in turn.
template <typename Iterator>
void RestackInLabelOrder(Iterator first, Iterator last) {
  int32_t serial = -1;
  for (; first != last && (*first)->serial >= serial; ++first) serial = (*first)->serial;
  if (first == last) return;
  const std::vector<CShape*> restacked(first, last);
  CShape::BringToFront(restacked);
}

bool CourseHasEntryOrJump(const CCourse& course) {
  for (CShape* shape : course.shapes)
    for (const CPortal* portal : shape->portals)
      if ((portal->GetKind() & kEntryOrJumpPortals) != 0) return true;
  return false;
}

}  // namespace

void CObsLabel::Parse(const std::wstring& text) {
  *this = CObsLabel();
  // Most labels are a few plain digits, parsed for every comparison the
  // set makes; nine of them cannot leave the range.
  if (!text.empty() && text.size() <= 9) {
    int32_t digits = 0;
    for (const wchar_t unit : text) {
      if (unit < L'0' || unit > L'9') break;
      digits = digits * 10 + (unit - L'0');
      if (&unit == &text.back()) {
        kind1 = kDigitLabel;
        value1 = digits - 1;
        return;
      }
    }
  }
  int32_t kinds[2] = {kNoLabelKind, kNoLabelKind};
  // 64-bit, and checked after every character, so that a long label is
  // refused instead of wrapping.
  int64_t values[2] = {0, 0};
  int64_t counts[2] = {0, 0};
  int part = -1;
  for (const wchar_t unit : text) {
    uint32_t c = uint32_t(unit);
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width forms
    const int32_t kind = CharKind(c);
    if (kind == kNoLabelKind) return;
    if (part < 0) {
      part = 0;
      kinds[0] = kind;
    } else if (kind != kinds[part]) {
      if (part == 1) return;
      part = 1;
      kinds[1] = kind;
    }
    const int64_t base = kind == kDigitLabel ? 10 : 26;
    values[part] = values[part] * base + (c - BaseChar(kind));
    if (kind != kDigitLabel) counts[part] = counts[part] * base + 1;
    if (values[part] + counts[part] - 1 > kMaxValue) {
      *this = CObsLabel();
      return;
    }
  }
  if (part < 0) return;
  kind1 = kinds[0];
  value1 = int32_t(values[0] + counts[0] - 1);
  if (part == 1) {
    kind2 = kinds[1];
    value2 = int32_t(values[1] + counts[1] - 1);
  }
}

std::wstring CObsLabel::Format() const {
  std::wstring text;
  FormatInto(*this, text);
  return text;
}

void CObsLabel::Set(int32_t kind1_, int32_t value1_, int32_t kind2_, int32_t value2_) {
  kind1 = kind1_;
  value1 = value1_;
  kind2 = kind2_;
  value2 = value2_;
}

int32_t GetObsLabelKind(const std::wstring& text) {
  CObsLabel label;
  label.Parse(text);
  return label.kind1;
}

bool CompareObsNums::operator()(const CObsNum* a, const CObsNum* b) const {
  const CObsLabel la = ParseLabel(a);
  const CObsLabel lb = ParseLabel(b);
  return std::tie(la.value1, la.value2, a->serial) < std::tie(lb.value1, lb.value2, b->serial);
}

bool CompareObsNumSequences::operator()(const CObsNumSequence* a,
                                        const CObsNumSequence* b) const {
  const int32_t styleA = a->style->GetId();
  const int32_t styleB = b->style->GetId();
  return std::tie(styleA, a->filled, a->kind) < std::tie(styleB, b->filled, b->kind);
}

CObsNumSequence::CObsNumSequence(CCourse* course_, const CObsNumStyle* style_, bool filled_,
                                 int32_t kind_)
    : course(course_),
      style(style_),
      filled(filled_),
      kind(kind_),
      automatic(kind_ != kNoLabelKind),
      nextLabel(FormatFirst(0)) {}

std::wstring CObsNumSequence::FormatFirst(int32_t value1) const {
  CObsLabel label;
  label.Set(kind, value1, kNoLabelKind, 0);
  return label.Format();
}

int32_t CObsNumSequence::Add(CObsNum* number, bool fromFile) {
  // Most numbers come after every other, as a read brings them. Labels are
  // parsed once each here: a read adds every number of the file.
  const CObsLabel p = ParseLabel(number);
  const CObsNum* last = numbers.empty() ? nullptr : *numbers.rbegin();
  const CObsLabel lastLabel = last != nullptr ? ParseLabel(last) : CObsLabel();
  const bool atEnd = last == nullptr || std::tie(lastLabel.value1, lastLabel.value2, last->serial) <
                                            std::tie(p.value1, p.value2, number->serial);
  bool appending = false;
  if (kind == kNoLabelKind) {
    nextLabel = number->label;
  } else {
    if (automatic) {
      const auto place = atEnd ? numbers.end() : numbers.lower_bound(number);
      const CObsNum* before = place != numbers.begin() ? *std::prev(place) : nullptr;
      const CObsNum* after = place != numbers.end() ? *place : nullptr;
      if (fromFile && ((before != nullptr && before->label == number->label) ||
                       (after != nullptr && after->label == number->label))) {
        automatic = false;
      } else if (before == nullptr) {
        automatic = p.value1 == 0 && p.value2 == 0;
      } else {
        const CObsLabel b = before == last ? lastLabel : ParseLabel(before);
        // A second value equal to the new one is a same-valued duplicate
        // ("3" after "3a"), which only a file can bring.
        if (b.value1 == p.value1)
          automatic = !(int64_t{b.value2} < int64_t{p.value2} - 1 ||
                        (fromFile && b.value2 == p.value2));
        else
          automatic = int64_t{p.value1} == int64_t{b.value1} + 1 && p.value2 == 0;
      }
      // A number after every other, with a first value none of them has,
      // leaves a settled run as it is: only the new number can need a new
      // label or a place on top.
      appending = automatic && place == numbers.end() && IsSettled() &&
                  (before == nullptr || lastLabel.value1 != p.value1);
      if (automatic && !appending) Renumber(&p);
    }
    CObsLabel next = p;
    int32_t& grown = p.kind2 != kNoLabelKind ? next.value2 : next.value1;
    if (grown < kMaxValue) ++grown;
    nextLabel = next.Format();
  }
  // Only a hint: where renumbering moved the place, the set finds it.
  if (atEnd)
    numbers.insert(numbers.end(), number);
  else
    numbers.insert(number);
  if (appending) {
    if (last != nullptr && number->serial < last->serial) number->BringToFront();
    // The run stays settled when the new label, still p since appending
    // renumbers nothing, is the one a renumbering would give it.
    CObsLabel renumbered = p;
    renumbered.Set(kind, renumbered.value1, renumbered.kind2, 0);
    if (renumbered.Format() != number->label) m_settled = kUnknown;
  } else if (automatic) {
    RestoreDrawingOrder();
  }
  stamp = NextStamp();
  return stamp;
}

bool CObsNumSequence::IsSettled() {
  if (m_settled != kUnknown) return m_settled == kSettled;
  m_settled = kUnsettled;
  // As Renumber(nullptr) walks, changing nothing.
  CObsLabel n;
  n.Set(kind, -1, kNoLabelKind, 0);
  int32_t previousFirst = -1;
  int32_t lastSerial = -1;
  for (const CObsNum* number : numbers) {
    const CObsLabel p = ParseLabel(number);
    StepRenumbered(p, n, previousFirst);
    if (n.Format() != number->label || number->serial < lastSerial) return false;
    lastSerial = number->serial;
  }
  m_settled = kSettled;
  return true;
}

void CObsNumSequence::Remove(CObsNum* number) {
  m_settled = kUnknown;
  auto it = numbers.find(number);
  // A label changed behind the sequence's back no longer finds its place;
  // the number must still leave, so look for it one by one.
  if (it == numbers.end() || *it != number) it = std::find(numbers.begin(), numbers.end(), number);
  if (it == numbers.end()) return;
  numbers.erase(it);
  if (automatic) {
    Renumber(nullptr);
    RestoreDrawingOrder();
  }
  if (kind == kNoLabelKind) return;
  // The first value missing from the start.
  int64_t last = -1;
  for (const CObsNum* n : numbers) {
    const int32_t value = ParseLabel(n).value1;
    if (value > last + 1) break;
    last = value;
  }
  nextLabel = FormatFirst(int32_t(std::min(last + 1, kMaxValue)));
}

void CObsNumSequence::RemoveAll() {
  m_settled = kUnknown;
  for (CObsNum* number : numbers) number->sequence = nullptr;
  numbers.clear();
  // An empty sequence starts again from the first label; without a label
  // kind it keeps the last label it was given.
  if (kind != kNoLabelKind) nextLabel = FormatFirst(0);
}

void CObsNumSequence::SetAutomatic(bool on) {
  m_settled = kUnknown;
  // Without a label kind there is nothing to number.
  if (kind == kNoLabelKind) return;
  if (on && !automatic) {
    Renumber(nullptr);
    RestoreDrawingOrder();
    nextLabel = numbers.empty() ? FormatFirst(0)
                                : FormatFirst(int32_t(std::min(
                                      int64_t{ParseLabel(*numbers.rbegin()).value1} + 1,
                                      kMaxValue)));
  }
  automatic = on;
}

void CObsNumSequence::Renumber(const CObsLabel* keep) {
  m_settled = kUnknown;
  // Formatting kind-0 labels would empty them.
  if (kind == kNoLabelKind) return;
  CObsLabel n;
  n.Set(kind, -1, kNoLabelKind, 0);
  int32_t previousFirst = -1;
  std::wstring text;
  CRelabelMeasure measure;
  for (CObsNum* number : numbers) {
    const CObsLabel p = ParseLabel(number);
    StepRenumbered(p, n, previousFirst);
    if (keep != nullptr && n.value1 == keep->value1) {
      if (keep->kind2 != kNoLabelKind && n.kind2 != kNoLabelKind) {
        n.kind2 = keep->kind2;
        if (n.value2 == keep->value2) ++n.value2;
      } else {
        ++n.value1;
      }
    }
    // Most labels keep their text, and measuring every number again would
    // make each add to a long sequence cost as much as drawing it.
    FormatInto(n, text);
    if (text == number->label) continue;
    number->label = text;
    measure.UpdateBounds(*number);
  }
}

void CObsNumSequence::RestoreDrawingOrder() {
  m_settled = kUnknown;
  RestackInLabelOrder(numbers.begin(), numbers.end());
}

bool CObsNumSequence::IsConsecutive(bool allowGaps) const {
  std::vector<CObsLabel> labels;
  labels.reserve(numbers.size());
  for (const CObsNum* number : numbers) labels.push_back(ParseLabel(number));
  return IsConsecutive(labels, allowGaps);
}

bool CObsNumSequence::IsConsecutive(const std::vector<CObsLabel>& labels, bool allowGaps) const {
  if (kind == kNoLabelKind) return false;
  CObsLabel previous;
  previous.Set(kind, -1, kNoLabelKind, 0);
  for (const CObsLabel& p : labels) {
    if (p.value1 != previous.value1) {
      if (!allowGaps && (int64_t{p.value1} != int64_t{previous.value1} + 1 || p.value2 != 0))
        return false;
    } else {
      if (p.kind2 != previous.kind2 || p.value2 == previous.value2) return false;
      if (!allowGaps && int64_t{p.value2} != int64_t{previous.value2} + 1) return false;
    }
    previous = p;
  }
  return true;
}

void CObsNumSequence::Reverse() {
  if (numbers.empty() || course == nullptr) return;
  // The set is walked and its labels parsed once for the whole reversal:
  // moving numbers changes neither their labels nor their order.
  const std::vector<CObsNum*> order(numbers.begin(), numbers.end());
  std::vector<CObsLabel> labels;
  labels.reserve(order.size());
  for (const CObsNum* number : order) labels.push_back(ParseLabel(number));
  if (!IsConsecutive(labels, false) || !CourseHasEntryOrJump(*course)) return;
  // Numbers have no openings, so moving them leaves the grid true.
  const CPortalGrid grid(*course);
  // In label order, so each number still finds the next one where it was.
  for (size_t i = 0; i < order.size(); ++i)
    MoveNumberForReverse(order[i], i + 1 < order.size() ? order[i + 1] : nullptr, &grid);
  ReverseLabels(order, labels);
}

void CObsNumSequence::ReverseLabels() {
  const std::vector<CObsNum*> order(numbers.begin(), numbers.end());
  std::vector<CObsLabel> labels;
  labels.reserve(order.size());
  for (const CObsNum* number : order) labels.push_back(ParseLabel(number));
  ReverseLabels(order, labels);
}

void CObsNumSequence::ReverseLabels(const std::vector<CObsNum*>& order,
                                    const std::vector<CObsLabel>& labels) {
  m_settled = kUnknown;
  // Formatting kind-0 labels would empty them.
  if (kind == kNoLabelKind) return;
  // Where each run of equal first values starts, and the end.
  std::vector<size_t> starts;
  bool distinct = true;
  for (size_t i = 0; i < labels.size(); ++i) {
    if (i == 0 || labels[i].value1 != labels[i - 1].value1)
      starts.push_back(i);
    else if (labels[i].value2 == labels[i - 1].value2)
      distinct = false;
  }
  starts.push_back(labels.size());
  const size_t groups = starts.size() - 1;
  std::vector<CObsLabel> reversed(labels.size());
  for (size_t g = 0; g < groups; ++g) {
    const CObsLabel& first = labels[starts[groups - 1 - g]];
    const size_t begin = starts[g];
    const size_t end = starts[g + 1];
    for (size_t i = begin; i < end; ++i) {
      const CObsLabel& second = labels[end - 1 - (i - begin)];
      reversed[i].Set(first.kind1, first.value1, second.kind2, second.value2);
    }
  }
  CRelabelMeasure measure;
  for (size_t i = 0; i < order.size(); ++i) {
    // Into the label's own buffer, which a label of the same sequence fits.
    FormatInto(reversed[i], order[i]->label);
    measure.UpdateBounds(*order[i]);
  }
  if (distinct) {
    // No two labels were alike, so the new ones fall strictly against the
    // old order, later groups taking earlier first values and each group's
    // second parts turned round: the set's nodes keep their places and
    // take the numbers in reverse, which is the order the set compares.
    auto it = numbers.begin();
    for (auto number = order.rbegin(); number != order.rend(); ++number, ++it)
      const_cast<CObsNum*&>(*it) = *number;
    RestackInLabelOrder(order.rbegin(), order.rend());
    return;
  }
  // From the back each goes last, or where its serial puts it among equals;
  // the set's own nodes are taken out and put back.
  std::vector<std::set<CObsNum*, CompareObsNums>::node_type> nodes;
  nodes.reserve(order.size());
  while (!numbers.empty()) nodes.push_back(numbers.extract(numbers.begin()));
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    numbers.insert(numbers.end(), std::move(*it));
  RestoreDrawingOrder();
}

void CObsNumSequence::MoveNumberForReverse(CObsNum* number, const CObsNum* next,
                                           const CPortalGrid* grid) {
  const CPortal* entry = number->FindEntryPortal(grid);
  if (entry == nullptr) return;
  CShape* obstacle = entry->owner;
  const CPlacement& at = obstacle->placement;
  const CPoint position(number->placement.x, number->placement.y);
  const CPoint local = at.angle.Rotate(position.x - at.x, position.y - at.y, -1);
  const CPoint back = at.angle.Rotate(-local.x, -local.y, 1);
  const CPoint mirrored(at.x + back.x, at.y + back.y);
  CPoint moved = mirrored;
  if (entry->GetKind() != kJumpPortal) {
    CPoint target = mirrored;
    if (next != nullptr) {
      target = CPoint(next->placement.x, next->placement.y);
    } else if (const CPortal* finish = course->FindNearestPortal(position.x, position.y,
                                                                 kFinishPortal, 1, -1, 0, 0)) {
      target = finish->GetPosition();
    }
    CPortal* chosen = nullptr;
    int32_t nearest = 0;
    for (CPortal* exit : obstacle->portals) {
      if (exit->GetKind() != kExitPortal || !obstacle->CanPassThrough(entry, exit)) continue;
      const int32_t distance = exit->DistanceTo(target.x, target.y);
      if (chosen == nullptr || distance < nearest) {
        chosen = exit;
        nearest = distance;
      }
    }
    if (chosen == nullptr) return;
    // An entry at the same place faces outwards, as the number's own does.
    for (CPortal* other : obstacle->portals) {
      if (other->GetKind() == kEntryPortal && other->x == chosen->x && other->y == chosen->y) {
        chosen = other;
        break;
      }
    }
    CPoint offset = entry->ToLocal(position.x, position.y);
    if (chosen->GetKind() == kExitPortal) offset = CPoint(-offset.x, -offset.y);
    moved = chosen->ToWorld(offset.x, offset.y);
  }
  number->SetPlacement(CPlacement(moved.x, moved.y, number->placement.angle));
}

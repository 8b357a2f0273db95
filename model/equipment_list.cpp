/*
 * Writes a course's equipment as text: its name and size, one counted line for each distinct item,
 * and a total. Items are the shapes of category 3 or 4, optionally only the selected ones, and two
 * count as the same when their name and description give the same text.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/length_units.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

namespace {

// Right-aligned in a field of three characters.
std::wstring Count(size_t n) {
  std::wstring text = std::to_wstring(n);
  if (text.size() < 3) text.insert(0, 3 - text.size(), L' ');
  return text;
}

// Written as the UTF-16 units themselves: a wide stream's locale must not
// convert them.
void Write(std::wostream& out, const std::wstring& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// UTF-16 code-unit order, whatever the width of wchar_t.
bool UnitLess(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) {
                                        // The mask drops the upper bits of a wide wchar_t and any
                                        // sign, so the order is the same on each platform.
                                        return (static_cast<uint32_t>(x) & 0xFFFF) <
                                               (static_cast<uint32_t>(y) & 0xFFFF);
                                      });
}

}  // namespace

void CCourse::WriteEquipmentList(std::wostream& out, bool selectionOnly) {
  // A course without a rule set of its own takes its item names from the combined one.
  const CSpecList& rules = specList != nullptr ? *specList : GetSpecList(kCombinedSpecList);
  std::vector<std::wstring> entries;
  for (CShape* shape : shapes) {
    const int32_t category = shape->GetCategory();
    if (category != 3 && category != 4) continue;
    if (selectionOnly && !shape->selected) continue;
    std::wstring entry = shape->type != nullptr ? shape->type->GetName(rules) : std::wstring();
    const std::wstring description = shape->GetDescription();
    if (!description.empty()) entry += L", " + description;
    entries.push_back(entry);
  }
  std::stable_sort(entries.begin(), entries.end(), UnitLess);

  const LengthUnit unit = Metric ? kUnitMetres : kUnitFeet;
  Write(out, FormatUiText1(2031, name) + L"\r\n");
  Write(out, FormatUiText2(2032, FormatLength(CourseWidth, unit, true),
                           FormatLength(CourseHeight, unit, true)) +
                 L"\r\n");
  // Sorting has put equal entries side by side, so each run is one item: A, A, B gives counts 2
  // and 1, and the total below is 3. j ends at least one past i, so the loop advances.
  for (size_t i = 0; i < entries.size();) {
    size_t j = i;
    while (j < entries.size() && entries[j] == entries[i]) ++j;
    Write(out, Count(j - i) + L" " + entries[i] + L"\r\n");
    i = j;
  }
  Write(out, Count(entries.size()) + L" " + GetUiText(2033) + L"\r\n\r\n");
}

#include "core/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {
// The expected text built another way: each placeholder's first occurrence
// in the original text, replaced from the right so earlier positions hold.
std::wstring ReplaceFirstOccurrences(std::wstring text, const std::vector<std::wstring>& args) {
  std::vector<std::pair<size_t, size_t>> hits;  // position, argument
  for (size_t k = 0; k < args.size(); ++k) {
    const size_t at = text.find(L"%" + std::to_wstring(k + 1));
    if (at != std::wstring::npos) hits.push_back({at, k});
  }
  std::sort(hits.rbegin(), hits.rend());
  for (const auto& hit : hits) text.replace(hit.first, 2, args[hit.second]);
  return text;
}

size_t Count(const std::wstring& text, const std::wstring& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}
}  // namespace

TEST(UiText, IdsOutsideTheTableGiveText2000) {
  for (CLS::Id id : {1999, 2581, 0, -1, INT_MIN, INT_MAX}) EXPECT_EQ(GetUiText(id), GetUiText(2000)) << id;
  EXPECT_NE(GetUiText(2580), GetUiText(2000));
  EXPECT_EQ(GetUiText(2006), L"en");
}

// Arguments that hold placeholders themselves (a file name such as
// "Plan%2.vuv") must come through unchanged, for every text of the table.
TEST(UiText, ArgumentsAreInsertedOnceAndNeverRewritten) {
  const std::vector<std::wstring> args = {L"<one %1%2%3%4>", L"<two %1%2%3%4>", L"<three %2%4>", L"<four %1%3>"};
  int withPlaceholders = 0;
  for (CLS::Id id = 2000; id <= 2580; ++id) {
    const std::wstring text = GetUiText(id);
    if (text.find(L"%1") != std::wstring::npos) ++withPlaceholders;
    EXPECT_EQ(FormatUiText4(id, args[0], args[1], args[2], args[3]), ReplaceFirstOccurrences(text, args)) << id;
    EXPECT_EQ(FormatUiText2(id, args[0], args[1]), ReplaceFirstOccurrences(text, {args[0], args[1]})) << id;
  }
  EXPECT_GT(withPlaceholders, 0);
}

TEST(UiText, PlaceholdersWithoutArgumentStay) {
  // Any text with both "%1" and "%2" serves; the table has several.
  CLS::Id id = 2000;
  while (id <= 2580 && (Count(GetUiText(id), L"%1") == 0 || Count(GetUiText(id), L"%2") == 0)) ++id;
  ASSERT_LE(id, 2580);
  const std::wstring text = GetUiText(id);
  const std::wstring shown = FormatUiText1(id, L"Plan%2.vuv");
  EXPECT_EQ(Count(shown, L"Plan%2.vuv"), 1u) << shown;
  EXPECT_EQ(Count(shown, L"%1"), Count(text, L"%1") - 1) << shown;
  EXPECT_EQ(Count(shown, L"%2"), Count(text, L"%2") + 1) << shown;
}

TEST(UiText, WindowIdsCountUpFromAboveTheLastText) {
  EXPECT_EQ(NewWindowId(), 2581);
  EXPECT_EQ(NewWindowId(), 2582);
  EXPECT_EQ(NewWindowId(), 2583);
}

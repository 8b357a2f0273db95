/*
 * Looks up interface texts by id and fills their numbered placeholders. The fixed-count functions
 * pack their arguments into a null-terminated list for FormatUiTextList, which first notes where
 * the placeholders stand and then copies the text piece by piece with the arguments in between. A
 * separate counter hands out window ids above the text ids.
 */
#include "core/ui_text.h"

#include <initializer_list>
#include <vector>

#include "core/ui_text_table.h"

std::wstring GetUiText(CLS::Id id) {
  if (id < kUiTextFirst || id > kUiTextLast) id = kUiTextFirst;
  return kUiTextTable[id - kUiTextFirst];
}

void FormatUiTextList(CLS::Id id, const std::wstring* const* args, std::wstring& out) {
  const std::wstring text = GetUiText(id);

  // Find each placeholder's first occurrence in the original text, so that an
  // argument holding "%2" (a file name, say) is never rewritten by later steps.
  struct Hit {
    size_t pos;
    const std::wstring* arg;
  };
  std::vector<Hit> hits;
  for (int k = 1; args[k - 1] && k <= 9; ++k) {
    const wchar_t mark[] = {L'%', wchar_t(L'0' + k), 0};
    const size_t pos = text.find(mark);
    // An argument whose placeholder the text lacks is dropped without an error.
    if (pos != std::wstring::npos) hits.push_back({pos, args[k - 1]});
  }

  out.clear();
  size_t from = 0;
  while (true) {
    // Hits are in argument order, not text order, so each round picks the nearest one at or after
    // from: "%2 of %1" with A and B gives "B of A".
    const Hit* next = nullptr;
    for (const Hit& h : hits)
      if (h.pos >= from && (!next || h.pos < next->pos)) next = &h;
    if (!next) break;
    out.append(text, from, next->pos - from);
    out += *next->arg;
    from = next->pos + 2;
  }
  out.append(text, from, std::wstring::npos);
}

namespace {
std::wstring FormatArgs(CLS::Id id, std::initializer_list<const std::wstring*> list) {
  std::vector<const std::wstring*> args(list);
  // FormatUiTextList finds the end of the list by this null.
  args.push_back(nullptr);
  std::wstring out;
  FormatUiTextList(id, args.data(), out);
  return out;
}
}  // namespace

std::wstring FormatUiText1(CLS::Id id, const std::wstring& a1) { return FormatArgs(id, {&a1}); }

std::wstring FormatUiText2(CLS::Id id, const std::wstring& a1, const std::wstring& a2) {
  return FormatArgs(id, {&a1, &a2});
}

std::wstring FormatUiText3(CLS::Id id, const std::wstring& a1, const std::wstring& a2,
                           const std::wstring& a3) {
  return FormatArgs(id, {&a1, &a2, &a3});
}

std::wstring FormatUiText4(CLS::Id id, const std::wstring& a1, const std::wstring& a2,
                           const std::wstring& a3, const std::wstring& a4) {
  return FormatArgs(id, {&a1, &a2, &a3, &a4});
}

int NewWindowId() {
  static int next = kUiTextLast;
  return ++next;
}

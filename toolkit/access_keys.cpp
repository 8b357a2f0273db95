#include "toolkit/access_keys.h"

#include <algorithm>

wchar_t FoldMnemonicLetter(wchar_t c) {
  if (c >= L'a' && c <= L'z') return wchar_t(c - L'a' + L'A');
  if (c >= L'A' && c <= L'Z') return c;
  if (c < 0xC0 || c > 0xFF) return 0;
  // Latin-1 letters from U+00C0, capitals then the same again in lower case
  // from U+00E0; 0 marks the characters that have no base letter.
  static const char kBase[] = "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0\0";
  static_assert(sizeof(kBase) == 33, "one entry per character U+00C0-U+00DF");
  if (c == 0xFF) return L'Y';
  return wchar_t(kBase[unsigned(c - 0xC0) % 32]);
}

namespace {
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Letters compare folded and digits exactly; all other characters are equal
// to each other. Digits must differ, or numbered captions such as the recent
// files ("1 ...", "2 ...") would protect their numbers and never get them.
bool SameForPrefix(wchar_t a, wchar_t b) {
  if (IsDigit(a) || IsDigit(b)) return a == b;
  return FoldMnemonicLetter(a) == FoldMnemonicLetter(b);
}

// The length of the common start of two captions, cut back to a word start.
int32_t SharedStart(const std::wstring& a, const std::wstring& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && SameForPrefix(a[n], b[n])) ++n;
  while (n > 0 && FoldMnemonicLetter(a[n - 1]) != 0) --n;
  return int32_t(n);
}
}  // namespace

void CMnemonicItem::SetText(const std::wstring& text) {
  m_text = text;
  if (m_chosen) ChooseMnemonic(m_chosen);
}

void CMnemonicItem::SetTakesMnemonic(bool takes) {
  m_takesMnemonic = takes;
  if (!takes) {
    m_chosen = 0;
    m_position = -1;
    m_displayText.clear();
  }
}

float CMnemonicItem::PositionWeight(int32_t i) const {
  const int32_t p = m_protectedPrefix;
  float b = i < p ? 1.0f : 25.0f;
  if (i == 0 || FoldMnemonicLetter(m_text[size_t(i) - 1]) == 0) {
    const wchar_t c = m_text[size_t(i)];
    b *= (c >= L'A' && c <= L'Z') ? 10.0f : 4.0f;
  }
  const int32_t k = i < p ? i : i - p;
  return b * 3.0f / float(k + 3);
}

void CMnemonicItem::ComputeWeights(int32_t protectedPrefix) {
  m_protectedPrefix = protectedPrefix;
  std::fill(std::begin(m_letterWeights), std::end(m_letterWeights), 0.0f);
  for (size_t i = 0; i < m_text.size(); ++i) {
    const wchar_t letter = FoldMnemonicLetter(m_text[i]);
    if (!letter) continue;
    float& weight = m_letterWeights[letter - L'A'];
    weight = std::max(weight, PositionWeight(int32_t(i)));
  }
}

void CMnemonicItem::ChooseMnemonic(wchar_t c) {
  m_chosen = c;
  m_position = -1;
  if (IsDigit(c)) {
    const size_t at = m_text.find(c);
    if (at != std::wstring::npos) m_position = int32_t(at);
  } else {
    float best = -1.0f;
    for (size_t i = 0; i < m_text.size(); ++i) {
      if (FoldMnemonicLetter(m_text[i]) != c || c == 0) continue;
      const float weight = PositionWeight(int32_t(i));
      if (weight > best) {
        best = weight;
        m_position = int32_t(i);
      }
    }
  }
  if (m_position < 0) {
    m_chosen = 0;
    m_displayText.clear();
    return;
  }
  m_displayText = m_text.substr(0, size_t(m_position)) + L"&" + m_text.substr(size_t(m_position));
}

void CMnemonicGroup::Assign() {
  ProtectSharedStarts();
  AssignDigits();
  AssignLetters();
}

namespace {
bool Wants(const CMnemonicItem* item) { return item->TakesMnemonic() && !item->HasMnemonic(); }
}  // namespace

void CMnemonicGroup::ProtectSharedStarts() {
  for (CMnemonicItem* item : m_items) {
    if (!Wants(item)) continue;
    int32_t prefix = 0;
    for (const CMnemonicItem* other : m_items)
      if (other != item && other->GetPriority() <= item->GetPriority())
        prefix = std::max(prefix, SharedStart(item->GetText(), other->GetText()));
    item->ComputeWeights(prefix);
  }
}

void CMnemonicGroup::AssignDigits() {
  bool used[10] = {};
  for (const CMnemonicItem* item : m_items)
    if (IsDigit(item->GetChosenCharacter())) used[item->GetChosenCharacter() - L'0'] = true;
  for (;;) {
    CMnemonicItem* winner = nullptr;
    wchar_t digit = 0;
    for (CMnemonicItem* item : m_items) {
      if (!Wants(item)) continue;
      const size_t at = size_t(item->GetProtectedPrefix());
      if (at >= item->GetText().size()) continue;
      const wchar_t c = item->GetText()[at];
      if (!IsDigit(c) || used[c - L'0']) continue;
      // The last of equal priority wins.
      if (!winner || item->GetPriority() >= winner->GetPriority()) {
        winner = item;
        digit = c;
      }
    }
    if (!winner) return;
    winner->ChooseMnemonic(digit);
    used[digit - L'0'] = true;
  }
}

void CMnemonicGroup::AssignLetters() {
  bool used[26] = {};
  for (const CMnemonicItem* item : m_items) {
    const wchar_t c = item->GetChosenCharacter();
    if (c >= L'A' && c <= L'Z') used[c - L'A'] = true;
  }
  std::vector<float> weights(m_items.size() * 26);
  for (;;) {
    // Each item's weights, normalised and damped by its place in the group,
    // and the competition for every letter.
    float competition[26] = {};
    for (size_t n = 0; n < m_items.size(); ++n) {
      const CMnemonicItem* item = m_items[n];
      float* w = &weights[n * 26];
      std::fill(w, w + 26, 0.0f);
      if (!Wants(item)) continue;
      float sum = 0.0f;
      for (int32_t l = 0; l < 26; ++l) {
        w[l] = used[l] ? 0.0f : item->GetLetterWeight(l);
        sum += w[l];
      }
      if (sum <= 0.0f) continue;
      const float damping = 8.0f / float(n + 8);
      for (int32_t l = 0; l < 26; ++l) {
        w[l] = w[l] / sum * damping;
        competition[l] += w[l];
      }
    }
    CMnemonicItem* winner = nullptr;
    int32_t letter = 0;
    float bestScore = 0.0f;
    for (size_t n = 0; n < m_items.size(); ++n) {
      CMnemonicItem* item = m_items[n];
      if (!Wants(item) || (winner && item->GetPriority() < winner->GetPriority())) continue;
      for (int32_t l = 0; l < 26; ++l) {
        const float w = weights[n * 26 + size_t(l)];
        if (w <= 0.0f) continue;
        const float score = w * w / competition[l];
        if (!winner || item->GetPriority() > winner->GetPriority() || score > bestScore) {
          winner = item;
          letter = l;
          bestScore = score;
        }
      }
    }
    if (!winner) return;
    winner->ChooseMnemonic(wchar_t(L'A' + letter));
    used[letter] = true;
  }
}

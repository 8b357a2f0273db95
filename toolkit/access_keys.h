#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Captions carry no access-key markers; each window and menu chooses its
// keys when it is shown, so every language gets usable keys without the
// translator marking them.

// The base letter A-Z of a character (Latin-1 accents folded), or 0.
wchar_t FoldMnemonicLetter(wchar_t c);

// A caption that can get an access key.
class CMnemonicItem {
 public:
  CMnemonicItem() = default;
  virtual ~CMnemonicItem() = default;

  // A chosen key is looked for again in the new text, so a caption that
  // changes keeps its letter when it still has it.
  void SetText(const std::wstring& text);
  const std::wstring& GetText() const { return m_text; }
  // Switching it off drops a chosen key.
  void SetTakesMnemonic(bool takes);
  bool TakesMnemonic() const { return m_takesMnemonic; }
  // Higher priorities are served first.
  void SetPriority(int32_t priority) { m_priority = priority; }
  int32_t GetPriority() const { return m_priority; }

  // An upper-case letter or a digit, or 0.
  wchar_t GetChosenCharacter() const { return m_chosen; }
  int32_t GetChosenPosition() const { return m_position; }
  bool HasMnemonic() const { return m_chosen != 0; }
  // The text with "&" before the chosen character.
  const std::wstring& GetDisplayText() const { return m_chosen ? m_displayText : m_text; }

  // How good a key the character at position i makes: word starts (more so
  // capitals) and early positions after the protected prefix are best.
  float PositionWeight(int32_t i) const;
  void ComputeWeights(int32_t protectedPrefix);
  int32_t GetProtectedPrefix() const { return m_protectedPrefix; }
  float GetLetterWeight(int32_t letter) const { return m_letterWeights[letter]; }
  // Takes character c at its best position; none when the text lacks it.
  void ChooseMnemonic(wchar_t c);

 private:
  std::wstring m_text;
  bool m_takesMnemonic = true;
  int32_t m_priority = 0;
  wchar_t m_chosen = 0;
  int32_t m_position = -1;
  int32_t m_protectedPrefix = 0;
  float m_letterWeights[26] = {};
  std::wstring m_displayText;
};

// The items of one window or menu, in the order they were registered; not
// owned.
class CMnemonicGroup {
 public:
  void Add(CMnemonicItem* item) { m_items.push_back(item); }
  void Clear() { m_items.clear(); }
  const std::vector<CMnemonicItem*>& GetItems() const { return m_items; }

  // Gives keys to the items that have none, keeping every key already
  // chosen: digits first where a caption begins with one, then letters,
  // the most important items first.
  void Assign();

 private:
  void ProtectSharedStarts();
  void AssignDigits();
  void AssignLetters();

  std::vector<CMnemonicItem*> m_items;
};

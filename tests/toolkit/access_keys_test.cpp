/*
 * Tests how captions get their access keys, from folding a single letter through weighing the
 * positions in a caption to sharing letters out in a group. Items carry caption, priority and
 * chosen letter; a group is given the items and its Assign picks a distinct letter for as many as
 * it can. After that an item looks after its own letter when its caption changes, without the
 * group.
 */
#include "toolkit/access_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(AccessKeys, LettersFoldToTheirBaseLetter) {
  // An out value of 0 means that the character cannot be a key as a letter. Accented letters fold
  // to a plain capital, so 0xE9 gives E, while letters with no plain base, such as 0xC6 or 0xD8,
  // give 0. Digits give 0 here too, although a group may still hand them out.
  const struct {
    wchar_t in;
    wchar_t out;
  } cases[] = {
      {L'a', L'A'},   {L'z', L'Z'},   {L'Q', L'Q'},   {0xC0, L'A'},   {0xE5, L'A'},   {0xC7, L'C'},
      {0xE7, L'C'},   {0xE9, L'E'},   {0xCF, L'I'},   {0xF1, L'N'},   {0xD6, L'O'},   {0xF6, L'O'},
      {0xFC, L'U'},   {0xDD, L'Y'},   {0xFD, L'Y'},   {0xFF, L'Y'},   {L'5', 0},      {L' ', 0},
      {L'&', 0},      {0xC6, 0},      {0xE6, 0},      {0xD0, 0},      {0xD7, 0},      {0xD8, 0},
      {0xDE, 0},      {0xDF, 0},      {0xF0, 0},      {0xF7, 0},      {0xF8, 0},      {0xFE, 0},
      {0x100, 0},     {0xBF, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.in));
    EXPECT_EQ(FoldMnemonicLetter(c.in), c.out);
  }
}

namespace {
// Items with the given captions, registered in order, then assigned.
struct CGroupFixture {
  // The items join the group only in Assign, so a test can still change captions and priorities
  // after construction.
  explicit CGroupFixture(const std::vector<std::wstring>& captions) {
    for (const std::wstring& caption : captions) {
      items.push_back(std::make_unique<CMnemonicItem>());
      items.back()->SetText(caption);
    }
  }
  CMnemonicItem& operator[](size_t i) { return *items[i]; }
  // Adds the same items again on a second call; the priority test relies on that changing nothing.
  void Assign() {
    for (auto& item : items) group.Add(item.get());
    group.Assign();
  }
  std::vector<std::wstring> Shown() const {
    std::vector<std::wstring> shown;
    for (const auto& item : items) shown.push_back(item->GetDisplayText());
    return shown;
  }
  // The group is given the bare addresses of these items. Declared before it, they are destroyed
  // after it.
  std::vector<std::unique_ptr<CMnemonicItem>> items;
  CMnemonicGroup group;
};
}  // namespace

TEST(AccessKeys, GroupsHandOutDistinctKeys) {
  // In the first row both captions start with O: Open takes it and Options falls back on its p. In
  // the Zoom row the shared "Zoom " is protected, so the keys come from "in" and "out". In the
  // third row A and B are gone by the time the last caption is served.
  const struct {
    const char* name;
    std::vector<std::wstring> captions;
    std::vector<std::wstring> shown;
  } cases[] = {
      {"a shared start that ends inside a word protects nothing",
       {L"Open", L"Options"},
       {L"&Open", L"O&ptions"}},
      {"a shared first word is protected", {L"Zoom in", L"Zoom out"}, {L"Zoom &in", L"Zoom &out"}},
      {"captions starting with digits get them", {L"1 Agility.vuv", L"2 Jumpers.vuv"}, {L"&1 Agility.vuv", L"&2 Jumpers.vuv"}},
      {"a caption whose letters are all taken stays plain", {L"Ab", L"Ba", L"Ab"}, {L"&Ab", L"&Ba", L"Ab"}},
      {"accented letters take the base letter's key", {L"\u00c9cart", L"\u00fcber"}, {L"&\u00c9cart", L"&\u00fcber"}},
      {"word starts beat earlier letters", {L"Show numbers"}, {L"&Show numbers"}},
      {"a later word start is taken when the first letter is used",
       {L"Save", L"Save as"},
       {L"&Save", L"Save &as"}},
      {"no letters at all", {L"12", L"--"}, {L"&12", L"--"}},
      {"the same number protects itself", {L"1 Jump", L"1 Tire"}, {L"1 &Jump", L"1 &Tire"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGroupFixture group(c.captions);
    group.Assign();
    EXPECT_EQ(group.Shown(), c.shown);
  }
}

TEST(AccessKeys, PositionWeightsFollowTheProtectedPrefix) {
  CMnemonicItem item;
  item.SetText(L"Open");
  item.ComputeWeights(0);
  EXPECT_FLOAT_EQ(item.PositionWeight(0), 250.0f);  // capital word start
  EXPECT_FLOAT_EQ(item.PositionWeight(1), 18.75f);
  EXPECT_FLOAT_EQ(item.GetLetterWeight('O' - 'A'), 250.0f);
  item.SetText(L"Zoom out");
  // The argument is the length of the protected prefix, here the five characters of "Zoom ".
  item.ComputeWeights(5);
  EXPECT_FLOAT_EQ(item.PositionWeight(0), 10.0f);   // inside the prefix: 1 x 10 x 3/3
  EXPECT_FLOAT_EQ(item.PositionWeight(5), 100.0f);  // lower-case word start after it
  // O also stands at 1 and 2 inside the prefix, but the letter counts with its word start at 5.
  EXPECT_FLOAT_EQ(item.GetLetterWeight('O' - 'A'), 100.0f);
}

TEST(AccessKeys, PriorityIsServedFirstAndKeysAreKept) {
  CGroupFixture group({L"Options", L"Help", L"OK", L"Cancel"});
  group[2].SetTakesMnemonic(false);
  group[3].SetTakesMnemonic(false);
  // Help would lose H to nobody, so let it compete with an H caption.
  group[0].SetText(L"Height");
  // Height is registered first and wants the same H; the higher priority lets Help choose before
  // it.
  group[1].SetPriority(10);
  group.Assign();
  EXPECT_EQ(group[1].GetDisplayText(), L"&Help");
  EXPECT_EQ(group[0].GetDisplayText(), L"H&eight");
  EXPECT_EQ(group[2].GetDisplayText(), L"OK");
  EXPECT_EQ(group[3].GetDisplayText(), L"Cancel");

  // Assigning again adds nothing and changes nothing.
  group.Assign();
  EXPECT_EQ(group[0].GetDisplayText(), L"H&eight");
  EXPECT_EQ(group[1].GetDisplayText(), L"&Help");
}

TEST(AccessKeys, AChangedCaptionKeepsItsLetterWhereItCan) {
  CMnemonicItem item;
  item.SetText(L"Show grid");
  CMnemonicGroup group;
  group.Add(&item);
  group.Assign();
  EXPECT_EQ(item.GetDisplayText(), L"&Show grid");
  item.SetText(L"Hide scale");
  // The letter is kept as a folded capital, so S also finds the small s of "scale".
  EXPECT_EQ(item.GetChosenCharacter(), L'S');
  EXPECT_EQ(item.GetDisplayText(), L"Hide &scale");  // its S at its best place
  item.SetText(L"Hide grid");
  EXPECT_EQ(item.GetChosenCharacter(), 0);
  EXPECT_EQ(item.GetDisplayText(), L"Hide grid");
  item.SetText(L"Size");  // a key once lost is not looked for again
  EXPECT_EQ(item.GetDisplayText(), L"Size");
}

TEST(AccessKeys, SwitchingTheKeyOffDropsIt) {
  CMnemonicItem item;
  item.SetText(L"Print");
  // Sets the letter directly, with no group involved.
  item.ChooseMnemonic(L'R');
  EXPECT_EQ(item.GetDisplayText(), L"P&rint");
  item.SetTakesMnemonic(false);
  EXPECT_EQ(item.GetChosenCharacter(), 0);
  EXPECT_EQ(item.GetDisplayText(), L"Print");
}

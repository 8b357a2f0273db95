/*
 * Checks the recent file list from its entries through its menu labels and saved settings to the
 * menu commands that open a path. List tests build their own CRecentFiles of sixteen entries, and
 * the fixture gives each a settings key so that saved values do not mix. The label and id tests
 * call free functions and need no settings. The last test works on the program-wide list instead,
 * with state-only commands standing in for menu items and a recording function for the opener.
 */
#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "tests/app/recording_command.h"

namespace {

// Each test keeps its values under a subkey of its own.
class RecentFiles : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Recent\\" + std::wstring(name.begin(), name.end())),
              0);
    // The key outlives the run, so File1 to File16 are blanked first. Loading skips empty values,
    // which makes this the same as an empty list.
    for (int i = 1; i <= 16; ++i) SetSettingString(L"File" + std::to_wstring(i), L"");
  }
  void TearDown() override { CloseSettingsKey(); }
};

std::wstring PathNumber(int i) { return L"C:\\Courses\\c" + std::to_wstring(i) + L".vuv"; }

// Copies the paths into a vector so that a whole list compares with a literal in one check.
std::vector<std::wstring> Paths(const CRecentFiles& files) {
  return std::vector<std::wstring>(files.GetPaths().begin(), files.GetPaths().end());
}

TEST_F(RecentFiles, AddMovesAnEntryToTheFrontAndKeepsTheNewestSixteen) {
  CRecentFiles files(16);
  for (int i = 1; i <= 3; ++i) files.Add(PathNumber(i));
  EXPECT_EQ(Paths(files), (std::vector<std::wstring>{PathNumber(3), PathNumber(2), PathNumber(1)}));

  // Opening the second entry moves it to the front.
  files.Add(PathNumber(2));
  EXPECT_EQ(Paths(files), (std::vector<std::wstring>{PathNumber(2), PathNumber(3), PathNumber(1)}));

  // A path differing only in letter case replaces its entry, in its own case.
  files.Add(L"c:\\courses\\C1.VUV");
  EXPECT_EQ(Paths(files), (std::vector<std::wstring>{L"c:\\courses\\C1.VUV", PathNumber(2), PathNumber(3)}));

  // These fourteen additions bring the list to 17 entries. The cap drops the oldest, number 3,
  // leaving 17 down to 4, then the recased first path, then number 2 at the back.
  for (int i = 4; i <= 17; ++i) files.Add(PathNumber(i));
  ASSERT_EQ(files.GetPaths().size(), 16u);
  EXPECT_EQ(files.GetPaths().front(), PathNumber(17));
  EXPECT_EQ(files.GetPaths().back(), PathNumber(2));
  EXPECT_EQ(files.GetLabels().size(), 16u);
}

TEST_F(RecentFiles, AddingTheFirstEntryAgainChangesNothing) {
  CRecentFiles files(16);
  files.Add(PathNumber(1));
  files.Add(PathNumber(2));
  // The labels are not rebuilt either: a changed case stays unseen.
  files.Add(L"C:\\COURSES\\C2.VUV");
  EXPECT_EQ(Paths(files), (std::vector<std::wstring>{PathNumber(2), PathNumber(1)}));
  // The label still has the lower-case spelling of the first addition. Only an entry further back
  // takes on the new spelling when it is added again.
  EXPECT_EQ(files.GetLabels()[0], L"&1 " + PathNumber(2));
}

TEST_F(RecentFiles, RemoveTakesOutTheEntryEqualButForCase) {
  CRecentFiles files(16);
  for (int i = 1; i <= 3; ++i) files.Add(PathNumber(i));
  files.Remove(L"C:\\COURSES\\C2.VUV");
  // Removing a path that is not listed is allowed and changes nothing.
  files.Remove(L"C:\\Courses\\absent.vuv");
  EXPECT_EQ(Paths(files), (std::vector<std::wstring>{PathNumber(3), PathNumber(1)}));
  // The labels are numbered afresh after a removal: number 1 moves from third place to second and
  // gets "&2".
  EXPECT_EQ(files.GetLabels(), (std::deque<std::wstring>{L"&1 " + PathNumber(3), L"&2 " + PathNumber(1)}));
}

TEST_F(RecentFiles, SaveAndLoadKeepTheOrderAndSkipEmptyValues) {
  CRecentFiles files(16);
  // Seventeen additions to a list of sixteen push out number 1, so File1 holds number 17 and
  // File16 holds number 2.
  for (int i = 1; i <= 17; ++i) files.Add(PathNumber(i));
  files.Save();
  EXPECT_EQ(GetSettingString(L"File1", L"?"), PathNumber(17));
  EXPECT_EQ(GetSettingString(L"File16", L"?"), PathNumber(2));

  // A gap left by hand is closed up on loading; a shorter list clears the rest.
  SetSettingString(L"File2", L"");
  CRecentFiles loaded(16);
  loaded.Load();
  // With File2 blank the list loads as 17, 15, 14 and so on down to 2, which is 15 entries.
  ASSERT_EQ(loaded.GetPaths().size(), 15u);
  EXPECT_EQ(loaded.GetPaths()[1], PathNumber(15));
  EXPECT_EQ(loaded.GetLabels()[1], L"&2 " + PathNumber(15));
  loaded.Remove(PathNumber(17));
  loaded.Save();
  EXPECT_EQ(GetSettingString(L"File1", L"?"), PathNumber(15));
  // Fourteen entries remain after the removal and fill File1 to File14. Saving must also blank
  // File15 and File16, or the old paths there would come back on the next load.
  EXPECT_EQ(GetSettingString(L"File15", L"?"), L"");
  EXPECT_EQ(GetSettingString(L"File16", L"?"), L"");
}

TEST_F(RecentFiles, LabelsNumberTheFirstTenEntries) {
  CRecentFiles files(16);
  // Added from 12 down to 1, so that a1 ends at the front and each name matches its place in the
  // list.
  for (int i = 12; i >= 1; --i) files.Add(L"a" + std::to_wstring(i));
  const std::deque<std::wstring>& labels = files.GetLabels();
  ASSERT_EQ(labels.size(), 12u);
  EXPECT_EQ(labels[0], L"&1 a1");
  EXPECT_EQ(labels[8], L"&9 a9");
  // The tenth entry takes 0 as its access key, written "1&0" so that it still reads as 10. Later
  // entries have neither number nor key.
  EXPECT_EQ(labels[9], L"1&0 a10");
  EXPECT_EQ(labels[10], L"a11");
  EXPECT_EQ(labels[11], L"a12");
}

TEST_F(RecentFiles, AnAmpersandOfThePathShowsAsItself) {
  CRecentFiles files(16);
  files.Add(L"C:\\Tom & Jerry\\a&b.vuv");
  // A menu takes a single ampersand as the mark of an access key, so those of the path are doubled
  // in the label.
  EXPECT_EQ(files.GetLabels()[0], L"&1 C:\\Tom && Jerry\\a&&b.vuv");
  // The stored path itself is untouched.
  EXPECT_EQ(files.GetPaths()[0], L"C:\\Tom & Jerry\\a&b.vuv");
}

TEST(RecentFileLabel, LongPathsAreShortenedAroundTheirSeparators) {
  struct {
    std::wstring path;
    std::wstring label;
  } cases[] = {
      {std::wstring(30, L'x'), std::wstring(30, L'x')},
      {L"C:\\" + std::wstring(27, L'x'), L"C:\\" + std::wstring(27, L'x')},
      // No separator: whole, however long.
      {std::wstring(40, L'x'), std::wstring(40, L'x')},
      // 73 characters: the drive and a 12-character tail fit together.
      {L"C:\\" + std::wstring(58, L'f') + L"\\course1.vuv", L"C:\\...\\course1.vuv"},
      // 48 characters, the file name with its separator is 38 of them.
      {L"C:\\aaaaaa\\" + std::wstring(37, L'n'), L"...\\" + std::wstring(37, L'n')},
      // A head too long to keep: as many trailing folders as fit in 30 characters.
      {std::wstring(20, L'x') + L"\\bb/" + std::wstring(15, L'n'), L"...\\bb/" + std::wstring(15, L'n')},
      {L"aaaaa\\bb\\ccc\\" + std::wstring(26, L'n'), L"...\\" + std::wstring(26, L'n')},
      // One separator only: the file name with it.
      {L"C:" + std::wstring(31, L'n') + L"\\x", L"...\\x"},
      {L"\\" + std::wstring(35, L'n'), L"...\\" + std::wstring(35, L'n')},
  };
  // Paths of up to 30 characters stay whole. In the "ccc" case the file name with its separator is
  // 27 characters, while taking in that folder would make 31, so the folder goes. A file name is
  // not cut itself, so a label may exceed 30. Both slashes count as separators.
  for (const auto& c : cases) EXPECT_EQ(ShortenPathForMenu(c.path), c.label) << testing::Message() << c.path;
}

TEST(RecentFileCommand, IdsMapToListIndexes) {
  // Ids 2078 to 2093 map to indexes 0 to 15. An id outside them also gives 0, so the result alone
  // does not tell a stray id from the first entry.
  const struct {
    CLS::Id id;
    size_t index;
  } cases[] = {{2078, 0}, {2079, 1}, {2093, 15}, {2077, 0}, {2094, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(RecentFileIndex(c.id), c.index) << c.id;
}

// The static listener takes a plain function, which has no object to record into, so the target
// vector is reached through this pointer.
std::vector<std::wstring>* g_opened = nullptr;
void RecordOpen(const std::wstring& path) { g_opened->push_back(path); }

TEST(RecentFileCommand, ItemsShowTheProgramListAndOpenItsPaths) {
  // This is the shared list, and the paths added here stay in it after the test. The hidden third
  // item depends on there being exactly two entries.
  CRecentFiles& files = CRecentFiles::Get();
  files.Add(L"C:\\b.vuv");
  files.Add(L"C:\\a.vuv");
  CStateCommand first(2078), second(2079), third(2080);
  UpdateRecentFileItem(&first);
  UpdateRecentFileItem(&second);
  UpdateRecentFileItem(&third);
  EXPECT_EQ(first.GetText(), L"&1 C:\\a.vuv");
  EXPECT_TRUE(first.IsVisible());
  EXPECT_EQ(second.GetText(), L"&2 C:\\b.vuv");
  EXPECT_FALSE(third.IsVisible());

  std::vector<std::wstring> opened;
  g_opened = &opened;
  SetRecentFileOpener(CEventListener<const std::wstring&>(
      new CEventListener<const std::wstring&>::CStaticImpl(&RecordOpen)));
  OpenRecentFile(2079);
  // Index 2 lies past the two entries, so this must not reach the opener.
  OpenRecentFile(2080);
  // The opener is replaced before the vector it records into goes out of scope.
  SetRecentFileOpener(CEventListener<const std::wstring&>());
  EXPECT_EQ(opened, (std::vector<std::wstring>{L"C:\\b.vuv"}));
}

}  // namespace

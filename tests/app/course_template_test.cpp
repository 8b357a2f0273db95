/*
 * Checks that a template store reads its two settings once, on first use, and writes changes back
 * at once, and that the menu functions act on the program's own store. The settings are shared by
 * the whole process, so the fixture gives each test a key of its own.
 */
#include "app/course_template.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings.h"
#include "tests/app/recording_command.h"

namespace {

class CourseTemplate : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The key is named after the running test. Copying the name character by character is enough,
    // because test names are plain identifiers.
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Template\\" + std::wstring(name.begin(), name.end())),
              0);
    // The key can still hold values from an earlier run.
    SetSettingAnsiString(L"Template", "");
    SetSettingInt(L"UseTemplate", 0);
  }
  void TearDown() override { CloseSettingsKey(); }
};

// The byte above 127 and the line ends show whether the text is stored byte for byte.
const std::string kCourseText = "Zandrel course\r\nsize 3000 2000\r\ncaf\xe9\r\n";

TEST_F(CourseTemplate, ReadsTheSettingsOnceOnFirstUse) {
  SetSettingAnsiString(L"Template", kCourseText);
  // Any value but zero counts as on, not just the 1 that the store itself writes.
  SetSettingInt(L"UseTemplate", 7);
  CTemplateStore store;
  EXPECT_TRUE(store.GetUseTemplate());
  EXPECT_EQ(store.GetTemplate(), kCourseText);
  // Changes behind its back are not seen again.
  SetSettingAnsiString(L"Template", "");
  SetSettingInt(L"UseTemplate", 0);
  EXPECT_TRUE(store.HasTemplate());
  EXPECT_TRUE(store.GetUseTemplate());
}

TEST_F(CourseTemplate, ChangesAreWrittenAtOnce) {
  {
    CTemplateStore store;
    EXPECT_FALSE(store.HasTemplate());
    store.SetTemplate(kCourseText);
    store.SetUseTemplate(true);
    EXPECT_EQ(GetSettingInt(L"UseTemplate", -1), 1);
    store.SetUseTemplate(false);
    EXPECT_EQ(GetSettingInt(L"UseTemplate", -1), 0);
  }
  // A second store has read nothing yet, so it sees only what really reached the settings.
  CTemplateStore next;
  EXPECT_EQ(next.GetTemplate(), kCourseText);
  EXPECT_FALSE(next.GetUseTemplate());
}

// The program's store is read once per process, so its whole life is one test.
TEST_F(CourseTemplate, SavingAsTemplateSwitchesItOnAndOffersTheToggle) {
  CStateCommand command(2067);
  UpdateUseTemplateCheck(&command);
  // Greyed while no template has ever been stored.
  EXPECT_FALSE(command.IsEnabled());
  EXPECT_FALSE(command.IsChecked());

  StoreCourseAsTemplate(kCourseText);
  UpdateUseTemplateCheck(&command);
  EXPECT_TRUE(command.IsEnabled());
  EXPECT_TRUE(command.IsChecked());
  EXPECT_EQ(GetSettingAnsiString(L"Template", ""), kCourseText);

  // Switching the template off does not remove it, so the command stays enabled and can switch it
  // on again.
  ToggleUseTemplate(2067);
  UpdateUseTemplateCheck(&command);
  EXPECT_TRUE(command.IsEnabled());
  EXPECT_FALSE(command.IsChecked());
  EXPECT_EQ(GetSettingInt(L"UseTemplate", -1), 0);
}

}  // namespace

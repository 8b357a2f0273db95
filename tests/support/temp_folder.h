#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
class CTempFolder {
 public:
  CTempFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("zandrel-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(stamp));
    std::error_code error;
    std::filesystem::create_directories(path_, error);
  }
  ~CTempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The full name of a file in the folder, as the file routines take it.
  // Joined by hand: the native library converts wide names through the C
  // locale, which knows no characters beyond ASCII.
  std::wstring File(const std::wstring& name) const {
    return path_.wstring() + wchar_t(std::filesystem::path::preferred_separator) + name;
  }
  // The names in the folder in UTF-8, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error))
      names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

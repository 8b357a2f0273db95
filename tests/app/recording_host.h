#pragma once
#include <memory>
#include <set>
#include <string>

#include "app/command_runner.h"
#include "model/course.h"

// Stands in for the frame: records what a request asked of it, one word a
// call joined by "|", and opens only the paths it was told are readable.
class CRecordingHost : public CCommandLineHost {
 public:
  void NewCourse() override { Record(L"new"); }
  bool OpenCourseFile(const std::wstring& path) override {
    Record(L"open " + path);
    const bool readable = readablePaths.count(path) > 0;
    if (readable && opensCourseWindow) activeCourse = std::make_unique<CCourse>(L"Course", path);
    return readable;
  }
  CCourse* ActiveCourse() override { return activeCourse.get(); }
  void CloseFrame() override { Record(L"close"); }
  void BringFrameForward() override { Record(L"forward"); }

  // The calls since the last look, which starts a new record.
  std::wstring TakeCalls() {
    std::wstring taken;
    taken.swap(calls);
    return taken;
  }

  std::set<std::wstring> readablePaths;
  // Whether an opened course leaves a course window active.
  bool opensCourseWindow = true;
  std::unique_ptr<CCourse> activeCourse;

 private:
  void Record(const std::wstring& call) { calls += (calls.empty() ? L"" : L"|") + call; }
  std::wstring calls;
};

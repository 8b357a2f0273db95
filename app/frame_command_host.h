#pragma once
#include <string>

#include "app/command_runner.h"

// Requests from the command line and from DDE, carried out by the frame
// window and its program-wide commands.
class CFrameCommandHost final : public CCommandLineHost {
 public:
  void NewCourse() override;
  bool OpenCourseFile(const std::wstring& path) override;
  CCourse* ActiveCourse() override;
  void CloseFrame() override;
  void BringFrameForward() override;
};

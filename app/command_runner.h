#pragma once
#include <string>

class CCommandLine;
class CCourse;

// What a request needs from the frame window; the frame implements it.
class CCommandLineHost {
 public:
  virtual void NewCourse() = 0;
  // Opens the course in a new window, or activates the window already
  // showing that path; false when it could not be read, which the reader
  // has already told the user.
  virtual bool OpenCourseFile(const std::wstring& path) = 0;
  // The course of the active document window when that is a course window.
  virtual CCourse* ActiveCourse() = 0;
  // Posts WM_CLOSE to the frame, which closes the program after the
  // request that is running now.
  virtual void CloseFrame() = 0;
  virtual void BringFrameForward() = 0;

 protected:
  ~CCommandLineHost() = default;
};

// Performs requests from the command line and from DDE. Once a request has
// left a window for the user (a new or opened course), the program keeps
// running; until then a print, install, unregister or failed request
// closes it afterwards.
class CCommandLineRunner {
 public:
  explicit CCommandLineRunner(CCommandLineHost& host) : m_host(host) {}
  CCommandLineRunner(const CCommandLineRunner&) = delete;
  CCommandLineRunner& operator=(const CCommandLineRunner&) = delete;

  // False when start-up should end here.
  bool RunCommandLineAction(const CCommandLine& request);
  // One DDE execute string, after which the frame comes forward; the answer
  // is the client's acknowledgement.
  bool RunDdeCommand(const std::wstring& command);
  bool KeepsRunning() const { return m_keepRunning; }

 private:
  bool PrintCourseFile(const CCommandLine& request);

  CCommandLineHost& m_host;
  bool m_keepRunning = false;
};

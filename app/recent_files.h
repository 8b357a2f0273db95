#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "core/event_listener.h"
#include "core/ui_text.h"

class CCommand;

// The most recently opened or saved course files, newest first, kept in the
// settings as "File1" (newest) to "File16" and shown at the end of the File
// menu under numbered captions.
class CRecentFiles {
 public:
  explicit CRecentFiles(int32_t maximumCount);

  // The program's one list.
  static CRecentFiles& Get();

  void Load();
  void Save() const;
  // Puts the path at the front; an entry equal to it but for letter case
  // gives way to it.
  void Add(const std::wstring& path);
  void Remove(const std::wstring& path);
  void BuildLabels();

  const std::deque<std::wstring>& GetPaths() const { return m_paths; }
  const std::deque<std::wstring>& GetLabels() const { return m_labels; }

 private:
  int32_t m_maximumCount;
  std::deque<std::wstring> m_paths;
  std::deque<std::wstring> m_labels;
};

// A path of more than 30 characters shortened around its separators.
std::wstring ShortenPathForMenu(const std::wstring& path);

// The list index of a recent-file command; 0 for any other id.
size_t RecentFileIndex(CLS::Id id);
// The frame hands in how a course file is opened.
void SetRecentFileOpener(CEventListener<const std::wstring&> openCourseFile);
void OpenRecentFile(CLS::Id id);
void UpdateRecentFileItem(CCommand* command);

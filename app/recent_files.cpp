/*
 * Keeps a list of paths and a parallel list of menu captions, and ties both to a range of sixteen
 * command ids. Load, Add and Remove change the paths and rebuild the captions; none of them writes
 * the settings, which is left to Save. A command id is turned into a list index, with which
 * UpdateRecentFileItem shows the caption and OpenRecentFile passes the path to the opener set
 * through SetRecentFileOpener.
 */
#include "app/recent_files.h"

#include "core/settings.h"
#include "core/text_buffers.h"
#include "toolkit/command_tree.h"

namespace {

constexpr CLS::Id kFirstRecentCommand = 2078;
constexpr CLS::Id kLastRecentCommand = 2093;
constexpr size_t kLongestWholePath = 30;

std::wstring SettingName(int32_t number) { return L"File" + std::to_wstring(number); }

// Indexes 0 to 8 give "&1 " to "&9 ". Index 9 gives "1&0 ", so the tenth entry shows 10 but
// answers to the 0 key; later entries get no number.
std::wstring LabelPrefix(size_t index) {
  if (index < 9) return L"&" + std::to_wstring(index + 1) + L" ";
  if (index == 9) return L"1&0 ";
  return std::wstring();
}

CEventListener<const std::wstring&>& RecentFileOpener() {
  static CEventListener<const std::wstring&> opener;
  return opener;
}

}  // namespace

CRecentFiles::CRecentFiles(int32_t maximumCount) : m_maximumCount(maximumCount) {}

CRecentFiles& CRecentFiles::Get() {
  static CRecentFiles files(16);
  return files;
}

void CRecentFiles::Load() {
  m_paths.clear();
  // Empty slots are skipped, so with only File1 and File3 set the list has two entries, and the
  // next Save closes the gap.
  for (int32_t i = 1; i <= m_maximumCount; ++i) {
    std::wstring path = GetSettingString(SettingName(i), std::wstring());
    if (!path.empty()) m_paths.push_back(std::move(path));
  }
  BuildLabels();
}

void CRecentFiles::Save() const {
  // Goes through every slot, not just the used ones: the empty strings overwrite what a longer
  // list left behind.
  for (int32_t i = 1; i <= m_maximumCount; ++i) {
    const size_t index = static_cast<size_t>(i - 1);
    SetSettingString(SettingName(i), index < m_paths.size() ? m_paths[index] : std::wstring());
  }
}

void CRecentFiles::Add(const std::wstring& path) {
  auto found = m_paths.begin();
  while (found != m_paths.end() && !EqualNoCase(*found, path)) ++found;
  // A path already in front stays as it is, even in its old letter case. The empty check matters
  // because begin() equals end() in an empty list, and the first path would never be added.
  if (!m_paths.empty() && found == m_paths.begin()) return;
  if (found != m_paths.end()) m_paths.erase(found);
  m_paths.push_front(path);
  if (m_paths.size() > static_cast<size_t>(m_maximumCount)) m_paths.pop_back();
  BuildLabels();
}

void CRecentFiles::Remove(const std::wstring& path) {
  for (auto it = m_paths.begin(); it != m_paths.end(); ++it) {
    if (EqualNoCase(*it, path)) {
      m_paths.erase(it);
      break;
    }
  }
  BuildLabels();
}

// A menu caption takes "&" as the access-key mark, so one that belongs to
// the path is doubled to show as itself.
static std::wstring EscapeAmpersands(const std::wstring& text) {
  std::wstring escaped;
  for (wchar_t c : text) {
    if (c == L'&') escaped += L'&';
    escaped += c;
  }
  return escaped;
}

void CRecentFiles::BuildLabels() {
  m_labels.clear();
  // Shortening comes before escaping, so doubled ampersands don't count towards the length and the
  // cut can't split a pair.
  for (size_t i = 0; i < m_paths.size(); ++i)
    m_labels.push_back(LabelPrefix(i) + EscapeAmpersands(ShortenPathForMenu(m_paths[i])));
}

std::wstring ShortenPathForMenu(const std::wstring& path) {
  const size_t n = path.size();
  if (n <= kLongestWholePath) return path;
  const size_t first = path.find_first_of(L"/\\");
  if (first == std::wstring::npos) return path;
  size_t end = path.find_last_of(L"/\\");
  // n > 30 here, so the limit is at least 1.
  const size_t limit = n - kLongestWholePath;
  // Drops the middle folders when that saves enough. For "C:\Documents\Agility\Spring\course.vuv",
  // n is 38 and limit 8; the separators at 2 and 27 enclose 24 characters, so the result is
  // "C:\...\course.vuv".
  if (end > first && end - first - 1 >= limit) return path.substr(0, first + 1) + L"..." + path.substr(end);
  // Otherwise the start is dropped. The kept tail grows leftwards by one part at a time while at
  // least limit characters still go. Stopping at 0 keeps end - 1 from wrapping round.
  while (end > 0) {
    const size_t previous = path.find_last_of(L"/\\", end - 1);
    if (previous == std::wstring::npos || previous < limit) break;
    end = previous;
  }
  return L"..." + path.substr(end);
}

size_t RecentFileIndex(CLS::Id id) {
  if (id < kFirstRecentCommand || id > kLastRecentCommand) return 0;
  return static_cast<size_t>(id - kFirstRecentCommand);
}

void SetRecentFileOpener(CEventListener<const std::wstring&> openCourseFile) { RecentFileOpener() = openCourseFile; }

void OpenRecentFile(CLS::Id id) {
  const CRecentFiles& files = CRecentFiles::Get();
  const size_t index = RecentFileIndex(id);
  // A copy: opening may change the list.
  if (index < files.GetPaths().size()) {
    const std::wstring path = files.GetPaths()[index];
    RecentFileOpener().Invoke(path);
  }
}

void UpdateRecentFileItem(CCommand* command) {
  const CRecentFiles& files = CRecentFiles::Get();
  const size_t index = RecentFileIndex(command->GetId());
  const bool present = index < files.GetLabels().size();
  command->SetText(present ? files.GetLabels()[index] : std::wstring());
  command->SetVisible(present);
}

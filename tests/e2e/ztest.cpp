// ztest: looks at and drives the running program from outside, as the
// end-to-end tests need it. One subcommand per call; plain text on stdout;
// exit 0 for yes/done, 1 for no/not found/timed out, 2 for a usage error,
// 3 when the system refused. Run "ztest help" for the list.
//
// Only what Wine carries between processes is used: WM_GETTEXT/SETTEXT,
// BM_CLICK, WM_COMMAND, CB_* with plain values or text, WM_GETMINMAXINFO,
// the toolbar queries that return plain values, window rectangles and
// placement. Menus of another process and comctl32 messages that carry
// pointers are not readable from here.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <commctrl.h>
#include <ddeml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/utf8.h"
#include "tests/support/test_printer_win32.h"

namespace {

constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr int kUsage = 2;
constexpr int kFailed = 3;

constexpr wchar_t kFrameClass[] = L"Zandrel 3";
constexpr wchar_t kPaletteClass[] = L"Zandrel 3 shape toolbar";
constexpr wchar_t kCourseClass[] = L"CDocWindow";
// Milliseconds for one message, not for a whole subcommand: TextOf sends two, so a slow window can
// hold it for up to about twice this.
constexpr UINT kSendTimeout = 5000;

// Lines go out as UTF-8 with "\n", whatever the console thinks.
void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}
void Print(const std::wstring& line) { Print(Utf8(line)); }

// Writes to stderr, so that stdout carries nothing but the answer a test parses, and hands the
// code back so that a caller can report and return in one statement.
int Fail(const std::string& why, int code = kNo) {
  std::fprintf(stderr, "ztest: %s\n", why.c_str());
  return code;
}

// A handle has 32 significant bits even in a 64-bit process, so the cast to unsigned long loses
// nothing. The "0x" form is what Find accepts again as a window, so a printed handle can be passed
// to the next call.
std::string Hex(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// WM_GETTEXT through the message, so that controls of another process
// answer with their own text, with a timeout against a hung program.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout, &length)) return {};
  // One unit more than the length makes room for the terminator that WM_GETTEXT writes. The reply
  // counts the units without it, so the resize below drops it, and also shortens the text if it
  // changed between the two messages.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                      kSendTimeout, &copied);
  text.resize(copied);
  return text;
}

// Sends with the timeout and gives the message's result. A message that is not answered yields 0,
// the same value as a true zero result. Messages that may open a modal dialog are posted elsewhere
// instead, because a send would wait for the dialog to end.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeout, &result);
  return LRESULT(result);
}

// Shared by the top-level and the descendant enumeration; list is the address of the caller's
// vector. Returning TRUE keeps the enumeration going. The handles are a snapshot, so a window may
// be gone by the time it is looked at.
BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> TopLevels() {
  std::vector<HWND> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Every descendant, depth first in Z order.
std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Direct children only, in Z order.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> windows;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    windows.push_back(child);
  return windows;
}

// EnumWindows goes from the top of the Z order down, so the first match is the foremost one.
// Hidden windows are passed over before match is asked, which also spares them the text messages a
// title match would send.
HWND FirstTopLevel(const std::function<bool(HWND)>& match) {
  for (HWND window : TopLevels())
    if (IsWindowVisible(window) && match(window)) return window;
  return nullptr;
}

HWND FirstDescendant(HWND parent, const std::function<bool(HWND)>& match) {
  // Needed because EnumChildWindows with a null parent enumerates the top-level windows instead,
  // and a search in a missing frame would then match windows of other programs.
  if (!parent) return nullptr;
  for (HWND window : Descendants(parent))
    if (match(window)) return window;
  return nullptr;
}

HWND Frame() {
  return FirstTopLevel([](HWND window) { return ClassOf(window) == kFrameClass; });
}

// Looks at the frame's direct children alone, so a control of the same class inside the palette or
// a course window is not mistaken for the frame's own. Null when there is no frame or the child is
// hidden.
HWND FrameChild(const wchar_t* className) {
  HWND frame = Frame();
  if (!frame) return nullptr;
  for (HWND child : Children(frame))
    if (ClassOf(child) == className && IsWindowVisible(child)) return child;
  return nullptr;
}

HWND MdiClient() { return FrameChild(L"MDIClient"); }

HWND ActiveCourse() {
  HWND client = MdiClient();
  return client ? reinterpret_cast<HWND>(Send(client, WM_MDIGETACTIVE)) : nullptr;
}

HWND Palette() {
  HWND frame = Frame();
  return FirstDescendant(frame, [](HWND window) { return ClassOf(window) == kPaletteClass; });
}

HWND VisibleToolbarIn(HWND parent) {
  if (!parent) return nullptr;
  for (HWND child : Children(parent))
    if (ClassOf(child) == TOOLBARCLASSNAMEW && IsWindowVisible(child)) return child;
  return nullptr;
}

// The course window's drawing surface: the largest visible child of the
// active course window.
HWND CourseView() {
  HWND course = ActiveCourse();
  if (!course) return nullptr;
  HWND best = nullptr;
  long bestArea = -1;
  for (HWND child : Children(course)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    const long area = long(rect.right - rect.left) * (rect.bottom - rect.top);
    if (area > bestArea) {
      best = child;
      bestArea = area;
    }
  }
  // A course window without visible children is its own drawing surface.
  return best ? best : course;
}

// Find and FindDialog call each other. This ends because FindDialog passes on just "dialog" or a
// "0x" handle, and Find resolves both without coming back here.
HWND FindDialog(const std::wstring& spec);

// The window a test names: "0x..." a handle; "frame", "mdiclient",
// "course" (the active course window), "view" (its drawing surface),
// "palette", "palette-toolbar", "toolbar" (the frame's visible toolbar),
// "statusbar", "combo" (the palette's rule-set list), "dialog" (the
// foremost visible dialog), "foreground"; "=Title" a visible top-level window by its
// title; anything else a window class, top-level first, then among the
// frame's descendants. "WIN>CLASS" is the first descendant of WIN of
// that class ("Notepad>Edit", "=Find>Button"); "WIN#ID" its control of
// that id ("dialog#1000", "=Print#1001").
HWND Find(const std::wstring& spec) {
  // The last "#" splits owner from id if something stands before it and nothing but digits after
  // it. "Notepad#15" is therefore control 15 of Notepad, while "#32770" alone, with its "#" at
  // position 0, goes on below as a class name.
  const size_t hash = spec.rfind(L'#');
  if (hash != std::wstring::npos && hash > 0 && hash + 1 < spec.size() &&
      spec.find_first_not_of(L"0123456789", hash + 1) == std::wstring::npos) {
    // WIN#ID: WIN's control of that id.
    const std::wstring owner = spec.substr(0, hash);
    HWND parent = owner == L"#32770" || owner == L"dialog" || owner[0] == L'=' ? FindDialog(owner) : Find(owner);
    const int id = std::stoi(spec.substr(hash + 1));
    return FirstDescendant(parent, [&](HWND w) { return GetDlgCtrlID(w) == id; });
  }
  // Splitting at the last ">" makes chains work from the outside in: "A>B>C" first finds "A>B" by
  // recursion, then the first C inside it. When the owner is not found, FirstDescendant gets null
  // and answers null.
  const size_t inside = spec.rfind(L'>');
  if (inside != std::wstring::npos && inside > 0) {
    const std::wstring childClass = spec.substr(inside + 1);
    return FirstDescendant(Find(spec.substr(0, inside)), [&](HWND w) { return ClassOf(w) == childClass; });
  }
  if (spec.size() > 2 && spec[0] == L'0' && (spec[1] == L'x' || spec[1] == L'X')) {
    HWND window = reinterpret_cast<HWND>(std::wcstoul(spec.c_str() + 2, nullptr, 16));
    // A handle from an earlier call may be dead by now. Null for a destroyed window is what lets
    // wait-gone end when it is given a handle.
    return IsWindow(window) ? window : nullptr;
  }
  if (spec == L"frame") return Frame();
  if (spec == L"foreground") return GetForegroundWindow();
  if (spec == L"mdiclient") return MdiClient();
  if (spec == L"course") return ActiveCourse();
  if (spec == L"view") return CourseView();
  if (spec == L"palette") return Palette();
  if (spec == L"palette-toolbar") return VisibleToolbarIn(Palette());
  if (spec == L"toolbar") return VisibleToolbarIn(Frame());
  if (spec == L"statusbar") {
    // The course window's own status bar when it shows one, else the frame's.
    HWND frame = Frame();
    for (HWND child : frame ? Children(frame) : std::vector<HWND>())
      if (ClassOf(child) == STATUSCLASSNAMEW && IsWindowVisible(child)) return child;
    return nullptr;
  }
  if (spec == L"combo") return FirstDescendant(Palette(), [](HWND w) { return ClassOf(w) == L"ComboBox"; });
  if (spec == L"dialog") return FirstTopLevel([](HWND w) { return ClassOf(w) == L"#32770"; });
  if (!spec.empty() && spec[0] == L'=') {
    const std::wstring title = spec.substr(1);
    return FirstTopLevel([&](HWND w) { return TextOf(w) == title; });
  }
  // The top-level search skips hidden windows, but the search in the frame does not, so a hidden
  // control can be returned. Subcommands that care about visibility test it themselves.
  if (HWND window = FirstTopLevel([&](HWND w) { return ClassOf(w) == spec; })) return window;
  return FirstDescendant(Frame(), [&](HWND w) { return ClassOf(w) == spec; });
}

// A dialog by title or class ("#32770"), or the foremost dialog.
HWND FindDialog(const std::wstring& spec) {
  // An optional dialog argument that was left out arrives as an empty string and means the
  // foremost dialog.
  if (spec.empty()) return Find(L"dialog");
  if (spec.size() > 2 && spec[0] == L'0' && spec[1] == L'x') return Find(spec);
  // A title goes before a class name. Neither search demands the dialog class, so a visible
  // top-level window of another kind with that title also matches.
  if (HWND window = FirstTopLevel([&](HWND w) { return TextOf(w) == spec; })) return window;
  return FirstTopLevel([&](HWND w) { return ClassOf(w) == spec; });
}

// Asks done at least once, even with a timeout of 0, and then about every 20 ms. A test inside
// done that itself waits, such as a sent message, can stretch the total beyond timeout.
bool WaitFor(DWORD timeout, const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 ms.
    if (GetTickCount() - start >= timeout) return false;
    Sleep(20);
  }
}

// Base 0 reads the prefix: "16" and "0x10" are both 16, and "010" is 8. Text that is no number
// gives 0.
int Number(const wchar_t* text) { return int(std::wcstol(text, nullptr, 0)); }

std::string RectText(const RECT& rect) {
  char text[96];
  std::snprintf(text, sizeof text, "%ld %ld %ld %ld", rect.left, rect.top, rect.right, rect.bottom);
  return text;
}

// The child control of a dialog by id; the dialog itself for id 0 is not
// wanted, so 0 finds nothing.
HWND Control(HWND dialog, int id) {
  // Goes through the whole tree, so a control inside a nested page is found too; where ids repeat,
  // the first one in enumeration order wins.
  for (HWND child : Descendants(dialog))
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

// One field of a tab-separated line: backslash, tab and line breaks escaped.
std::string Field(const std::wstring& text) {
  std::string out;
  // Working byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above and cannot be taken for a backslash, tab or line break.
  for (char c : Utf8(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ControlLine(HWND control) {
  const std::wstring className = ClassOf(control);
  std::string checked = "-";
  if (_wcsicmp(className.c_str(), L"Button") == 0) {
    // The low four bits of a button's style hold its kind. Push buttons and group boxes have no
    // check state and keep "-"; a check box or radio button answers BM_GETCHECK with 0, 1 or, when
    // it is indeterminate, 2.
    const LONG style = GetWindowLongW(control, GWL_STYLE) & 0x0F;
    if (style != BS_PUSHBUTTON && style != BS_DEFPUSHBUTTON && style != BS_GROUPBOX)
      checked = std::to_string(Send(control, BM_GETCHECK));
  }
  char head[64];
  std::snprintf(head, sizeof head, "%d\t", GetDlgCtrlID(control));
  return head + Utf8(className) + "\t" + Field(TextOf(control)) + "\t" +
         (IsWindowEnabled(control) ? "1" : "0") + "\t" + checked + "\t" + (IsWindowVisible(control) ? "1" : "0");
}

// ---- clipboard ----

struct Clipboard {
  // Holds the clipboard open for the life of the object. One window at a time may have it open, so
  // the constructor retries for two seconds; callers must look at open before they use the
  // clipboard. The destructor closes it on each way out, and not at all if it was never opened.
  bool open;
  explicit Clipboard(HWND owner = nullptr) {
    open = WaitFor(2000, [&] { return OpenClipboard(owner) != FALSE; });
  }
  ~Clipboard() {
    if (open) CloseClipboard();
  }
};

std::wstring FormatName(UINT format) {
  static const struct { UINT id; const wchar_t* name; } known[] = {
      {CF_TEXT, L"CF_TEXT"}, {CF_BITMAP, L"CF_BITMAP"}, {CF_METAFILEPICT, L"CF_METAFILEPICT"},
      {CF_OEMTEXT, L"CF_OEMTEXT"}, {CF_DIB, L"CF_DIB"}, {CF_UNICODETEXT, L"CF_UNICODETEXT"},
      {CF_ENHMETAFILE, L"CF_ENHMETAFILE"}, {CF_LOCALE, L"CF_LOCALE"}, {CF_DIBV5, L"CF_DIBV5"},
      {CF_PALETTE, L"CF_PALETTE"}, {CF_HDROP, L"CF_HDROP"}};
  for (const auto& entry : known)
    if (entry.id == format) return entry.name;
  wchar_t name[256] = {};
  // Registered formats have a name the system can give. The predefined ones have none, so those
  // missing from the table above come out as "?".
  if (GetClipboardFormatNameW(format, name, 256)) return name;
  return L"?";
}

// Turns a name or a number into a format id: "13" is taken as it stands, "CF_DIB" is found as 8 by
// trying the ids below 0x100.
UINT FormatByName(const std::wstring& name) {
  if (!name.empty() && iswdigit(name[0])) return UINT(std::wcstoul(name.c_str(), nullptr, 0));
  for (UINT format = 1; format < 0x100; ++format)
    if (FormatName(format) == name) return format;
  // Registering a name that is already known returns its existing id, so this serves as a lookup
  // for another program's private format. An unknown name gets a new id, under which the clipboard
  // then simply holds nothing.
  return RegisterClipboardFormatW(name.c_str());
}

bool WriteBytes(const std::wstring& path, const void* data, size_t size) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as a failure, so success means the file holds the full data.
  const bool ok = WriteFile(file, data, DWORD(size), &written, nullptr) && written == size;
  CloseHandle(file);
  return ok;
}

bool ReadBytes(const std::wstring& path, std::string& bytes) {
  // Binary mode keeps "\r\n" pairs and control bytes exactly as they are in the file.
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int ClipFormats() {
  Clipboard clipboard;
  if (!clipboard.open) return Fail("the clipboard stays locked", kFailed);
  // Passing 0 starts the enumeration and each id leads to the next. The clipboard has to stay open
  // throughout. Formats that Windows derives from the stored ones are listed too, such as CF_TEXT
  // beside CF_UNICODETEXT.
  for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
    Print(std::to_string(format) + "\t" + Utf8(FormatName(format)));
  return kYes;
}

// The bytes of one format; false when it is not there.
bool ClipBytes(UINT format, std::string& bytes) {
  Clipboard clipboard;
  if (!clipboard.open) return false;
  HANDLE data = GetClipboardData(format);
  if (!data) return false;
  const void* pointer = GlobalLock(data);
  if (!pointer) return false;
  // The memory belongs to the clipboard, so it is copied here, before the unlock and before the
  // clipboard closes. GlobalSize may be larger than what the owner asked for, so extra bytes can
  // follow the real data.
  bytes.assign(static_cast<const char*>(pointer), GlobalSize(data));
  GlobalUnlock(data);
  return true;
}

int ClipText(bool unicode) {
  std::string bytes;
  if (!ClipBytes(unicode ? CF_UNICODETEXT : CF_TEXT, bytes)) return Fail("no text on the clipboard");
  std::string out;
  if (unicode) {
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    // Cuts at the first terminator, which also removes padding behind it. For "ab" in a block of 8
    // bytes there are 4 units, and wcsnlen leaves 2. The bound matters when the block holds no
    // terminator at all.
    text.resize(wcsnlen(text.c_str(), text.size()));
    out = Utf8(text);
  } else {
    // These bytes stay in the clipboard's ANSI code page; unlike the Unicode text they are not
    // turned into UTF-8.
    out = bytes.substr(0, strnlen(bytes.c_str(), bytes.size()));
  }
  // One line end more, which the rig takes off again.
  Print(out);
  return kYes;
}

int ClipDib(const std::wstring& path) {
  std::string dib;
  if (!ClipBytes(CF_DIB, dib)) return Fail("no CF_DIB on the clipboard");
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return Fail("a CF_DIB too short", kFailed);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  // A count of 0 means the full palette for depths of up to 8 bits, so an 8-bit picture has 1 << 8
  // = 256 entries. Deeper pictures with 0 have no colour table.
  DWORD colours = header->biClrUsed;
  if (!colours && header->biBitCount <= 8) colours = 1u << header->biBitCount;
  // With the plain 40-byte header, BI_BITFIELDS puts three 4-byte masks after it. Longer headers
  // contain the masks and so already count them in biSize.
  DWORD masks = header->biCompression == BI_BITFIELDS && header->biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfSize = DWORD(sizeof file + dib.size());
  // The pixels start after both headers, the masks and the table. Counting 14 bytes for the file
  // header: 54 for 24-bit, 14 + 40 + 256 * 4 = 1078 for 8-bit with a full palette, and 66 for
  // 32-bit with masks.
  file.bfOffBits = DWORD(sizeof file + header->biSize + masks + colours * 4);
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes += dib;
  if (!WriteBytes(path, bytes.data(), bytes.size())) return Fail("cannot write the file", kFailed);
  Print(std::to_string(header->biWidth) + " " + std::to_string(header->biHeight) + " " +
        std::to_string(header->biBitCount));
  return kYes;
}

int ClipEmf(const std::wstring& path) {
  Clipboard clipboard;
  if (!clipboard.open) return Fail("the clipboard stays locked", kFailed);
  // The metafile stays the clipboard's property: it is not deleted here, and the clipboard is kept
  // open until its bits and header have been read.
  HENHMETAFILE metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  if (!metafile) return Fail("no CF_ENHMETAFILE on the clipboard");
  // With no buffer the call gives the size needed; the second call then fills a string of that
  // size.
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  std::string bytes(size, '\0');
  GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(&bytes[0]));
  ENHMETAHEADER header = {};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  if (!WriteBytes(path, bytes.data(), bytes.size())) return Fail("cannot write the file", kFailed);
  // The frame rectangle is in hundredths of a millimetre, as the metafile header stores it; the
  // number of records follows as the fifth value.
  Print(RectText(RECT{header.rclFrame.left, header.rclFrame.top, header.rclFrame.right, header.rclFrame.bottom}) +
        " " + std::to_string(header.nRecords));
  return kYes;
}

int ClipFormat(const std::wstring& name, const std::wstring& path) {
  std::string bytes;
  if (!ClipBytes(FormatByName(name), bytes)) return Fail("the format is not on the clipboard");
  if (!WriteBytes(path, bytes.data(), bytes.size())) return Fail("cannot write the file", kFailed);
  Print(std::to_string(bytes.size()));
  return kYes;
}

// Replaces the whole clipboard content with one format. The memory is filled before the clipboard
// is opened, so that other programs are kept out of it for as short a time as possible.
bool SetClip(UINT format, const std::string& bytes) {
  // A movable block of size 0 would be made in the discarded state and could not be locked, so
  // empty data still gets one byte.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!data) return false;
  std::memcpy(GlobalLock(data), bytes.data(), bytes.size());
  GlobalUnlock(data);
  Clipboard clipboard;
  if (!clipboard.open || !EmptyClipboard() || !SetClipboardData(format, data)) {
    // Once SetClipboardData succeeds, the system owns the block and it must not be freed. This
    // branch runs when one of the steps failed, and the block is then still ours.
    GlobalFree(data);
    return false;
  }
  return true;
}

// The file is UTF-8; it goes on as CF_UNICODETEXT (Windows makes CF_TEXT of it).
int ClipSetText(const std::wstring& path) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) return Fail("cannot read the file", kFailed);
  const std::wstring text = Wide(bytes);
  // The terminator is part of what CF_UNICODETEXT requires: "ab" goes out as (2 + 1) * 2 = 6
  // bytes, and an empty file as 2.
  const std::string data(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
  return SetClip(CF_UNICODETEXT, data) ? kYes : Fail("the clipboard refused", kFailed);
}

int ClipSetFormat(const std::wstring& name, const std::wstring& path) {
  std::string bytes;
  if (!ReadBytes(path, bytes)) return Fail("cannot read the file", kFailed);
  return SetClip(FormatByName(name), bytes) ? kYes : Fail("the clipboard refused", kFailed);
}

int ClipClear() {
  Clipboard clipboard;
  return clipboard.open && EmptyClipboard() ? kYes : Fail("the clipboard refused", kFailed);
}

// ---- DDE ----

HDDEDATA CALLBACK IgnoreDde(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// Runs one execute command on a DDE server and waits for its answer. An acknowledged command exits
// 0 and a refused one 1; without a server the starting value of result stands, so "no-server"
// comes with exit 3.
int DdeExec(const std::wstring& service, const std::wstring& topic, const std::wstring& command) {
  DWORD instance = 0;
  if (DdeInitializeW(&instance, IgnoreDde, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    return Fail("DdeInitialize failed", kFailed);
  HSZ serviceName = DdeCreateStringHandleW(instance, service.c_str(), CP_WINUNICODE);
  HSZ topicName = DdeCreateStringHandleW(instance, topic.c_str(), CP_WINUNICODE);
  HCONV conversation = DdeConnect(instance, serviceName, topicName, nullptr);
  int result = kFailed;
  if (!conversation) {
    Print("no-server");
  } else {
    // A copy, because the transaction takes a pointer to writable bytes. The length includes the
    // terminator: "[open]" has 6 characters and is passed as 14 bytes.
    std::wstring text = command;
    DWORD status = 0;
    HDDEDATA answer = DdeClientTransaction(reinterpret_cast<BYTE*>(&text[0]), DWORD((text.size() + 1) * sizeof(wchar_t)),
                                           conversation, nullptr, 0, XTYP_EXECUTE, 10000, &status);
    Print(answer ? "ack" : "nack");
    result = answer ? kYes : kNo;
    // The conversation ends first, then the string handles go, and the instance they were made
    // under goes last.
    DdeDisconnect(conversation);
  }
  DdeFreeStringHandle(instance, serviceName);
  DdeFreeStringHandle(instance, topicName);
  DdeUninitialize(instance);
  return result;
}

// ---- focus ----

// Keyboard focus to a window of another process: join its input queue
// for the moment, bring its top-level window forward and focus it.
bool FocusWindow(HWND window) {
  // For a control or an MDI child this is the frame around it, since foreground and activation
  // concern top-level windows.
  HWND top = GetAncestor(window, GA_ROOT);
  const DWORD theirs = GetWindowThreadProcessId(window, nullptr);
  const DWORD ours = GetCurrentThreadId();
  // SetFocus works just on windows whose thread shares the caller's input queue, so without the
  // attachment the call below could not reach another process.
  const bool attached = AttachThreadInput(ours, theirs, TRUE) != FALSE;
  SetForegroundWindow(top);
  SetActiveWindow(top);
  SetFocus(window);
  const bool ok = WaitFor(2000, [&] {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(theirs, &info) && info.hwndFocus == window;
  });
  // Staying attached would tie the two threads' input state together; detaching is right just
  // where attaching succeeded.
  if (attached) AttachThreadInput(ours, theirs, FALSE);
  return ok;
}

// ---- the subcommands ----

using Args = std::vector<std::wstring>;

void Usage() {
  static const char* lines[] = {
      "usage: ztest COMMAND [ARGS]  (WIN below: a handle 0x..., frame, mdiclient, course, view,",
      "  palette, palette-toolbar, toolbar, statusbar, combo, dialog, foreground, =Title,",
      "  or a class name; WIN>CLASS: WIN's first descendant of the class; WIN#ID: its",
      "  control of that id)",
      "windows:",
      "  wait-class CLASS|WIN [MS]  wait until visible; prints the handle",
      "  wait-gone CLASS|WIN [MS]   wait until no such visible window",
      "  count-class CLASS          visible top-level windows of the class (plus frame descendants)",
      "  list [WIN]                 the visible top-level windows, or a window's tree",
      "  winrect WIN | clientrect WIN | placement WIN | workarea",
      "    (placement: under Wine only the show state is right for another process's window)",
      "  text WIN | set-text WIN TEXT | class WIN | visible WIN | enabled WIN | focus-of",
      "  xid WIN                    the X window Wine made for it (for xdotool)",
      "  move WIN X Y W H | show WIN max|min|restore|hide|show | close WIN",
      "  post WIN MSG WPARAM LPARAM | send WIN MSG WPARAM LPARAM",
      "  focus WIN | focus-course   give the window (the course view) the keyboard focus",
      "program:",
      "  cmd ID                     post WM_COMMAND ID to the frame",
      "  tool ID                    post WM_COMMAND ID from the palette's buttons to the palette",
      "  mdi-titles                 course window titles, the active one first",
      "  menu-handle                the frame's menu handle (changes with the menu swap)",
      "  minmax                     WM_GETMINMAXINFO: min W H max W H maxpos X Y",
      "  tb-state ID [toolbar|palette-toolbar|WIN]  state and enabled/hidden/checked/pressed",
      "  tb-index ID [toolbar...]   the button's index, -1 when missing",
      "  tb-rect ID [toolbar...]    the button's rectangle on the screen (for a real click)",
      "  cb-items [WIN] | cb-cursel [WIN] | cb-select [WIN] INDEX  (default WIN: combo)",
      "dialogs:",
      "  dlg-find [TITLE|#32770] [MS]   wait for a dialog; prints handle and title",
      "  dlg-text [TITLE|#32770]        id class text enabled checked visible, per control",
      "  dlg-set ID TEXT [DIALOG] | dlg-click ID [DIALOG] | dlg-command ID [DIALOG]",
      "  dlg-press CAPTION [DIALOG]     BM_CLICK on the button of that caption (& ignored)",
      "  msgbox-text [MS]               the static texts of the foremost dialog",
      "clipboard:",
      "  clip-formats | clip-text | clip-unicode | clip-dib OUT.bmp | clip-emf OUT.emf",
      "  clip-format NAME|ID OUT | clip-set-text FILE | clip-set-format NAME|ID FILE | clip-clear",
      "shell:",
      "  dde-exec SERVICE TOPIC STRING   prints ack, nack or no-server",
      "  shellexec VERB FILE [PARAMS]    ShellExecute; prints its answer",
      "  add-test-printer | route-printer WINFILE",
  };
  for (const char* line : lines) Print(std::string(line));
}

// A window that is not there is an answer (exit 1) and not a usage error, so a test can tell a
// closed window from a mistyped call.
int NeedWindow(HWND window, const std::wstring& spec) {
  (void)window;
  return Fail("no window " + Utf8(spec));
}

int TbState(const Args& args) {
  if (args.empty()) return kUsage;
  const int id = Number(args[0].c_str());
  const std::wstring spec = args.size() > 1 ? args[1] : L"toolbar";
  HWND toolbar = Find(spec);
  if (!toolbar) return NeedWindow(toolbar, spec);
  // The message takes the command id, not the index, and answers -1 for an unknown button. A
  // button that is enabled and checked gives 4 + 1: "state=0x05 enabled=1 hidden=0 checked=1
  // pressed=0".
  const LRESULT state = Send(toolbar, TB_GETSTATE, id);
  if (state == -1) {
    Print("missing");
    return kNo;
  }
  char text[128];
  std::snprintf(text, sizeof text, "state=0x%02lx enabled=%d hidden=%d checked=%d pressed=%d", long(state),
                (state & TBSTATE_ENABLED) ? 1 : 0, (state & TBSTATE_HIDDEN) ? 1 : 0,
                (state & TBSTATE_CHECKED) ? 1 : 0, (state & TBSTATE_PRESSED) ? 1 : 0);
  Print(std::string(text));
  return kYes;
}

// TB_GETITEMRECT carries a pointer, which does not cross processes: the
// rectangle is written into memory lent by the toolbar's own process.
int TbRect(const Args& args) {
  if (args.empty()) return kUsage;
  const std::wstring spec = args.size() > 1 ? args[1] : L"toolbar";
  HWND toolbar = Find(spec);
  if (!toolbar) return NeedWindow(toolbar, spec);
  // TB_GETITEMRECT wants the button's position and not its command id, so the id is translated
  // first.
  const LRESULT index = Send(toolbar, TB_COMMANDTOINDEX, Number(args[0].c_str()));
  if (index < 0) return Fail("missing");
  DWORD processId = 0;
  GetWindowThreadProcessId(toolbar, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return Fail("cannot open the toolbar's process", kFailed);
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT rect = {};
  SIZE_T read = 0;
  // Each step runs if the one before succeeded: allocate there, let the toolbar write there, copy
  // the result back here. The toolbar gives no rectangle for a hidden button, which ends as "no
  // rectangle".
  const bool ok = remote && Send(toolbar, TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(remote)) &&
                  ReadProcessMemory(process, remote, &rect, sizeof rect, &read) && read == sizeof rect;
  // Memory lent in another process outlives this one, so it is released on failure as well.
  // MEM_RELEASE requires a size of 0 and frees the whole block.
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  if (!ok) return Fail("no rectangle", kFailed);
  // The rectangle counts from the toolbar's client area; treating it as two points converts both
  // corners to screen coordinates at once.
  MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  Print(RectText(rect));
  return kYes;
}

int MdiTitles() {
  HWND client = MdiClient();
  if (!client) return Fail("no MDI client");
  HWND active = reinterpret_cast<HWND>(Send(client, WM_MDIGETACTIVE));
  std::vector<HWND> courses;
  if (active) courses.push_back(active);
  // The class test leaves out other children of the client, and the comparison with active keeps
  // that window from being listed twice. The rest follow in Z order.
  for (HWND child : Children(client))
    if (child != active && ClassOf(child) == kCourseClass) courses.push_back(child);
  for (HWND course : courses) Print(TextOf(course));
  return kYes;
}

int Minmax() {
  HWND frame = Frame();
  if (!frame) return Fail("no frame");
  MINMAXINFO info = {};
  // The system also fills in its defaults before it sends this message, and a program changes just
  // the fields it cares about. Without them, untouched fields would read as 0.
  info.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  Send(frame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  char text[160];
  // The "max" pair is the largest size the user can drag the window to, not the size it takes when
  // maximised.
  std::snprintf(text, sizeof text, "min %ld %ld max %ld %ld maxpos %ld %ld", info.ptMinTrackSize.x,
                info.ptMinTrackSize.y, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y, info.ptMaxPosition.x,
                info.ptMaxPosition.y);
  Print(std::string(text));
  return kYes;
}

// Prints a window and then its children, indented by two spaces for each level. Hidden windows are
// included and marked, unlike in the plain list of top-level windows.
void ListTree(HWND window, int depth) {
  RECT rect;
  GetWindowRect(window, &rect);
  char head[64];
  std::snprintf(head, sizeof head, "%*s%s id=%d ", depth * 2, "", Hex(window).c_str(), GetDlgCtrlID(window));
  Print(head + Utf8(ClassOf(window)) + " \"" + Utf8(TextOf(window)) + "\" " + RectText(rect) +
        (IsWindowVisible(window) ? "" : " hidden") + (IsWindowEnabled(window) ? "" : " disabled"));
  for (HWND child : Children(window)) ListTree(child, depth + 1);
}

int Run(const std::wstring& command, const Args& args) {
  // A missing argument reads as an empty string, which FindDialog takes as the foremost dialog.
  // The window helper searches anew on each call, so a polling loop sees windows that appear or go
  // in the meantime.
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::wstring(); };
  auto window = [&](size_t i) { return Find(arg(i)); };
  auto need = [&](size_t count) { return args.size() >= count; };
  auto timeout = [&](size_t i, DWORD fallback) { return i < args.size() ? DWORD(Number(args[i].c_str())) : fallback; };

  if (command == L"help") {
    Usage();
    return kYes;
  }
  if (command == L"wait-class") {
    if (!need(1)) return kUsage;
    HWND found = nullptr;
    // Find can return a hidden descendant of the frame, so visibility is asked for separately. The
    // lambda stores its last result in found, and that is the handle printed.
    if (!WaitFor(timeout(1, 10000), [&] { return (found = window(0)) && IsWindowVisible(found); }))
      return Fail("no visible " + Utf8(arg(0)));
    Print(Hex(found));
    return kYes;
  }
  if (command == L"wait-gone") {
    if (!need(1)) return kUsage;
    // Hidden counts as gone, as does a window that Find no longer returns.
    if (!WaitFor(timeout(1, 10000), [&] { HWND w = window(0); return !w || !IsWindowVisible(w); }))
      return Fail("still there: " + Utf8(arg(0)));
    return kYes;
  }
  if (command == L"count-class") {
    if (!need(1)) return kUsage;
    // None found prints 0 and still exits 0, so tests compare the printed number and not the exit
    // code.
    int count = 0;
    for (HWND w : TopLevels())
      if (IsWindowVisible(w) && ClassOf(w) == arg(0)) ++count;
    if (HWND frame = Frame())
      for (HWND w : Descendants(frame))
        if (IsWindowVisible(w) && ClassOf(w) == arg(0)) ++count;
    Print(std::to_string(count));
    return kYes;
  }
  if (command == L"list") {
    if (need(1)) {
      HWND w = window(0);
      if (!w) return NeedWindow(w, arg(0));
      ListTree(w, 0);
      return kYes;
    }
    for (HWND w : TopLevels()) {
      if (!IsWindowVisible(w)) continue;
      RECT rect;
      GetWindowRect(w, &rect);
      Print(Hex(w) + "\t" + Utf8(ClassOf(w)) + "\t" + Utf8(TextOf(w)) + "\t" + RectText(rect));
    }
    return kYes;
  }
  if (command == L"workarea") {
    RECT rect;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    Print(RectText(rect));
    return kYes;
  }
  if (command == L"focus-of") {
    HWND frame = Frame();
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Asks the frame's own thread, so the answer holds even while another program is in the
    // foreground.
    if (!frame || !GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info) || !info.hwndFocus)
      return Fail("no focus");
    Print(Hex(info.hwndFocus) + "\t" + Utf8(ClassOf(info.hwndFocus)) + "\t" + Hex(info.hwndActive));
    return kYes;
  }
  if (command == L"mdi-titles") return MdiTitles();
  if (command == L"minmax") return Minmax();
  if (command == L"tb-state") return TbState(args);
  if (command == L"tb-rect") return TbRect(args);
  if (command == L"tb-index") {
    if (!need(1)) return kUsage;
    HWND toolbar = Find(args.size() > 1 ? arg(1) : L"toolbar");
    if (!toolbar) return NeedWindow(toolbar, arg(1));
    const LRESULT index = Send(toolbar, TB_COMMANDTOINDEX, Number(arg(0).c_str()));
    // The index is printed in both cases; -1 for a missing button comes with exit 1.
    Print(std::to_string(long(index)));
    return index >= 0 ? kYes : kNo;
  }
  if (command == L"menu-handle") {
    HWND frame = Frame();
    if (!frame) return Fail("no frame");
    // The cast just lets Hex print the menu handle; it is not used as a window.
    Print(Hex(reinterpret_cast<HWND>(GetMenu(frame))));
    return kYes;
  }
  if (command == L"cmd" || command == L"tool") {
    if (!need(1)) return kUsage;
    const int id = Number(arg(0).c_str());
    HWND target = command == L"cmd" ? Frame() : Palette();
    if (!target) return Fail(command == L"cmd" ? "no frame" : "no palette");
    // A palette button speaks through its toolbar: the toolbar is lParam.
    LPARAM from = command == L"tool" ? reinterpret_cast<LPARAM>(VisibleToolbarIn(target)) : 0;
    // Posted, since the command may open a modal dialog and a send would not return until it
    // closed. Exit 0 therefore says that the command is queued, not that it has been carried out.
    return PostMessageW(target, WM_COMMAND, MAKEWPARAM(id, 0), from) ? kYes : Fail("post failed", kFailed);
  }

  if (command == L"dlg-find") {
    HWND found = nullptr;
    if (!WaitFor(timeout(1, 10000), [&] { return (found = FindDialog(arg(0))) != nullptr; }))
      return Fail("no dialog " + Utf8(arg(0)));
    Print(Hex(found) + "\t" + Utf8(TextOf(found)));
    return kYes;
  }
  if (command == L"dlg-text") {
    HWND dialog = FindDialog(arg(0));
    if (!dialog) return Fail("no dialog");
    for (HWND child : Descendants(dialog)) Print(ControlLine(child));
    return kYes;
  }
  if (command == L"dlg-press") {
    // A button by its caption, as the user reads it: "&Save" is "Save".
    if (!need(1)) return kUsage;
    HWND dialog = FindDialog(arg(1));
    if (!dialog) return Fail("no dialog");
    // Applied to both the caption and the argument, so "&Save" and "Save" match either way round;
    // the comparison ignores case as well.
    auto plain = [](std::wstring text) {
      std::wstring out;
      for (wchar_t c : text)
        if (c != L'&') out += c;
      return out;
    };
    HWND button = nullptr;
    // The dialog is found once, but its controls are looked up again on each round, because
    // captions and visibility may still be changing.
    WaitFor(3000, [&] {
      for (HWND child : Descendants(dialog)) {
        if (_wcsicmp(ClassOf(child).c_str(), L"Button") != 0 || !IsWindowVisible(child)) continue;
        if (_wcsicmp(plain(TextOf(child)).c_str(), plain(arg(0)).c_str()) != 0) continue;
        button = child;
        return true;
      }
      return false;
    });
    if (!button) return Fail("no button " + Utf8(arg(0)));
    return PostMessageW(button, BM_CLICK, 0, 0) ? kYes : Fail("post failed", kFailed);
  }
  if (command == L"msgbox-text") {
    HWND dialog = nullptr;
    if (!WaitFor(timeout(0, 5000), [&] { return (dialog = Find(L"dialog")) != nullptr; }))
      return Fail("no message box");
    for (HWND child : Children(dialog)) {
      if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0) continue;
      const std::wstring text = TextOf(child);
      // An icon in a message box is also a Static, but one without text, so it is left out.
      if (!text.empty()) Print(text);
    }
    return kYes;
  }
  if (command == L"dlg-set" || command == L"dlg-click" || command == L"dlg-command") {
    // The place of the optional dialog name, which is also the number of required arguments: 2
    // after ID TEXT, 1 after ID alone.
    const size_t dialogArg = command == L"dlg-set" ? 2 : 1;
    if (!need(dialogArg)) return kUsage;
    HWND dialog = FindDialog(arg(dialogArg));
    if (!dialog) return Fail("no dialog");
    const int id = Number(arg(0).c_str());
    // A dialog that has just appeared may still be making its controls.
    HWND control = nullptr;
    WaitFor(3000, [&] { return (control = Control(dialog, id)) != nullptr; });
    // This form goes to the dialog and needs no control: an id without a button, such as Cancel in
    // a dialog that shows none, is still sent, with a null lParam once the wait above has run out.
    if (command == L"dlg-command")
      return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control))
                 ? kYes : Fail("post failed", kFailed);
    if (!control) return Fail("no control " + Utf8(arg(0)));
    if (command == L"dlg-click")
      return PostMessageW(control, BM_CLICK, 0, 0) ? kYes : Fail("post failed", kFailed);
    // Sent and not posted: the message carries a pointer to a temporary string, which lives just
    // until this call returns.
    Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arg(1).c_str()));
    return kYes;
  }
  if (command == L"cb-items" || command == L"cb-cursel" || command == L"cb-select") {
    const bool select = command == L"cb-select";
    // For cb-select a lone argument is the index, so a window is named when there are two:
    // "cb-select 1" works on the palette's list, "cb-select WIN 1" on WIN. The other two take a
    // first argument as the window.
    const std::wstring spec = args.size() > (select ? 1u : 0u) ? arg(0) : L"combo";
    HWND combo = Find(spec);
    if (!combo) return NeedWindow(combo, spec);
    // A list box answers the same questions under other names.
    const bool list = _wcsicmp(ClassOf(combo).c_str(), L"ListBox") == 0;
    if (command == L"cb-cursel") {
      Print(std::to_string(long(Send(combo, list ? LB_GETCURSEL : CB_GETCURSEL))));
      return kYes;
    }
    if (select) {
      const int index = Number(args.back().c_str());
      // The control answers with the index it selected, so a different answer means there is no
      // such entry. Setting a selection by message does not notify the owner, which is why the
      // notification is posted below.
      if (Send(combo, list ? LB_SETCURSEL : CB_SETCURSEL, index) != index) return Fail("no such entry");
      // The list's owner hears of it as from the user.
      PostMessageW(GetParent(combo), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(combo), list ? LBN_SELCHANGE : CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
      return kYes;
    }
    // An error answer is negative and lets the loop run zero times.
    const LRESULT count = Send(combo, list ? LB_GETCOUNT : CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
      const LRESULT length = Send(combo, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, i);
      // Room for the terminator, and at least one unit if the length cannot be had, so that
      // &text[0] is a valid address. The resize below then cuts at the terminator.
      std::wstring text(length > 0 ? length + 1 : 1, L'\0');
      Send(combo, list ? LB_GETTEXT : CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
      text.resize(wcsnlen(text.c_str(), text.size()));
      Print(text);
    }
    return kYes;
  }

  if (command == L"clip-formats") return ClipFormats();
  if (command == L"clip-text") return ClipText(false);
  if (command == L"clip-unicode") return ClipText(true);
  if (command == L"clip-clear") return ClipClear();
  if (command == L"clip-dib") return need(1) ? ClipDib(arg(0)) : kUsage;
  if (command == L"clip-emf") return need(1) ? ClipEmf(arg(0)) : kUsage;
  if (command == L"clip-format") return need(2) ? ClipFormat(arg(0), arg(1)) : kUsage;
  if (command == L"clip-set-text") return need(1) ? ClipSetText(arg(0)) : kUsage;
  if (command == L"clip-set-format") return need(2) ? ClipSetFormat(arg(0), arg(1)) : kUsage;
  if (command == L"dde-exec") return need(3) ? DdeExec(arg(0), arg(1), arg(2)) : kUsage;
  if (command == L"shellexec") {
    if (!need(2)) return kUsage;
    // An empty verb becomes null, which asks for the file type's default action. ShellExecute
    // reports success by a value above 32; smaller ones are error codes, such as 2 for a file not
    // found.
    const auto answer = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, arg(0).empty() ? nullptr : arg(0).c_str(), arg(1).c_str(),
        need(3) ? arg(2).c_str() : nullptr, nullptr, SW_SHOWNORMAL));
    Print(std::to_string(long(answer)));
    return answer > 32 ? kYes : kNo;
  }
  if (command == L"add-test-printer") {
    std::string message;
    if (!InstallTestPrinter(message)) return Fail(message, kFailed);
    Print(Utf8(kTestPrinterName));
    return kYes;
  }
  if (command == L"route-printer") {
    if (!need(1)) return kUsage;
    return RouteTestPrinterTo(arg(0)) ? kYes : Fail("the spooler settings refused", kFailed);
  }
  if (command == L"focus-course") {
    HWND view = CourseView();
    if (!view) return Fail("no course window");
    // The view is focused and not the course window, since the latter may hand the focus to its
    // child and FocusWindow would then report failure.
    return FocusWindow(view) ? kYes : Fail("the focus did not move");
  }

  // The rest all take a window first.
  if (!need(1)) return kUsage;
  // Subcommands without a window argument must be handled above this point, or their first
  // argument is looked up as a window.
  HWND target = window(0);
  if (!target) return NeedWindow(target, arg(0));
  if (command == L"winrect" || command == L"clientrect") {
    RECT rect;
    if (command == L"winrect") {
      GetWindowRect(target, &rect);
    } else {
      GetClientRect(target, &rect);
      // Maps the client rectangle, which starts at 0 0, to the screen, so that both subcommands
      // print screen coordinates.
      MapWindowPoints(target, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
    Print(RectText(rect));
    return kYes;
  }
  if (command == L"placement") {
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement needs the structure's size in length beforehand.
    placement.length = sizeof placement;
    if (!GetWindowPlacement(target, &placement)) return Fail("no placement", kFailed);
    // Indexed by showCmd: 0 is SW_HIDE, 1 SW_SHOWNORMAL, 2 SW_SHOWMINIMIZED, 3 SW_SHOWMAXIMIZED.
    // The rectangle printed is the restored one, also while the window is maximised.
    const char* shows[] = {"hide", "normal", "min", "max"};
    Print(std::string(placement.showCmd < 4 ? shows[placement.showCmd] : "other") + " " +
          RectText(placement.rcNormalPosition));
    return kYes;
  }
  if (command == L"text") {
    Print(TextOf(target));
    return kYes;
  }
  if (command == L"set-text") {
    if (!need(2)) return kUsage;
    Send(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arg(1).c_str()));
    return kYes;
  }
  if (command == L"class") {
    Print(ClassOf(target));
    return kYes;
  }
  if (command == L"visible") {
    // The system counts a window as visible when its parents are visible too. The answer is given
    // twice, as text and as exit code.
    Print(IsWindowVisible(target) ? "1" : "0");
    return IsWindowVisible(target) ? kYes : kNo;
  }
  if (command == L"enabled") {
    Print(IsWindowEnabled(target) ? "1" : "0");
    return IsWindowEnabled(target) ? kYes : kNo;
  }
  if (command == L"xid") {
    // Wine keeps this property on the top-level window, so a control yields the X window of the
    // window around it.
    const auto xid = reinterpret_cast<ULONG_PTR>(GetPropW(GetAncestor(target, GA_ROOT), L"__wine_x11_whole_window"));
    if (!xid) return Fail("no X window");
    Print(std::to_string(static_cast<unsigned long>(xid)));
    return kYes;
  }
  if (command == L"move") {
    if (!need(5)) return kUsage;
    // For a child window X and Y count from its parent's client area, otherwise from the screen.
    return SetWindowPos(target, nullptr, Number(arg(1).c_str()), Number(arg(2).c_str()), Number(arg(3).c_str()),
                        Number(arg(4).c_str()), SWP_NOZORDER | SWP_NOACTIVATE)
               ? kYes : Fail("SetWindowPos failed", kFailed);
  }
  if (command == L"show") {
    if (!need(2)) return kUsage;
    static const struct { const wchar_t* name; int show; } shows[] = {
        {L"max", SW_MAXIMIZE}, {L"min", SW_MINIMIZE}, {L"restore", SW_RESTORE}, {L"hide", SW_HIDE}, {L"show", SW_SHOW}};
    for (const auto& entry : shows)
      if (arg(1) == entry.name) {
        // Does not wait for the other process, so exit 0 means that the request was made; the new
        // state may come a little later.
        ShowWindowAsync(target, entry.show);
        return kYes;
      }
    return kUsage;
  }
  // The program may still ask about unsaved changes or stay open; wait-gone tells when the window
  // has really gone.
  if (command == L"close") return PostMessageW(target, WM_CLOSE, 0, 0) ? kYes : Fail("post failed", kFailed);
  if (command == L"post" || command == L"send") {
    if (!need(4)) return kUsage;
    const UINT message = UINT(std::wcstoul(arg(1).c_str(), nullptr, 0));
    const WPARAM wParam = WPARAM(std::wcstoul(arg(2).c_str(), nullptr, 0));
    // Signed, so that "-1" can be given. A long has 32 bits here and larger values are clamped:
    // "0xFFFFFFFF" would become 0x7FFFFFFF.
    const LPARAM lParam = LPARAM(std::wcstol(arg(3).c_str(), nullptr, 0));
    if (command == L"post") return PostMessageW(target, message, wParam, lParam) ? kYes : Fail("post failed", kFailed);
    Print(std::to_string(long(Send(target, message, wParam, lParam))));
    return kYes;
  }
  if (command == L"focus") return FocusWindow(target) ? kYes : Fail("the focus did not move");
  // An unknown command arrives here if its first argument names a window that exists; otherwise
  // one of the checks above has already answered.
  Usage();
  return kUsage;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Exactly the bytes written: a clipboard text keeps its own line ends.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) {
    Usage();
    return kUsage;
  }
  const Args args(argv + 2, argv + argc);
  const int result = Run(argv[1], args);
  // Adds the hint on stderr for each usage error, so the subcommands can return kUsage without a
  // message of their own.
  if (result == kUsage) Fail("wrong arguments for " + Utf8(argv[1]) + " (ztest help)", kUsage);
  std::fflush(stdout);
  return result;
}

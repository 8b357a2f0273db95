// The program's pictures as the built program carries them: a picture that
// is missing silently takes its button away, so every id is asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {
// Maps the built program as data, so its resources can be read without running any of its code.
// The object owns the module handle, and copying is barred because two owners would free it twice.
// Pointers from Find lead into the mapping and are good only while this object lives.
class CLoadedProgram {
 public:
  CLoadedProgram() {
    const std::string path = ZANDREL_EXE;
    // Widens byte by byte, which gives the right path only for plain ASCII.
    const std::wstring wide(path.begin(), path.end());
    m_module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  ~CLoadedProgram() {
    if (m_module) FreeLibrary(m_module);
  }
  CLoadedProgram(const CLoadedProgram&) = delete;
  CLoadedProgram& operator=(const CLoadedProgram&) = delete;
  HMODULE Get() const { return m_module; }

  // The resource's bytes, or null.
  const uint8_t* Find(int id, LPCWSTR type, DWORD* size) const {
    // A missing resource returns null and leaves the caller's size as it was, so the tests start
    // it at 0. The bytes belong to the module and are not freed by the caller.
    HRSRC resource = FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
    if (!resource) return nullptr;
    HGLOBAL loaded = LoadResource(m_module, resource);
    *size = SizeofResource(m_module, resource);
    return loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  }

 private:
  HMODULE m_module = nullptr;
};

struct CBitmapCase {
  int id;
  int32_t width;
  int32_t height;
};

// Toolbar and palette buttons are the toolbar's default image size.
constexpr int kButtonIds[] = {
    // main and course-window toolbars
    2063, 2142, 2144, 2148, 2150, 2152, 2162, 2164, 2166, 2168, 2194, 2196, 2203,
    // shape tool palette
    2472, 2508, 2486, 2458, 2466, 2498, 2500, 2464, 2456, 2516, 2496, 2444, 2460, 2454, 2502,
    2504, 2520, 2506, 2490, 2512, 2450, 2452, 2462, 2510, 2470, 2488, 2448, 2518, 2522, 2534,
    2446, 2492, 2468, 2494, 2474, 2476, 2478, 2480, 2482, 2524, 2526, 2528, 2530, 2532};

// A bitmap or icon resource starts directly with this header, with no file header before it.
// Copying avoids relying on the alignment of the bytes; the caller needs at least 40 of them at
// data.
BITMAPINFOHEADER HeaderOf(const uint8_t* data) {
  BITMAPINFOHEADER header;
  std::memcpy(&header, data, sizeof header);
  return header;
}

TEST(ProgramResources, EveryButtonPictureIsAPalettedSixteenByFifteenWithLightGrey) {
  CLoadedProgram program;
  ASSERT_NE(program.Get(), nullptr) << ZANDREL_EXE;
  int count = 0;
  for (int id : kButtonIds) {
    SCOPED_TRACE(id);
    DWORD size = 0;
    const uint8_t* data = program.Find(id, RT_BITMAP, &size);
    ASSERT_NE(data, nullptr);
    ASSERT_GE(size, sizeof(BITMAPINFOHEADER));
    const BITMAPINFOHEADER header = HeaderOf(data);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, 16);
    EXPECT_EQ(header.biHeight, 15);
    EXPECT_TRUE(header.biBitCount == 4 || header.biBitCount == 8) << header.biBitCount;
    EXPECT_EQ(header.biCompression, DWORD(BI_RGB));
    // The toolbar turns light grey into the button face only when it is
    // among the first 16 colours.
    const DWORD colours = header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount;
    // Checked before the palette is read. A full 4-bit palette needs 40 + 16 * 4 = 104 bytes.
    ASSERT_GE(size, header.biSize + colours * 4);
    bool grey = false;
    for (DWORD i = 0; i < colours && i < 16; ++i) {
      const uint8_t* entry = data + header.biSize + i * 4;
      // A palette entry is blue, green, red and a reserved byte; the three colours are equal here,
      // so their order does not matter.
      grey |= entry[0] == 0xC0 && entry[1] == 0xC0 && entry[2] == 0xC0;
    }
    EXPECT_TRUE(grey);
    ++count;
  }
  // 13 toolbar ids and 44 palette ids. Changing the table means changing this number too.
  EXPECT_EQ(count, 57);
}

TEST(ProgramResources, AboutPicturesHaveTheirSizes) {
  CLoadedProgram program;
  ASSERT_NE(program.Get(), nullptr) << ZANDREL_EXE;
  const CBitmapCase cases[] = {{183, 486, 281}, {184, 486, 35}};
  for (const CBitmapCase& c : cases) {
    SCOPED_TRACE(c.id);
    DWORD size = 0;
    const uint8_t* data = program.Find(c.id, RT_BITMAP, &size);
    ASSERT_NE(data, nullptr);
    const BITMAPINFOHEADER header = HeaderOf(data);
    EXPECT_EQ(header.biWidth, c.width);
    EXPECT_EQ(header.biHeight, c.height);
    EXPECT_TRUE(header.biBitCount == 8 || header.biBitCount == 24) << header.biBitCount;
    // The loader the About window uses must take it.
    HBITMAP bitmap = LoadBitmapW(program.Get(), MAKEINTRESOURCEW(c.id));
    // Besides the stored header, the bitmap the system makes is measured, since that is what gets
    // drawn. The handle belongs to the test and is deleted at the end of each round.
    ASSERT_NE(bitmap, nullptr);
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    DeleteObject(bitmap);
  }
}

#pragma pack(push, 2)
// One directory entry of an icon group as stored in a resource, 14 bytes long. Without the 2-byte
// packing the compiler would pad it to 16, and each entry after the first would be read from the
// wrong place. The last field is the id of an RT_ICON resource, not a file offset.
struct CIconDirEntry {
  BYTE width;
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

TEST(ProgramResources, IconHoldsSixteenThirtyTwoAndFortyEight) {
  CLoadedProgram program;
  ASSERT_NE(program.Get(), nullptr) << ZANDREL_EXE;
  DWORD size = 0;
  const uint8_t* group = program.Find(102, RT_GROUP_ICON, &size);
  ASSERT_NE(group, nullptr);
  ASSERT_GE(size, 6u);
  WORD count = 0;
  // The group opens with three words: reserved, type and the number of entries, the last at offset
  // 4. Three entries then need 6 + 3 * 14 = 48 bytes.
  std::memcpy(&count, group + 4, 2);
  ASSERT_EQ(count, 3);
  ASSERT_GE(size, 6u + count * sizeof(CIconDirEntry));
  const int expected[] = {16, 32, 48};
  for (int i = 0; i < count; ++i) {
    CIconDirEntry entry;
    std::memcpy(&entry, group + 6 + i * sizeof entry, sizeof entry);
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(entry.width, expected[i]);
    EXPECT_EQ(entry.height, expected[i]);
    EXPECT_EQ(entry.bitCount, 32);
    // Each size is there as a picture of its own.
    DWORD imageSize = 0;
    const uint8_t* image = program.Find(entry.id, RT_ICON, &imageSize);
    ASSERT_NE(image, nullptr);
    const BITMAPINFOHEADER header = HeaderOf(image);
    EXPECT_EQ(header.biWidth, expected[i]);
    // An icon's header counts the colour picture and the mask below it together, so the 48 icon
    // says 96.
    EXPECT_EQ(header.biHeight, 2 * expected[i]);
  }
  // And the system makes an icon of it at both standard sizes.
  for (int side : {16, 32}) {
    HICON icon = HICON(LoadImageW(program.Get(), MAKEINTRESOURCEW(102), IMAGE_ICON, side, side, 0));
    EXPECT_NE(icon, nullptr) << side;
    // Loaded without the shared flag, so each icon is the test's own to destroy.
    if (icon) DestroyIcon(icon);
  }
}
}  // namespace

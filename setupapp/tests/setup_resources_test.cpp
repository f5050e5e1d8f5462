// The resources of the built PWxSetup.exe: dialog template 102 control by control, icon 101
// (32 x 32, and drawn again for the larger display scales), the version resource, and a
// Windows (GUI) program.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "setup_test_support.h"
#include "unix_path.h"

namespace {

// A loaded resource of the program, read as data.
class ProgramResources {
 public:
  // Mapping the program as a data file runs none of its code, so its resources can be read without
  // starting the setup.
  ProgramResources()
      : module_(LoadLibraryExA(WindowsPathFromUnix(PW_SETUP_PROGRAM_PATH).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ProgramResources() {
    if (module_) FreeLibrary(module_);
  }
  // The destructor frees the module, so a copy would free the same handle a second time.
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  // The resource's bytes, empty when there is none.
  std::string Find(const char* type, int id) const {
    // The integer id travels in the pointer argument, which is also how the callers pass their RT_
    // types.
    HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
    if (!found) return "";
    HGLOBAL loaded = LoadResource(module_, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    // The explicit size keeps the zero bytes that binary resources are full of, and the copy stays
    // valid after the module is freed.
    return data ? std::string(data, SizeofResource(module_, found)) : "";
  }

 private:
  HMODULE module_;  // owned
};

// Reads a classic dialog template (DLGTEMPLATE and its DLGITEMTEMPLATEs).
class TemplateReader {
 public:
  // Keeps only a reference: the string must outlive the reader, so pass a named variable and not a
  // temporary.
  explicit TemplateReader(const std::string& data) : data_(data) {}
  uint16_t Word() {
    uint16_t value = 0;
    // Past the end the value stays 0 while the offset still advances, so a truncated template ends
    // the loop in TextOrOrdinal instead of reading outside the data.
    if (offset_ + 2 <= data_.size()) memcpy(&value, data_.data() + offset_, 2);
    offset_ += 2;
    return value;
  }
  uint32_t Dword() {
    // The low word is read in a statement of its own because C++ doesn't fix the order in which
    // the two operands of | are evaluated.
    uint32_t low = Word();
    return low | (static_cast<uint32_t>(Word()) << 16);
  }
  // A zero-terminated wide text (ASCII here), or an ordinal written as "#n".
  std::string TextOrOrdinal() {
    // A lone zero word gives "" and is consumed, which is how an absent menu or window class
    // reads.
    uint16_t first = Word();
    if (first == 0xFFFF) return "#" + std::to_string(Word());
    std::string text;
    for (uint16_t c = first; c != 0; c = Word()) text += static_cast<char>(c);
    return text;
  }
  // Rounds up to a multiple of four, counted from the start of the resource: 5 becomes 8, and 8
  // stays 8.
  void AlignDword() { offset_ = (offset_ + 3) & ~static_cast<size_t>(3); }

 private:
  const std::string& data_;
  size_t offset_ = 0;
};

// One control, used both for the expected table and for what is read from the template; position
// and size are in dialog units.
struct Item {
  int id;
  std::string className;
  std::string text;
  uint32_t style;
  int x, y, cx, cy;
};

// Predefined control classes of a template, by their ordinals.
std::string ClassName(const std::string& raw) {
  if (raw == "#128") return "BUTTON";
  if (raw == "#130") return "STATIC";
  if (raw == "#133") return "COMBOBOX";
  std::string upper;
  for (char c : raw) upper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  // Class names are case-insensitive in Windows, hence the upper case. An ordinal not listed above
  // comes back as it is, such as "#129", and matches no expected class.
  return upper;
}

const uint32_t kVisibleChild = WS_CHILD | WS_VISIBLE;

// In template order, since the test compares item by item. An id of -1 is stored in 16 bits and
// read back unsigned, so it appears here as 0xFFFF.
const Item kExpectedItems[] = {
    {IDOK, "BUTTON", "OK", kVisibleChild | BS_PUSHBUTTON | WS_TABSTOP, 143, 112, 50, 12},
    {IDCANCEL, "BUTTON", "Cancel", kVisibleChild | BS_PUSHBUTTON | WS_TABSTOP, 203, 112, 50, 12},
    {0xFFFF, "STATIC", "Sync Palm Outlook By:", kVisibleChild | SS_LEFT | WS_GROUP, 17, 15, 73, 8},
    {1000, "COMBOBOX", "", kVisibleChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 98, 13, 149,
     74},
    {0xFFFF, "BUTTON", " Choose Sync Mode ", kVisibleChild | BS_GROUPBOX, 14, 32, 243, 73},
    {1001, "BUTTON", "Sync with Palm Desktop Only", kVisibleChild | BS_AUTORADIOBUTTON, 30, 47,
     110, 10},
    {1002, "BUTTON", "Sync with Microsoft Outlook Only", kVisibleChild | BS_AUTORADIOBUTTON, 30,
     64, 123, 10},
    {1003, "BUTTON", "Sync with both Palm Desktop and Outlook", kVisibleChild | BS_AUTORADIOBUTTON,
     30, 84, 149, 10},
};

TEST(SetupResources, DialogTemplate102IsTheSetupDialog) {
  ProgramResources program;
  ASSERT_TRUE(program.Loaded());
  std::string data = program.Find(reinterpret_cast<const char*>(RT_DIALOG), 102);
  ASSERT_FALSE(data.empty());
  TemplateReader reader(data);
  uint32_t style = reader.Dword();
  // An extended template starts with the words 1 and 0xFFFF, which Dword joins to 0xFFFF0001. Its
  // fields are laid out differently, so reading stops here.
  ASSERT_NE(0xFFFF0001u, style) << "an extended template";
  EXPECT_EQ(static_cast<uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT),
            style);
  EXPECT_EQ(0u, reader.Dword());  // extended style
  uint16_t count = reader.Word();
  reader.Word();  // x
  reader.Word();  // y
  EXPECT_EQ(272, reader.Word());
  EXPECT_EQ(135, reader.Word());
  EXPECT_EQ("", reader.TextOrOrdinal());  // menu
  EXPECT_EQ("", reader.TextOrOrdinal());  // class
  EXPECT_EQ(" Pairwell Ex Setup", reader.TextOrOrdinal());
  // The point size and the typeface after it are present only because the style has DS_SETFONT.
  EXPECT_EQ(8, reader.Word());
  EXPECT_EQ("Arial", reader.TextOrOrdinal());

  // Fatal on a mismatch, because the loop reads exactly as many items as the table holds.
  ASSERT_EQ(sizeof(kExpectedItems) / sizeof(kExpectedItems[0]), count);
  for (const Item& expected : kExpectedItems) {
    SCOPED_TRACE(expected.text);
    // Each item starts on a four-byte boundary, but the texts before it can end on any even
    // offset.
    reader.AlignDword();
    Item item;
    item.style = reader.Dword();
    EXPECT_EQ(0u, reader.Dword());  // extended style
    // Coordinates are signed 16-bit values; without the cast -1 would read as 65535.
    item.x = static_cast<int16_t>(reader.Word());
    item.y = static_cast<int16_t>(reader.Word());
    item.cx = static_cast<int16_t>(reader.Word());
    item.cy = static_cast<int16_t>(reader.Word());
    item.id = reader.Word();
    item.className = ClassName(reader.TextOrOrdinal());
    item.text = reader.TextOrOrdinal();
    // Has to be consumed too, or the next item would be read from the wrong offset.
    reader.Word();  // creation data: none
    EXPECT_EQ(expected.id, item.id);
    EXPECT_EQ(expected.className, item.className);
    EXPECT_EQ(expected.text, item.text);
    EXPECT_EQ(expected.style, item.style);
    EXPECT_EQ(expected.x, item.x);
    EXPECT_EQ(expected.y, item.y);
    EXPECT_EQ(expected.cx, item.cx);
    EXPECT_EQ(expected.cy, item.cy);
  }
}

#pragma pack(push, 2)
// The entry as stored in the resource, 14 bytes. Without the two-byte packing the compiler would
// pad it to 16, and every entry after the first would be misread.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// 32 pixels for 100 % first, then the sizes for 125, 150, 175 and 200 %.
TEST(SetupResources, Icon101Is32By32AndDrawnForEachDisplayScale) {
  ProgramResources program;
  ASSERT_TRUE(program.Loaded());
  std::string group = program.Find(reinterpret_cast<const char*>(RT_GROUP_ICON), 101);
  static const int kSizes[] = {32, 40, 48, 56, 64};
  const size_t count = sizeof(kSizes) / sizeof(kSizes[0]);
  // A six-byte header of three words comes first, the last being the entry count at offset 4. Five
  // entries need 6 + 5 * 14 = 76 bytes, checked before any are copied.
  ASSERT_GE(group.size(), 6 + count * sizeof(IconGroupEntry));
  uint16_t stored = 0;
  memcpy(&stored, group.data() + 4, 2);
  ASSERT_EQ(count, stored);
  for (size_t i = 0; i < count; ++i) {
    IconGroupEntry entry;
    memcpy(&entry, group.data() + 6 + i * sizeof(entry), sizeof(entry));
    EXPECT_EQ(kSizes[i], entry.width);
    EXPECT_EQ(kSizes[i], entry.height);
    EXPECT_EQ(32, entry.bitCount);
    // The group only describes the images; the pixels are in a separate RT_ICON resource with the
    // entry's id.
    EXPECT_FALSE(program.Find(reinterpret_cast<const char*>(RT_ICON), entry.id).empty());
  }
}

TEST(SetupResources, VersionResourceAndWindowsSubsystem) {
  std::string path = WindowsPathFromUnix(PW_SETUP_PROGRAM_PATH);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
  char* name = nullptr;
  UINT length = 0;
  // The query names one language and code page table, so the strings must be stored under exactly
  // that one. The name returned points into info, which must stay alive while it is used.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040904E4\\OriginalFilename",
                             reinterpret_cast<void**>(&name), &length));
  EXPECT_STREQ("PWxSetup.exe", name);

  std::string image = testbed::ReadWholeFile(path);
  ASSERT_GT(image.size(), 0x200u);
  uint32_t peOffset = 0;
  // The DOS header keeps the offset of the PE headers at 0x3C; the size check above makes this
  // read fit.
  memcpy(&peOffset, image.data() + 0x3C, 4);
  ASSERT_LT(peOffset + sizeof(IMAGE_NT_HEADERS32), image.size());
  // The 32-bit layout is named explicitly, so the check doesn't depend on how the test itself is
  // built.
  IMAGE_NT_HEADERS32 headers;
  memcpy(&headers, image.data() + peOffset, sizeof(headers));
  EXPECT_EQ(IMAGE_FILE_MACHINE_I386, headers.FileHeader.Machine);
  EXPECT_EQ(IMAGE_SUBSYSTEM_WINDOWS_GUI, headers.OptionalHeader.Subsystem);
}

}  // namespace

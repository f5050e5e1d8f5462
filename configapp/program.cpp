// Start-up and shutdown of the configuration program, and the HotSync user list.
#include "program.h"

#include <commctrl.h>
#include <objbase.h>
#include <string.h>

#include <new>

#include "cond_mgr.h"
#include "config_resources.h"
#include "environment.h"
#include "palm_libs.h"
#include "ptr_list.h"
#include "ux_fonts.h"
#include "ux_scale.h"

// Brings up the process-wide state, takes it down again and supplies the HotSync user list.
// InitializeProgram works in a fixed order: controls and COM, the Palm libraries, the DPI, fonts
// made for that DPI, the settings, then the Palm Desktop directory and its version. The font table
// drives creation, replacement and deletion alike. FillUserList reads users through the g_userData
// function pointers into a list of heap entries, then fills the combo box from that list.
HINSTANCE g_programInstance = nullptr;
ProgramSettings g_programSettings = {};

namespace {

const char kFontFace[] = "Verdana";
const char kIncompatibleText[] =
    "Incompatible Palm Desktop version. Pairwell Ex requires Palm Desktop 4.1.2 or higher.";
const char kErrorCaption[] = "Error";

enum { kControlsSize = 8, kControlClasses = 0x1FF, kPalmDirBuffer = 259 };

// Each row points at the shared font variable itself, so creating, saving and deleting walk one
// table. A negative height asks GDI for character height, not cell height.
struct FontRow {
  HFONT* font;
  LONG height;
  LONG weight;
  BYTE underline;
};

// In the order they are made; heights in pixels at 96 DPI.
const FontRow kFonts[kSharedFontCount] = {
    {&FontBody, -11, FW_NORMAL, FALSE},
    {&FontBold, -11, FW_BOLD, FALSE},
    {&FontTitle, -13, FW_BOLD, FALSE},
    {&FontLink, -10, FW_NORMAL, TRUE},
    {&FontSmall, -10, FW_NORMAL, FALSE},
};

// Overwrites the handles without deleting the old fonts, so RemakeFonts copies them out first. At
// 192 DPI a height of -11 becomes -22.
void CreateFonts(int dpi) {
  for (const FontRow& row : kFonts) {
    LOGFONTA font = {};
    font.lfHeight = ScaleAt(row.height, dpi);
    font.lfWeight = row.weight;
    font.lfUnderline = row.underline;
    strcpy(font.lfFaceName, kFontFace);  // a constant that fits LF_FACESIZE
    *row.font = CreateFontIndirectA(&font);
  }
}

}  // namespace

void RemakeFonts(int dpi, HFONT (&replaced)[kSharedFontCount]) {
  for (int i = 0; i < kSharedFontCount; ++i) replaced[i] = *kFonts[i].font;
  CreateFonts(dpi);
}

// Nulls each handle as it goes, so a second call on the same array deletes nothing.
void DeleteFontSet(HFONT (&fonts)[kSharedFontCount]) {
  for (HFONT& font : fonts) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
}

bool InitializeProgram(HINSTANCE instance) {
  g_programInstance = instance;
  INITCOMMONCONTROLSEX controls = {kControlsSize, kControlClasses};
  if (!InitCommonControlsEx(&controls)) return false;
  if (CoInitialize(nullptr) != S_OK) return false;
  // Not examined: every call site copes with a missing function itself.
  LoadPalmLibraries(kAllPalmLibraries);
  // The frame is made on the primary monitor, at the system's DPI; it follows its monitor's
  // DPI from then on.
  SetUxDpi(SystemDpi());
  CreateFonts(UxDpi());
  HandCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDR_HAND_CURSOR));
  ReadProgramSettings(&g_programSettings);

  char palmDir[kPalmDirBuffer + 1] = "";
  FindPalmDesktopDir(palmDir, kPalmDirBuffer);
  SetCurrentDirectoryA(palmDir);
  // The pages show the directory actually in use.
  CopyText(g_programSettings.palmDesktopPath, palmDir);

  int version = GetPalmDesktopVersion();
  // -1: the version can't be determined, which passes.
  if (version != -1 && version <= kPalmDesktopMinimumVersion) {
    // The constant is the highest version refused, not the lowest accepted: a version equal to it
    // ends up here.
    MessageBoxA(nullptr, kIncompatibleText, kErrorCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

void ShutdownProgram() {
  UnloadPalmLibraries(kAllPalmLibraries);
  CoUninitialize();
  for (const FontRow& row : kFonts) {
    if (*row.font) DeleteObject(*row.font);
    *row.font = nullptr;
  }
  // Loaded from the program's resources: shared, so DestroyCursor only forgets it.
  if (HandCursor) DestroyCursor(HandCursor);
  HandCursor = nullptr;
}

CCondMgr* RefreshProcessConduitManager() {
  CCondMgr* manager = GetConduitManager();
  if (manager) manager->Refresh(kRefreshStandard);
  return manager;
}

void ClearUserList(PtrList* list) {
  if (!list) return;
  // The walk frees only the entries; the list holds dangling pointers until Clear.
  for (void* item = list->First(); item; item = list->Next()) {
    delete static_cast<UserEntry*>(item);
  }
  list->Clear();
}

int FillUserList(PtrList* list, HWND combo, long selectUserId) {
  if (!list) return 0;
  ClearUserList(list);
  // A negative count skips the loop, so without the function both list and combo end up empty.
  int count = g_userData.UmGetUserCount ? g_userData.UmGetUserCount() : -100;
  for (int index = 0; index < count; ++index) {
    // The parentheses zero the entry, so a missing library function leaves id 0 or an empty text.
    UserEntry* entry = new (std::nothrow) UserEntry();
    // Out of memory ends the reading, but the users gathered so far are still shown.
    if (!entry) break;
    if (g_userData.UmGetUserID) {
      unsigned long id = 0;
      g_userData.UmGetUserID(static_cast<short>(index), &id);
      entry->userId = static_cast<uint32_t>(id);
    }
    if (g_userData.UmGetUserName) {
      long size = sizeof(entry->userName);
      g_userData.UmGetUserName(entry->userId, entry->userName, &size);
      entry->userName[sizeof(entry->userName) - 1] = '\0';  // whatever the library did
    }
    if (g_userData.UmGetUserDirectory) {
      long size = sizeof(entry->userDirectory);
      g_userData.UmGetUserDirectory(entry->userId, entry->userDirectory, &size);
      entry->userDirectory[sizeof(entry->userDirectory) - 1] = '\0';
    }
    // An entry the list did not take has no owner, so it is freed here.
    if (!list->Append(entry)) delete entry;
  }

  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  int selected = -1;
  int itemIndex = 0;
  for (void* item = list->First(); item; item = list->Next(), ++itemIndex) {
    const UserEntry* entry = static_cast<const UserEntry*>(item);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->userName));
    // Relies on the combo being unsorted: sorting would move the names and attach ids to the wrong
    // users.
    SendMessageA(combo, CB_SETITEMDATA, itemIndex, static_cast<LPARAM>(entry->userId));
    if (selected < 0 && static_cast<long>(entry->userId) == selectUserId) selected = itemIndex;
  }
  // With no match the first user is selected; in an empty combo nothing is.
  SendMessageA(combo, CB_SETCURSEL, selected < 0 ? 0 : selected, 0);
  return 1;
}

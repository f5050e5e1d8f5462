// The configuration program's process-wide state, its start-up and shutdown, and the
// HotSync user list that the sync mode page shows.
#ifndef PW_CONFIGAPP_PROGRAM_H
#define PW_CONFIGAPP_PROGRAM_H

#include <windows.h>

#include <stdint.h>

#include "settings.h"

class PtrList;

extern HINSTANCE g_programInstance;        // kept for loading resources
extern ProgramSettings g_programSettings;  // read once at start-up

// What the program entry returns.
enum ProgramExit { kProgramExitOk = 0, kProgramExitFailed = -1 };

// Common controls, COM, Palm Desktop's libraries, fonts, cursor, settings, the Palm
// Desktop directory made current and its version checked. False: the program ends.
bool InitializeProgram(HINSTANCE instance);
void ShutdownProgram();

enum { kSharedFontCount = 5 };
// The five shared fonts made again for `dpi`, their heights scaled from the 96-DPI figures.
// The fonts they replace go into `replaced`, for the caller to delete with DeleteFontSet
// once every control has been given the new ones.
void RemakeFonts(int dpi, HFONT (&replaced)[kSharedFontCount]);
void DeleteFontSet(HFONT (&fonts)[kSharedFontCount]);

class CCondMgr;
// The process-wide conduit manager, made on first use and loaded again (Refresh with
// flags 17); null, with nothing loaded, when it can't be made.
CCondMgr* RefreshProcessConduitManager();

// One HotSync user as the list keeps it (heap copies owned by the list's owner).
struct UserEntry {
  uint32_t userId;
  char userName[64];
  char userDirectory[256];
};

// Rebuilds `list` (freeing its UserEntry items) and the unsorted drop-down `combo` from
// HotSync's users, each item's data its user id; selects the first user with
// `selectUserId`, else index 0. 1 when a list was given, else 0.
int FillUserList(PtrList* list, HWND combo, long selectUserId);
// Frees every UserEntry of the list and empties it.
void ClearUserList(PtrList* list);

#endif

// Sync mode names in pwxuser.xml, HotSync's sync type numbers and the modes' labels.
#include <stdio.h>
#include <string.h>

#include "pwxml_util.h"

namespace {

struct SyncModeName {
  const char* name;   // in the file
  int32_t mode;       // HotSync's sync type
  const char* label;  // as the user sees it
};

const SyncModeName kSyncModeNames[] = {
    {"FastSync", 0, "Fast Synchronize"},
    {"Synchronize", 1, "Full Synchronize"},
    {"HHToPC", 2, "Handheld to PC"},
    {"PCToHH", 3, "PC to Handheld"},
    {"DoNothing", 6, "Do Nothing"},
};

const SyncModeName* FindByName(const char* name) {
  if (!name) return nullptr;
  for (const SyncModeName& row : kSyncModeNames) {
    if (strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

const SyncModeName* FindByMode(int32_t mode) {
  for (const SyncModeName& row : kSyncModeNames) {
    if (row.mode == mode) return &row;
  }
  return nullptr;
}

}  // namespace

int32_t PWXMLUtil::ModeFromName(const char* name) {
  const SyncModeName* row = FindByName(name);
  return row ? row->mode : 0;  // unknown and empty texts read as fast synchronisation
}

bool PWXMLUtil::IsModeName(const char* name) { return FindByName(name) != nullptr; }

void PWXMLUtil::NameFromMode(int32_t mode, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  memset(buffer, 0, static_cast<size_t>(size));
  if (const SyncModeName* row = FindByMode(mode))
    snprintf(buffer, static_cast<size_t>(size), "%s", row->name);
}

const char* PWXMLUtil::LabelFromMode(int32_t mode) {
  const SyncModeName* row = FindByMode(mode);
  return row ? row->label : "";
}

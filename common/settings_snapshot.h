// corvane.ini read once for a stretch of work (one HotSync): while a snapshot is in force,
// the readers of settings.h answer from it instead of opening the file for every key.
#ifndef PW_COMMON_SETTINGS_SNAPSHOT_H
#define PW_COMMON_SETTINGS_SNAPSHOT_H

#include <stddef.h>

#include "text.h"

// Reads the file beside this module at construction and stays in force until destroyed
// (the one before it, if any, is in force again). Its answers are those the platform's
// private-profile functions give for the file as it was read; writers do not update it.
// Lives on the stack of the one thread that reads settings.
class SettingsSnapshot {
 public:
  SettingsSnapshot();
  ~SettingsSnapshot();
  SettingsSnapshot(const SettingsSnapshot&) = delete;
  SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

  // As GetPrivateProfileIntA(section, key, fallback, file).
  int Integer(const char* section, const char* key, int fallback) const;
  // As GetPrivateProfileStringA(section, key, "", value, capacity, file).
  void Text(const char* section, const char* key, char* value, size_t capacity) const;

  // The snapshot in force, or null.
  static const SettingsSnapshot* InForce();

 private:
  char* text_ = nullptr;  // owned: the file's bytes, freed by the destructor
  size_t size_ = 0;
  // The file could not be taken in as plain ANSI text (a byte-order mark, or no memory):
  // every answer comes from the platform's own reading of it.
  bool platformReads_ = false;
  char path_[kPathSize];
  const SettingsSnapshot* previous_;
};

#endif

// The lock that every writer of pwxuser.xml holds for its read-change-replace, so that the
// configuration program and a running HotSync never write over each other's change.
#ifndef PW_PREFS_PREFS_LOCK_H
#define PW_PREFS_PREFS_LOCK_H

#include <stdint.h>

// Taken at construction, released at destruction. On Windows a mutex of the session named
// after the file's full path, so that every program writing the same file takes the same
// lock; a holder that ended without letting go (a HotSync ended at a random moment) leaves
// it free, and the file whole, since every replace is atomic. Elsewhere (the native test
// builds) there is nothing to take.
class PreferencesLock {
 public:
  explicit PreferencesLock(const char* path);
  ~PreferencesLock();
  PreferencesLock(const PreferencesLock&) = delete;
  PreferencesLock& operator=(const PreferencesLock&) = delete;

  bool Held() const { return held_; }
  uint32_t Error() const { return error_; }  // the system's code when not held

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;  // owned
#endif
  bool held_ = false;
  uint32_t error_ = 0;
};

// Waits, for about two seconds, until the file at `path` can be opened for reading. True
// when it can, or when there is no such file; otherwise false with the system's code: a
// file that exists but cannot be read must not be taken for an empty one and replaced.
bool WaitUntilReadable(const char* path, uint32_t* error);

#endif

// Where things live: this module's directory, Palm Desktop, PocketMirror XT, CompanionLink.
#ifndef PW_COMMON_ENVIRONMENT_H
#define PW_COMMON_ENVIRONMENT_H

#include <windows.h>

#include "module.h"  // GetModuleDirectory: this module's directory
#include "results.h"
#include "text.h"

// Each lookup stores an empty text first. Results: kPwOk, kPwBadArgument (null buffer or
// size 0), kPwNotFound, kPwTooLong (Palm Desktop only); CompanionLink: kPwFailed when absent.
int FindPalmDesktopDir(char* buffer, int size);
int FindPocketMirrorDir(char* buffer, int size);
int FindCompanionLinkDir(char* buffer, int size);
// True when this Palm Desktop directory holds CompanionLink's Contacts conduit, its marker.
bool HasCompanionLink(const char* palmDir);

// major * 10000 + minor * 100 + build of palm.exe's file version, or -1.
int GetPalmDesktopVersion();

enum {
  kPalmDesktopMinimumVersion = 40101,  // the configuration program needs more than this
  kOldConduitNamesMaxVersion = 40104,  // at most this: the Sg...Cn.dll conduit names
  kNewDesktopVersion = 60000,          // Palm Desktop 6 and later
};

#endif

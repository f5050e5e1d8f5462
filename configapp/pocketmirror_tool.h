// "Configure Chapura PocketMirror XT": PocketMirror XT's own configuration tool, run while
// every application is registered with the Outlook conduit.
#ifndef PW_CONFIGAPP_POCKETMIRROR_TOOL_H
#define PW_CONFIGAPP_POCKETMIRROR_TOOL_H

#include <windows.h>

#include "text.h"

// The tool's command (quoted) and working directory for PocketMirror XT's directory:
// "<dir>\..\Conduit Manager\CCmgr.exe" and "<dir>\..\Conduit Manager\". False when
// either does not fit its 260-byte buffer.
bool BuildPocketMirrorToolPath(const char* pocketMirrorDir, char file[kPathSize],
                               char directory[kPathSize]);

// Registers the Outlook record for every application on Palm Desktop or both (each whole
// or not at all), starts the tool with `owner` as its owner window, waits (no limit) until
// it ends, then puts each changed application's registration back exactly as it was read
// before. A tool that cannot be started (no PocketMirror directory, a path too long, the
// shell's refusal) is not waited for. No HotSync restart is requested: the registrations
// and the records' statuses end as they began; an application that could not be put back
// is named in a warning owned by `owner`.
void RunPocketMirrorTool(HWND owner);

#endif

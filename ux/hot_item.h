// HotItem: one clickable text button of a page or of the frame's navigation panel.
#ifndef PW_UX_HOT_ITEM_H
#define PW_UX_HOT_ITEM_H

#include <windows.h>

#include <stdint.h>

struct HotItem {
  int32_t id;         // sent as WM_COMMAND when clicked; 0: none
  int32_t reserved;   // always 0
  RECT rect;          // in the owning window's client coordinates
  int32_t enabled;    // the hand cursor shows only over items whose flag is 1
  const char* label;  // not owned
};

#endif

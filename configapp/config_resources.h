// Resource ids of the configuration program: its accelerators and its pictures.
#ifndef PW_CONFIGAPP_CONFIG_RESOURCES_H
#define PW_CONFIGAPP_CONFIG_RESOURCES_H

enum {
  kAcceleratorsId = 101,
  kProgramIconId = 102,  // the frame's large icon
  kHandCursorId = 103,   // HandCursor, hot spot 12, 5
  kLogoBitmapId = 104,   // 160 x 160, shown by the start-up progress window
  kSkinBitmapId = 105,   // 640 x 365, the frame's picture and drawing surface
};

#endif

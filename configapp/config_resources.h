// Resource ids of the configuration program.
#ifndef PW_CONFIGAPP_CONFIG_RESOURCES_H
#define PW_CONFIGAPP_CONFIG_RESOURCES_H

enum ConfigResourceId {
  kAcceleratorsId = 101,
  kProgramIconId = 102,
  kHandCursorId = 103,
  kLogoBitmapId = 104,
  kSkinBitmapId = 105,
};

#endif

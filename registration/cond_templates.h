// The 48 conduit templates from which every definition record is made.
#ifndef PW_REGISTRATION_COND_TEMPLATES_H
#define PW_REGISTRATION_COND_TEMPLATES_H

#include <stdint.h>

#include "cond_record.h"

// The columns in which templates differ; every other field of a record made from a
// template is zero or empty. The fields have the record's widths, so a text that would not
// fit its field does not compile.
struct ConduitTemplate {
  char creator[kCreatorSize];
  char library[kPathSize];  // placeholder until detection finds the library
  char directory[kShortFieldSize];
  char file[kShortFieldSize];
  char remote[kShortFieldSize];
  int32_t priority;
  char info[kLongFieldSize];
};

enum {
  kTemplateCount = 48,
  kTemplateGroupSize = 8,  // one row per creator, in kPimCreators order
};

// First row of each group.
enum TemplateGroup {
  kGroupDispatcher = 0,
  kGroupPalmOutlook = 8,
  kGroupPocketMirror = 16,
  kGroupCompanionLink = 24,
  kGroupNewDesktop = 32,
  kGroupOldDesktop = 40,
};

extern const ConduitTemplate kConduitTemplates[kTemplateCount];

#endif

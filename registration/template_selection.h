// Which template serves a creator and a sync target.
#ifndef PW_REGISTRATION_TEMPLATE_SELECTION_H
#define PW_REGISTRATION_TEMPLATE_SELECTION_H

#include "cond_record.h"

enum { kNoTemplate = -1 };

// The template row for a creator and a set key under the given Palm Desktop version and
// Outlook vendor (SyncMode), or kNoTemplate for a set key or creator outside the tables.
int SelectTemplateRow(const char* creator, const char* setKey, int palmDesktopVersion,
                      int syncMode);

// Fills the record from the template for the creator and the set key (reading SyncMode
// and the Palm Desktop version afresh), then stamps the creator and the set key into it.
// A null creator, a null or empty set key, or a null record leaves the record untouched.
void SelectTemplate(const char* creator, const char* setKey, CondRecord* record);

#endif

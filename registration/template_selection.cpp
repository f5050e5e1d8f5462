// The selection rule that picks a conduit template for a creator and a sync target.
#include "template_selection.h"

#include <string.h>

#include "cond_templates.h"
#include "environment.h"
#include "settings.h"

namespace {

// Chooses a conduit template by walking an ordered rule table, then copies it into a record.
// SelectTemplate reads the Outlook vendor and the Palm Desktop version only for set keys whose
// rules depend on them, and passes them to SelectTemplateRow, which does no reading of its own.
// The row found is the start of a template group plus the creator's position, so each group must
// hold its rows in CreatorPosition's order.
enum Condition {
  kWhenNewDesktop,      // Palm Desktop 60000 or later
  kWhenCompanionLink,   // SyncMode 3
  kWhenPocketMirror,    // SyncMode 2
  kOtherwise,
};

struct SelectionLine {
  const char* setKey;
  Condition condition;
  TemplateGroup group;
};

// The first line whose set key and condition match wins.
const SelectionLine kSelectionRule[] = {
    {kPalmDesktopSetKey, kWhenNewDesktop, kGroupNewDesktop},
    {kPalmDesktopSetKey, kOtherwise, kGroupOldDesktop},
    {kOutlookSetKey, kWhenCompanionLink, kGroupCompanionLink},
    {kOutlookSetKey, kWhenPocketMirror, kGroupPocketMirror},
    {kOutlookSetKey, kWhenNewDesktop, kGroupNewDesktop},
    {kOutlookSetKey, kOtherwise, kGroupPalmOutlook},
    {kPairwellSetKey, kOtherwise, kGroupDispatcher},
};

// An unknown version of -1 fails the new desktop test and so falls through to the older group.
bool Holds(Condition condition, int palmDesktopVersion, int syncMode) {
  switch (condition) {
    case kWhenNewDesktop: return palmDesktopVersion >= kNewDesktopVersion;
    case kWhenCompanionLink: return syncMode == kVendorCompanionLink;
    case kWhenPocketMirror: return syncMode == kVendorPocketMirror;
    case kOtherwise: return true;
  }
  return false;
}

// The record is reset first, so fields the template does not supply, such as title and status,
// keep nothing from an earlier selection.
void CopyTemplate(const ConduitTemplate& row, CondRecord* record) {
  *record = CondRecord();
  CopyText(record->creator, row.creator);
  CopyText(record->library, row.library);
  CopyText(record->directory, row.directory);
  CopyText(record->file, row.file);
  CopyText(record->remote, row.remote);
  record->priority = row.priority;
  CopyText(record->info, row.info);
}

}  // namespace

int SelectTemplateRow(const char* creator, const char* setKey, int palmDesktopVersion,
                      int syncMode) {
  if (!setKey) return kNoTemplate;
  int position = CreatorPosition(creator);
  if (position == kNoCreator) return kNoTemplate;
  // Order decides: for Outlook with SyncMode 2 and version 60000, the PocketMirror line wins
  // before the new desktop line is reached. A kOtherwise line must stay last for its set key.
  for (const SelectionLine& line : kSelectionRule) {
    if (strcmp(setKey, line.setKey) != 0) continue;
    if (!Holds(line.condition, palmDesktopVersion, syncMode)) continue;
    return line.group + position;
  }
  return kNoTemplate;
}

void SelectTemplate(const char* creator, const char* setKey, CondRecord* record) {
  if (!creator || !setKey || !*setKey || !record) return;
  // Both are read afresh: the user may have changed the vendor or Palm Desktop meanwhile.
  bool outlook = strcmp(setKey, kOutlookSetKey) == 0;
  int syncMode = outlook ? ReadSyncMode() : kVendorPalm;
  bool versioned = outlook || strcmp(setKey, kPalmDesktopSetKey) == 0;
  int version = versioned ? GetPalmDesktopVersion() : -1;

  int row = SelectTemplateRow(creator, setKey, version, syncMode);
  // Without a matching row the other fields keep their old contents; only the creator and set key
  // are stamped below.
  if (row != kNoTemplate) CopyTemplate(kConduitTemplates[row], record);
  CopyText(record->creator, creator);
  CopyText(record->setKey, setKey);
}

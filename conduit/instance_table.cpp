// The dispatcher's per-data-type parameters, in the order Contacts, Calendar, Tasks, Notes.
#include "instance_table.h"

#include "settings.h"

// Holds the names and files that make one dispatcher differ from another, and picks the Outlook
// file for a vendor. PW_DISPATCHER_INDEX is a row number, so moving a row changes what a build
// becomes. The three Outlook files are positional too: OutlookConduitFile picks them by slot.
const DispatcherInstance kDispatcherInstances[kDispatcherInstanceCount] = {
    {"PWAddrEx", "Pairwell Ex Contacts", "PAdd", "Contacts", "SgContactsCn.dll",
     {"ocpContactsCn.dll", "AbMirrXT.dll", "ClxAddr2.dll"}, "address\\address.dat"},
    {"PWDateEx", "Pairwell Ex Calendar", "PDat", "Calendar", "SgCalendarCn.dll",
     {"ocpCalendarCn.dll", "DbMirrXT.dll", "ClxDate2.dll"}, "datebook\\datebook.dat"},
    {"PWTodoEx", "Pairwell Ex Tasks", "PTod", "Tasks", "SgTasksCn.dll",
     {"ocpTasksCn.dll", "TdMirrXT.dll", "ClxTodo2.dll"}, "todo\\todo.dat"},
    {"PWMemoEx", "Pairwell Ex Notes", "PMem", "Notes", "SgMemosCn.dll",
     {"ocpNotesCn.dll", "MpMirrXT.dll", "ClxMemo2.dll"}, "memopad\\memopad.dat"},
};

// For Tasks, vendor 2 gives TdMirrXT.dll, 3 gives ClxTodo2.dll, and 0 or 7 falls through to
// ocpTasksCn.dll.
const char* OutlookConduitFile(const DispatcherInstance& instance, int vendor) {
  if (vendor == kVendorPocketMirror) return instance.outlookConduits[1];
  if (vendor == kVendorCompanionLink) return instance.outlookConduits[2];
  return instance.outlookConduits[0];
}

// The conduit file names that the product registers or runs, by installation.
#include "conduit_files.h"

namespace testbed {

const ConduitFileRow kConduitFiles[] = {
    // Palm Desktop 4.1.4 and older
    {kPalmDesktopHome, {"SgContactsCn.dll", "SgCalendarCn.dll", "SgTasksCn.dll", "SgMemosCn.dll"}},
    // later Palm Desktop, and Palm's Outlook conduit on Palm Desktop 6 (AddrCond.dll)
    {kPalmDesktopHome, {"AddrCond.dll", "DateCond.dll", "TodoCond.dll", "MemoCond.dll"}},
    // CompanionLink, installed into the Palm Desktop directory
    {kCompanionLinkHome, {"ClxAddr2.dll", "ClxDate2.dll", "ClxTodo2.dll", "ClxMemo2.dll"}},
    // Chapura PocketMirror XT
    {kPocketMirrorHome, {"AbMirrXT.dll", "DbMirrXT.dll", "TdMirrXT.dll", "MpMirrXT.dll"}},
    // Palm's Outlook conduits before Palm Desktop 6
    {kPalmDesktopHome,
     {"ocpContactsCn.dll", "ocpCalendarCn.dll", "ocpTasksCn.dll", "ocpNotesCn.dll"}},
};
const size_t kConduitFileRowCount = sizeof(kConduitFiles) / sizeof(kConduitFiles[0]);

const char* const kPimCreators[kPimApplicationCount] = {"PAdd", "PDat", "PTod", "PMem"};

const char kCompanionLinkMarker[] = "ClxAddr2.dll";

}  // namespace testbed

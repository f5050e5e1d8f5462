// The 48 conduit templates: six groups of eight, one row per creator in table order.
#include "cond_templates.h"

// Columns: creator, library (placeholder), directory, file, remote database, priority, info.
// The letter case is part of the data ("Address.mdb", "Todolist.mdb").
const ConduitTemplate kConduitTemplates[kTemplateCount] = {
    // Group D, the dispatcher conduits.
    /*  0 */ {"PAdd", "Pairwell Ex Contacts", "address", "address.dat", "Contacts-PAdd", 2, "Pairwell Contacts"},
    /*  1 */ {"PDat", "Pairwell Ex Calendar", "datebook", "datebook.dat", "Calendar-PDat", 2, "Pairwell Calendar"},
    /*  2 */ {"PTod", "Pairwell Ex Tasks", "todo", "todo.dat", "Tasks-PTod", 2, "Pairwell Tasks Conduit."},
    /*  3 */ {"PMem", "Pairwell Ex Notes", "memopad", "memopad.dat", "Memos-PMem", 2, "Pairwell Notes Conduit."},
    /*  4 */ {"addr", "Pairwell Ex Addrbook", "address", "address.dat", "AddressDB", 2, "Pairwell Addrbook"},
    /*  5 */ {"date", "Pairwell Ex Datebook", "datebook", "datebook.dat", "DatebookDB", 2, "Pairwell Datebook"},
    /*  6 */ {"todo", "Pairwell Ex TodoList", "todo", "todo.dat", "ToDoDB", 2, "Pairwell TodoList."},
    /*  7 */ {"memo", "Pairwell Ex Memopad", "memopad", "memopad.dat", "MemoDB", 2, "Pairwell Memopad."},
    // Group O, Palm's own Outlook conduits (Palm Desktop below 60000).
    /*  8 */ {"PAdd", "Contacts(Outlook)", "address", "address.dat", "", 2, "Contacts(Outlook)"},
    /*  9 */ {"PDat", "Calendar(Outlook)", "datebook", "datebook.dat", "", 2, "Calendar(Outlook)"},
    /* 10 */ {"PTod", "Tasks(Outlook)", "todo", "todo.dat", "", 1, "Tasks(Outlook)."},
    /* 11 */ {"PMem", "Notes(Outlook)", "memopad", "memopad.dat", "", 2, "Notes(Outlook)"},
    /* 12 */ {"addr", "Address Book(Outlook)", "address", "address.dat", "", 2, "Address Book(Outlook)."},
    /* 13 */ {"date", "Date Book(Outlook)", "datebook", "datebook.dat", "", 2, "Date Book(Outlook)."},
    /* 14 */ {"todo", "To Do List(Outlook)", "todo", "todo.dat", "", 2, "To Do List(Outlook)"},
    /* 15 */ {"memo", "Memo Pad(Outlook)", "memopad", "memopad.dat", "", 2, "Memo Pad(Outlook)"},
    // Group P, Chapura PocketMirror XT.
    /* 16 */ {"PAdd", "Outlook Contacts XT", "address", "address.dat", "", 1, "PocketMirror XT for Outlook"},
    /* 17 */ {"PDat", "Outlook Calendar XT", "datebook", "datebook.dat", "", 1, "PocketMirror XT for Outlook"},
    /* 18 */ {"PTod", "Outlook Tasks XT", "todo", "todo.dat", "", 1, "PocketMirror XT for Outlook"},
    /* 19 */ {"PMem", "Outlook Notes XT", "memopad", "memopad.dat", "", 1, "PocketMirror XT for Outlook"},
    /* 20 */ {"addr", "Address Book XT", "address", "address.dat", "", 1, "PocketMirror XT for Outlook"},
    /* 21 */ {"date", "Datebook XT", "datebook", "datebook.dat", "DatebookDB", 1, "PocketMirror XT for Outlook"},
    /* 22 */ {"todo", "To Do List XT", "todo", "todo.dat", "", 1, "PocketMirror XT for Outlook"},
    /* 23 */ {"memo", "Memo Pad XT", "memopad", "memopad.dat", "", 1, "PocketMirror XT for Outlook"},
    // Group C, CompanionLink.
    /* 24 */ {"PAdd", "CompanionLink Contacts", "address", "address.dat", "", 1, "CompanionLink Contacts"},
    /* 25 */ {"PDat", "CompanionLink Calendar", "datebook", "datebook.dat", "", 1, "CompanionLink Calendar"},
    /* 26 */ {"PTod", "CompanionLink Tasks", "todo", "todo.dat", "", 1, "CompanionLink Tasks"},
    /* 27 */ {"PMem", "CompanionLink Notes", "memopad", "memopad.dat", "", 1, "CompanionLink Notes"},
    /* 28 */ {"addr", "CompanionLink Address", "address", "address.dat", "", 1, "CompanionLink Address"},
    /* 29 */ {"date", "CompanionLink Date Book", "datebook", "datebook.dat", "DatebookDB", 1, "CompanionLink Date Book"},
    /* 30 */ {"todo", "CompanionLink To Do", "todo", "todo.dat", "", 1, "CompanionLink To Do"},
    /* 31 */ {"memo", "CompanionLink Memo", "memopad", "memopad.dat", "", 1, "CompanionLink Memo"},
    // Group N, new desktop (Palm Desktop 60000 and later).
    /* 32 */ {"PAdd", "Contacts", "Address", "Address.mdb", "Contacts-PAdd", 2, "Contacts(Desktop)"},
    /* 33 */ {"PDat", "Calendar", "DateBook", "DateBook.mdb", "Calendar-PDat", 2, "Calendar(Desktop)"},
    /* 34 */ {"PTod", "Tasks", "Todo", "Todolist.mdb", "Tasks-PTod", 2, "Tasks(Desktop)"},
    /* 35 */ {"PMem", "Notes", "Memopad", "MemoPad.mdb", "Memos-PMem", 2, "Notes(Desktop)"},
    /* 36 */ {"addr", "Address Book", "address", "address.db", "AddressDB", 2, "Address Book(Desktop)"},
    /* 37 */ {"date", "Date Book", "datebook", "datebook.db", "DatebookDB", 2, "Date Book(Desktop)"},
    /* 38 */ {"todo", "To Do List", "todo", "todo.db", "ToDoDB", 2, "To Do List(Desktop)"},
    /* 39 */ {"memo", "Memo Pad", "memopad", "memopad.db", "MemoDB", 2, "Memo Pad(Desktop)"},
    // Group L, old desktop (Palm Desktop below 60000).
    /* 40 */ {"PAdd", "Contacts", "address", "address.dat", "", 1, "Contacts(Desktop)"},
    /* 41 */ {"PDat", "Calendar", "datebook", "datebook.dat", "", 1, "Calendar(Desktop)"},
    /* 42 */ {"PTod", "Tasks", "todo", "todo.dat", "", 1, "Tasks(Desktop)"},
    /* 43 */ {"PMem", "Notes", "memopad", "memopad.dat", "", 1, "Notes(Desktop)"},
    /* 44 */ {"addr", "Address Book", "address", "address.dat", "", 1, "Address Book(Desktop)"},
    /* 45 */ {"date", "Datebook", "datebook", "datebook.dat", "DatebookDB", 1, "Date Book(Desktop)"},
    /* 46 */ {"todo", "To Do List", "todo", "todo.dat", "", 1, "To Do List(Desktop)"},
    /* 47 */ {"memo", "Memo Pad", "memopad", "memopad.dat", "", 1, "Memo Pad(Desktop)"},
};

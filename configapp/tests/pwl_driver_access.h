// The UI driver as an accessibility client: the program's accessible objects read from this
// process (AccessibleObjectFromWindow and the IAccessible it returns), their default action,
// and what has the keyboard focus.
#ifndef PW_CONFIGAPP_TESTS_PWL_DRIVER_ACCESS_H
#define PW_CONFIGAPP_TESTS_PWL_DRIVER_ACCESS_H

#include <string>

#include "pwl_driver_session.h"

// The window a target names: "frame", "page" (the current page) or "grid" (the current
// page's grid); null when there is none.
HWND AccessTarget(const DriverSession& session, const std::string& target);

// "acc: TARGET role=R name=\"...\" children=N", then one "acc-item: ..." line per child:
// its id, role, state, name and default action.
void ReportAccessible(const DriverSession& session, const std::string& target);

// The default action of child `child` of the target's object: "acc-do: ..." with the result.
void DoAccessibleAction(const DriverSession& session, const std::string& target, long child);

// "focus: frame|page \"title\"|grid|control CLASS id=N item=\"name\"": the focus window of the
// program's thread and the name of its accessible focused item.
void ReportFocus(const DriverSession& session);

#endif

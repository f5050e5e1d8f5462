// users.ini: names of its sections and keys.
#include "users_file.h"

#include "text.h"

namespace testbed {

const char kUsersFileName[] = "users.ini";
const char kUsersSection[] = "Users";
const char kUserCountKey[] = "Count";
const char kUserIdKey[] = "Id";
const char kUserNameKey[] = "Name";
const char kUserDirectoryKey[] = "Directory";

void UserSectionName(long index, char* section, unsigned capacity) {
  FormatText(section, capacity, "User%ld", index);
}

}  // namespace testbed

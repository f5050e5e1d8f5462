// users.ini, the HotSync users of the UserData.dll stand-in, kept beside the library:
//   [Users] Count=N   and, for i from 0 to N - 1,   [User<i>] Id=, Name=, Directory=
#ifndef PW_TESTBED_USERS_FILE_H
#define PW_TESTBED_USERS_FILE_H

namespace testbed {

extern const char kUsersFileName[];    // "users.ini"
extern const char kUsersSection[];     // "Users"
extern const char kUserCountKey[];     // "Count"
extern const char kUserIdKey[];        // "Id"
extern const char kUserNameKey[];      // "Name"
extern const char kUserDirectoryKey[]; // "Directory"

// "User<index>"
void UserSectionName(long index, char* section, unsigned capacity);

}  // namespace testbed

#endif

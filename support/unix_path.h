// Unix paths of the build machine as the Windows programs running under Wine see them.
#ifndef PW_SUPPORT_UNIX_PATH_H
#define PW_SUPPORT_UNIX_PATH_H

#include <string>

// "/x/y/" -> "Z:\x\y": Wine maps the Unix root to drive Z:. A path that is not absolute
// only has its separators turned; a final separator is dropped unless it is all there is.
std::string WindowsPathFromUnix(const std::string& unixPath);

#endif

// Unix paths of the build machine as Wine sees them.
#include "unix_path.h"

std::string WindowsPathFromUnix(const std::string& unixPath) {
  std::string path = (!unixPath.empty() && unixPath[0] == '/') ? "Z:" : "";
  for (char c : unixPath) path += (c == '/') ? '\\' : c;
  if (path.size() > 1 && path.back() == '\\' && path != "Z:\\") path.pop_back();
  return path;
}

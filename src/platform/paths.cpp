#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

std::string root;
bool rootKnown = false;

std::string programFolder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  std::string path(buf);
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

void setGameRoot(const std::string& folder) {
  root = folder;
  rootKnown = true;
}

const std::string& gameRoot() {
  if (!rootKnown) setGameRoot(programFolder());
  return root;
}

const char* resolveGamePath(const char* gamePath, char* out, int outSize) {
  std::string path = gameRoot() + "/";
  for (const char* p = gamePath; *p; ++p) path += (*p == '\\') ? '/' : *p;
  if (outSize <= 0) return out;
  std::strncpy(out, path.c_str(), (size_t)outSize - 1);
  out[outSize - 1] = '\0';
  return out;
}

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

// Where an installed game keeps its data: <prefix>/share/quentariso when the
// program is <prefix>/bin/quentariso.
std::string installedDataFolder() {
  const std::string& folder = gameRoot();
  const size_t slash = folder.rfind('/');
  if (slash == std::string::npos || slash + 1 == folder.size()) return folder + "/../share/quentariso";
  return folder.substr(0, slash) + "/share/quentariso";
}

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// Whether `folder` holds the game's pictures and sounds.
bool holdsData(const std::string& folder) { return access((folder + "/DATA").c_str(), X_OK) == 0; }

}  // namespace

void setGameRoot(const std::string& folder) {
  root = folder;
  rootKnown = true;
}

const std::string& gameRoot() {
  if (!rootKnown) setGameRoot(programFolder());
  return root;
}

std::string findGameFile(const std::string& relative) {
  const std::string beside = gameRoot() + "/" + relative;
  if (readable(beside)) return beside;
  const std::string installed = installedDataFolder() + "/" + relative;
  if (readable(installed)) return installed;
  // Missing everywhere: named where the rest of the data lies, the folder a
  // player would look in.
  return !holdsData(gameRoot()) && holdsData(installedDataFolder()) ? installed : beside;
}

const char* resolveGamePath(const char* gamePath, char* out, int outSize) {
  std::string relative;
  for (const char* p = gamePath; *p; ++p) relative += (*p == '\\') ? '/' : *p;
  const std::string path = findGameFile(relative);
  if (outSize <= 0) return out;
  std::strncpy(out, path.c_str(), (size_t)outSize - 1);
  out[outSize - 1] = '\0';
  return out;
}

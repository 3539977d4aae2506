// Reading and writing the settings file. It is written whole to a new file
// beside it and renamed over it, so that neither a crash nor a full disk
// ever leaves half a file behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/settings.h"

namespace {

// Loads the settings, falling back to defaults, and saves them through a temporary file. The two
// failure helpers print the cause and return what their caller passes on. A save makes the
// folders, writes, flushes and closes the temporary, and renames it only if all of that worked;
// otherwise it is removed. errno carries the cause between steps, so it is copied before another
// call can overwrite it.
bool cannotSave(const std::string& path, int error) {
  std::fprintf(stderr, "quentariso: cannot save the settings in %s: %s\n", path.c_str(),
               std::strerror(error));
  return false;
}

Settings cannotRead(const std::string& path, int error) {
  std::fprintf(stderr, "quentariso: cannot read the settings in %s: %s; using the defaults\n",
               path.c_str(), std::strerror(error));
  return Settings{};
}

// Every folder on the way to `folder`, made as the XDG layout asks: private.
bool makeFolders(const std::string& folder) {
  // Stops at each slash and at the end: "a/b" makes "a", then "a/b". Starting at 1 skips a leading
  // slash.
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    if (mkdir(folder.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what mkdir reports for a plain file, so the last name is checked here.
  struct stat st{};
  if (stat(folder.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, and the message needs one.
      if (n == 0) errno = EIO;
      return false;
    }
    done += (size_t)n;
  }
  return true;
}

}  // namespace

Settings readSettings(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A file that does not exist yet is normal and gives defaults without a message.
  if (!f) return errno == ENOENT ? Settings{} : cannotRead(path, errno);
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  const bool broken = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  return broken ? cannotRead(path, error) : parseSettings(text, path);
}

bool writeSettings(const std::string& path, const Settings& settings) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!makeFolders(folder)) return cannotSave(path, errno);
  // mkstemp fills in the six X's in place. Sharing the target's folder keeps the rename within one
  // file system.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return cannotSave(path, errno);
  bool saved = writeAll(fd, settingsText(settings)) && fsync(fd) == 0;
  int error = errno;
  // close runs either way, but its error counts only if no earlier step failed.
  if (close(fd) != 0 && saved) {
    saved = false;
    error = errno;
  }
  if (saved && rename(temporary.c_str(), path.c_str()) != 0) {
    saved = false;
    error = errno;
  }
  if (saved) return true;
  unlink(temporary.c_str());
  return cannotSave(path, error);
}

// Reading and writing the settings file. It is written whole to a new file
// beside it and renamed over it, so that neither a crash nor a full disk
// ever leaves half a file behind; new files that a killed game left behind
// are cleared away by the next one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/settings.h"

namespace {

bool cannotSave(const std::string& path, int error) {
  std::fprintf(stderr, "quentariso: cannot save the settings in %s: %s\n", path.c_str(),
               std::strerror(error));
  return false;
}

Settings cannotRead(const std::string& path, const std::string& why, bool* readable) {
  std::fprintf(stderr, "quentariso: cannot read the settings in %s: %s; using the defaults "
                       "and leaving the file as it is\n", path.c_str(), why.c_str());
  if (readable) *readable = false;
  return Settings{};
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The settings file's own folder is made when missing, and so is the
// configuration folder it sits in (XDG_CONFIG_HOME, or ".config" in the
// home); the folder above that, the home itself, never is.
bool makeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno == ENOENT) {
    if (mkdir(folderOf(folder).c_str(), 0700) != 0) return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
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
      if (n == 0) errno = EIO;
      return false;
    }
    done += (size_t)n;
  }
  return true;
}

}  // namespace

Settings readSettings(const std::string& path, bool* readable) {
  if (readable) *readable = true;
  // Without waiting: a pipe in the file's place must not hold up the game.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Settings{} : cannotRead(path, std::strerror(errno), readable);
  struct stat info {};
  std::string why;
  if (fstat(fd, &info) != 0) why = std::strerror(errno);
  else if (S_ISDIR(info.st_mode)) why = std::strerror(EISDIR);
  else if (!S_ISREG(info.st_mode)) why = "not a plain file";
  else if (info.st_size > MaxSettingsBytes) why = "too large for a settings file";
  std::string text;
  if (why.empty()) {
    text.resize((size_t)info.st_size);
    const ssize_t got = read(fd, text.data(), text.size());
    if (got < 0) why = std::strerror(errno);
    text.resize(got < 0 ? 0 : (size_t)got);
  }
  close(fd);
  return why.empty() ? parseSettings(text, path) : cannotRead(path, why, readable);
}

void clearLeftovers(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string lead = path.substr(folder.size() + 1) + ".";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != lead.size() + 6 || name.compare(0, lead.size(), lead) != 0) continue;
    const std::string leftover = folder + "/" + name;
    struct stat info {};
    // A minute old: another game's save under way is left alone.
    if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid() && now - info.st_mtime > 60) {
      unlink(leftover.c_str());
    }
  }
  closedir(dir);
}

bool settingsFolderReachable(const std::string& path) {
  struct stat st{};
  const std::string folder = folderOf(path), config = folderOf(folder), home = folderOf(config);
  for (const std::string& f : {folder, config, home}) {
    if (stat(f.c_str(), &st) == 0) return true;
  }
  std::fprintf(stderr, "quentariso: there is no folder %s to keep the settings in; "
                       "the choices are kept only until the game ends\n", home.c_str());
  return false;
}

bool writeSettings(const std::string& path, const Settings& settings) {
  if (!makeFolder(folderOf(path))) return cannotSave(path, errno);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return cannotSave(path, errno);
  bool saved = writeAll(fd, settingsText(settings)) && fsync(fd) == 0;
  int error = errno;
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

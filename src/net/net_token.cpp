/*
 * Draws and compares return tokens, and keeps one on disk as a single line of text in a folder
 * named after the host. The path is built from ticketFolder through ticketPath; an empty string
 * from either means there is no place for a ticket, and writing, reading and removing all accept
 * it and do nothing. Reading checks owner, mode and every field before the caller's ticket is
 * touched.
 */
#include "net/net_token.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/secure_random.h"

namespace {

// A folder or file only this user may reach: no link, its own, nothing
// for the group or others.
bool onlyMine(const struct stat& info) { return info.st_uid == getuid() && (info.st_mode & 077) == 0; }

bool privateFolder(const std::string& path) {
  // A folder left by an earlier run is fine, so EEXIST goes on to the check; lstat looks at the
  // path itself, so a link to a folder fails S_ISDIR.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && onlyMine(info);
}

std::string hexOf(const ReturnToken& t) {
  char out[2 * TokenBytes + 1];
  // Each snprintf writes two digits and a zero that the next pair overwrites; the last zero takes
  // the extra byte of `out`.
  for (int i = 0; i < TokenBytes; ++i) std::snprintf(out + 2 * i, 3, "%02x", t.bytes[i]);
  return out;
}

bool tokenOf(const char* hex, ReturnToken& t) {
  if (std::strlen(hex) != 2 * TokenBytes) return false;
  for (int i = 0; i < TokenBytes; ++i) {
    unsigned v = 0;
    if (std::sscanf(hex + 2 * i, "%2x", &v) != 1) return false;
    t.bytes[i] = (uint8_t)v;
  }
  return true;
}

}  // namespace

bool makeToken(ReturnToken& token) {
  for (int tries = 0; tries < 4; ++tries) {
    if (!secureRandomBytes(token.bytes, TokenBytes)) return false;
    // All zero bytes stand for no token, so such a draw is thrown away and drawn again.
    if (hasToken(token)) return true;
  }
  return false;
}

bool sameToken(const ReturnToken& a, const ReturnToken& b) {
  uint8_t differ = 0;
  // Differences are gathered over all bytes with no early way out, which keeps the time the same
  // wherever they differ.
  for (int i = 0; i < TokenBytes; ++i) differ = (uint8_t)(differ | (a.bytes[i] ^ b.bytes[i]));
  return differ == 0;
}

bool hasToken(const ReturnToken& token) { return !sameToken(token, ReturnToken{}); }

std::string ticketFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  if (runtime != nullptr && runtime[0] == '/') {
    folder = std::string(runtime) + "/quentariso";
  } else {
    folder = "/tmp/quentariso-" + std::to_string(getuid());
  }
  return privateFolder(folder) ? folder : "";
}

std::string ticketPath(const std::string& folder, const std::string& where) {
  if (folder.empty()) return "";
  std::string name = "return-";
  for (char c : where) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
    // A slash becomes '_' too, so the name cannot lead out of the folder: "host:7000" gives
    // "return-host_7000".
    name += plain ? c : '_';
  }
  return folder + "/" + name;
}

bool writeTicket(const std::string& path, const ReturnTicket& ticket) {
  if (path.empty()) return false;
  const std::string temporary = path + ".new";
  // A leftover from a broken write would make O_EXCL fail below.
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  char text[96];
  const int keeper = ticket.keeper != 0 ? ticket.keeper : (int)getpid();
  const int size = std::snprintf(text, sizeof text, "quentariso return %08x %d %d %s\n", ticket.session,
                                 ticket.machine, keeper, hexOf(ticket.token).c_str());
  // The umask may have taken bits from the mode given to open; fchmod sets it exactly. The data is
  // synced before the rename, so the final name never stands for a half-written ticket.
  const bool written = fchmod(fd, 0600) == 0 && write(fd, text, (size_t)size) == size && fsync(fd) == 0;
  std::memset(text, 0, sizeof text);
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool readTicket(const std::string& path, ReturnTicket& ticket) {
  if (path.empty()) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  char text[96] = {};
  // Asked of the open descriptor, not the path, so the file checked is the one read.
  const bool mine = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && onlyMine(info);
  const ssize_t size = mine ? read(fd, text, sizeof text - 1) : -1;
  close(fd);
  unsigned session = 0;
  int machine = 0, keeper = 0;
  char hex[2 * TokenBytes + 2] = {};
  ReturnTicket read{};
  // Up to 33 digits are taken, one more than a token has, so that an overlong one fails tokenOf's
  // length check instead of being cut to fit. Machine 0 is the host and has no ticket.
  const bool ok = size > 0 && std::sscanf(text, "quentariso return %8x %d %d %33s", &session, &machine, &keeper, hex) == 4 &&
                  machine >= 1 && machine <= 3 && keeper > 0 && tokenOf(hex, read.token);
  std::memset(text, 0, sizeof text);
  if (!ok) return false;
  read.session = session;
  read.machine = machine;
  read.keeper = keeper;
  ticket = read;
  return true;
}

bool keeperGone(const ReturnTicket& ticket) {
  // Signal 0 only asks whether the process exists. Any error but ESRCH, such as a lack of
  // permission, counts as still running.
  return ticket.keeper != (int)getpid() && kill(ticket.keeper, 0) != 0 && errno == ESRCH;
}

void removeTicket(const std::string& path) {
  if (!path.empty()) unlink(path.c_str());
}

// Reading the game's files whole, and reporting each one that cannot be used
// once per run.
#include "platform/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/internal.h"

namespace {

// More files than the game has, so every broken one is remembered.
constexpr int MaxNoted = 64;
std::string noted[MaxNoted];
int notedCount = 0;

// Opened without waiting: a pipe or a device named as a file of the game
// would otherwise hold the game up until something writes to it.
int openPlainFile(const char* path, long long maxBytes, off_t& size, std::string& fault) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    fault = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!plain || info.st_size > maxBytes) {
    fault = plain ? "the file is too large" : "not a plain file";
    close(fd);
    return -1;
  }
  size = info.st_size;
  return fd;
}

// The whole file into `out`; false with the reason in `fault`.
bool readWhole(const char* path, long long maxBytes, std::vector<uint8_t>& out,
               std::string& fault) {
  off_t size = 0;
  const int fd = openPlainFile(path, maxBytes, size, fault);
  if (fd < 0) return false;
  out.resize((size_t)size);
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += (size_t)n;
  }
  close(fd);
  out.resize(got);  // a file that shrank while read is judged by what was read
  return true;
}

}  // namespace

// The largest file of each kind the game reads, with room to spare: the
// biggest sheet is some 50 KB, the longest sound 1.4 MB, the longest track
// 1.5 MB and the font under 1 MB. A bigger file is no file of ours, and is
// not read into memory at all.
long long maxFileBytes(FileKind kind) {
  switch (kind) {
    case FileKind::Picture: return 4LL << 20;
    case FileKind::Sound: return 8LL << 20;
    case FileKind::Track: return 8LL << 20;
    case FileKind::Font: return 16LL << 20;
  }
  return 0;
}

GameFile readGameFile(const char* path, FileKind kind) {
  GameFile file;
  if (!path) {
    file.fault = "no name";
    return file;
  }
  if (!readWhole(path, maxFileBytes(kind), file.bytes, file.fault)) return file;
  const char* fault = fileFault(file.bytes.data(), file.bytes.size(), kind);
  if (!fault && kind == FileKind::Track) {
    fault = mp3DecodeFault(file.bytes.data(), file.bytes.size());
  }
  if (fault) {
    file.fault = fault;
    file.bytes.clear();
  }
  return file;
}

bool fileNoted(const char* path) {
  for (int i = 0; i < notedCount; ++i) {
    if (noted[i] == path) return true;
  }
  return false;
}

void noteBrokenFile(const char* path, const char* reason) {
  const char* name = path ? path : "(no name)";
  if (fileNoted(name)) return;
  if (notedCount < MaxNoted) noted[notedCount++] = name;
  noteMissingFile(name, reason ? reason : "cannot be read");
}

void forgetNotedFiles() {
  for (int i = 0; i < notedCount; ++i) noted[i].clear();
  notedCount = 0;
}

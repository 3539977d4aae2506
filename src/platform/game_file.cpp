// Reading the game's files whole, and reporting each one that cannot be used
// once per run.
#include "platform/game_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/internal.h"

namespace {

// More files than the game has, so every broken one is remembered.
constexpr int MaxNoted = 64;
// Nothing the game reads comes near this; a bigger file is no file of ours.
constexpr long long MaxFileBytes = 256LL << 20;

std::string noted[MaxNoted];
int notedCount = 0;

// The whole file into `out`; false with the reason in `fault`.
bool readWhole(const char* path, std::vector<uint8_t>& out, std::string& fault) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    fault = std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool sized = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode);
  if (!sized || info.st_size > MaxFileBytes) {
    fault = sized ? "the file is too large" : "not a plain file";
    std::fclose(f);
    return false;
  }
  out.resize((size_t)info.st_size);
  const size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
  std::fclose(f);
  out.resize(got);  // a file that shrank while read is judged by what was read
  return true;
}

}  // namespace

GameFile readGameFile(const char* path, FileKind kind) {
  GameFile file;
  if (!path) {
    file.fault = "no name";
    return file;
  }
  if (!readWhole(path, file.bytes, file.fault)) return file;
  if (const char* fault = fileFault(file.bytes.data(), file.bytes.size(), kind)) {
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

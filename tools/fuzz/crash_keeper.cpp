#include "crash_keeper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#ifdef __SANITIZE_ADDRESS__
// A sanitizer's report ends the program through abort rather than a plain
// exit, so that the abort handler below leaves the input behind (the death
// callback of the sanitizers' interface is not called for the undefined
// behaviour checks in GCC's combined runtime). ASAN_OPTIONS and UBSAN_OPTIONS
// still win over these.
extern "C" const char* __asan_default_options() { return "abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }
#endif

namespace {

// Filled in beforehand: a dying program can no longer build strings.
char folderName[1024];
char fileName[1024];
const char* keptData = nullptr;
size_t keptSize = 0;

void say(const char* text) { (void)!write(2, text, std::strlen(text)); }

// Only calls that are safe in a signal handler.
void writeKept() {
  if (fileName[0] == '\0') return;
  mkdir(folderName, 0755);
  const int fd = open(fileName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  for (size_t done = 0; done < keptSize;) {
    const ssize_t n = write(fd, keptData + done, keptSize - done);
    if (n <= 0) break;
    done += (size_t)n;
  }
  close(fd);
  say("file_fuzz: crashed on the input written to ");
  say(fileName);
  say("\n");
}

void onSignal(int sig) {
  writeKept();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void copyName(char (&to)[1024], const std::string& from) {
  const size_t n = from.size() < sizeof to - 1 ? from.size() : sizeof to - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

void keepCrashesIn(const std::string& folder, const std::string& path) {
  copyName(folderName, folder);
  copyName(fileName, path);
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::signal(SIGABRT, onSignal);
#ifndef __SANITIZE_ADDRESS__
  // Under the sanitizers these are theirs: they report the fault, then abort.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onSignal);
#endif
}

void keepForCrash(const std::string& input) {
  keptData = input.data();
  keptSize = input.size();
}

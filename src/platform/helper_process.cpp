// POSIX processes and pipes for the helper program (helper_process.h).
#include "platform/helper_process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

// Runs a child program with pipes on its stdin and stdout, and reads its output, signals it and
// collects its exit status. posix_spawn does not search PATH, so argv[0] has to be a usable path
// such as findHelperProgram writes. Nothing is remembered here between calls: the caller holds the
// pid and both pipe ends.
extern char** environ;

HelperStart startHelperProcess(const char* const* argv) {
  HelperStart s;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return s.noPipe = true, s;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return s.noPipe = true, s;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The copies on 0 and 1 lose close-on-exec, so they survive into the program while the four
  // original ends close.
  posix_spawn_file_actions_adddup2(&files, in[0], 0);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&files);
  // While the parent kept out[1] open, reading out[0] would never reach its end.
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return s.error = rc, s;
  }
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  s.pid = pid;
  s.toChild = in[1];
  s.fromChild = out[0];
  return s;
}

int readHelperOutput(int fromChild, char* bytes, int most) {
  const ssize_t n = read(fromChild, bytes, (size_t)most);
  if (n >= 0) return (int)n;
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : 0;
}

void closeHelperPipe(int& pipe) {
  if (pipe >= 0) close(pipe);
  pipe = -1;
}

bool reapHelperProcess(int pid, HelperExit& exit) {
  int status = 0;
  // A pid of 0 or less would make waitpid accept other children; with WNOHANG it returns 0 while
  // this one still runs.
  if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return false;
  exit = HelperExit{};
  exit.signaled = WIFSIGNALED(status);
  if (exit.signaled) exit.signal = WTERMSIG(status);
  exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

void terminateHelperProcess(int pid) {
  // For kill, 0 means the caller's own process group and -1 nearly every process.
  if (pid > 0) kill(pid, SIGTERM);
}

void killHelperProcess(int pid) {
  if (pid > 0) kill(pid, SIGKILL);
}

namespace {

bool copyFound(const std::string& file, char* out, int outSize) {
  if ((int)file.size() >= outSize || access(file.c_str(), X_OK) != 0) return false;
  std::snprintf(out, (size_t)outSize, "%s", file.c_str());
  return true;
}

}  // namespace

bool findHelperProgram(const char* name, char* out, int outSize) {
  char beside[1024];
  resolveGamePath(name, beside, sizeof beside);
  if (copyFound(beside, out, outSize)) return true;
  const char* path = std::getenv("PATH");
  for (std::string rest = path ? path : ""; !rest.empty();) {
    // "/a::/b" gives "/a", then an empty entry searched as ".", then "/b".
    const size_t colon = rest.find(':');
    const std::string folder = rest.substr(0, colon);
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    if (copyFound((folder.empty() ? "." : folder) + "/" + name, out, outSize)) return true;
  }
  if (outSize > 0) out[0] = '\0';
  return false;
}

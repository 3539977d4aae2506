/*
 * Turns signals and the end of standard input into one flag that the main loop's owner polls. The
 * signal handler just writes a byte to a pipe, since little else is allowed there; the loop sees
 * the pipe readable and sets the flag.
 */
#include "ending.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace online {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int) {
  char byte = 1;
  (void)!write(signalPipe[1], &byte, 1);
}

}  // namespace

Ending::Ending(MainLoop& loop) : loop_(loop) {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  loop_.watch(signalPipe[0], [this] { requested_ = true; });
  loop_.watch(STDIN_FILENO, [this] { readInput(); });
}

Ending::~Ending() {
  loop_.unwatch(signalPipe[0]);
  loop_.unwatch(STDIN_FILENO);
}

void Ending::readInput() {
  char buffer[256];
  ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) {  // the end, or an input that cannot be read
    requested_ = true;
    // An ended input stays readable, so watching it further would wake the loop again and again.
    loop_.unwatch(STDIN_FILENO);
  }
}

}  // namespace online

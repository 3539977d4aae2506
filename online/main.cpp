// quentariso-online: the game's link to other players over the internet.
// The game starts it when online play is chosen and reads its status lines.
#include <signal.h>

#include <cstdio>

#include "options.h"
#include "sessions.h"
#include "status.h"

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  std::string problem;
  auto options = online::parseOptions(argc, argv, problem);
  if (!options) {
    std::fprintf(stderr,
                 "quentariso-online: %s\n"
                 "usage: quentariso-online host --rendezvous URL [--rendezvous-ca FILE] --game-port PORT [--name NAME]\n"
                 "       quentariso-online join CODE --rendezvous URL [--rendezvous-ca FILE] [--name NAME]\n",
                 problem.c_str());
    return 2;
  }
  return options->host ? online::runHost(*options) : online::runGuest(*options);
}

// The command line:
//   quentariso-online host --rendezvous URL [--rendezvous-ca FILE] --game-port PORT [--name NAME]
//   quentariso-online join CODE --rendezvous URL [--rendezvous-ca FILE] [--name NAME] [--as spectator]
#pragma once

#include <optional>
#include <string>

namespace online {

struct Options {
  bool host = false;
  std::string code;  // join: as typed
  std::string url;
  std::string caFile;
  std::string name = "Player";
  unsigned gamePort = 0;
  bool spectator = false;  // join: a place of the room's spectators, not a player's
};

// nullopt with `problem` set when the line is wrong.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& problem);

// An invite code upper-cased, or "" when it cannot be one: six characters
// of 23456789ABCDEFGHJKLMNPQRSTUVWXYZ, any case.
std::string normalCode(const std::string& code);

}  // namespace online

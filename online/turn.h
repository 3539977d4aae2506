// The TURN server and credentials the rendezvous hands out with a room.
#pragma once

#include <optional>
#include <string>

#include "json.h"

namespace online {

struct TurnServer {
  std::string address;  // numeric, as libnice wants it
  unsigned port = 3478;
  std::string username;
  std::string password;
};

// The first "turn:HOST[:PORT][?transport=udp]" URL of the rendezvous's TURN
// object; HOST is resolved to a numeric IPv4 address. Refuses TCP/TLS-only
// servers: links here are UDP.
std::optional<TurnServer> turnFromJson(const Json& turn);

}  // namespace online

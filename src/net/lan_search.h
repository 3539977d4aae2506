// Games on this network, found without a code: a player on the online page
// asks once a second on the local networks' broadcast addresses (and on
// 127.0.0.1, so two games on one machine find each other), and every host
// lobby answers with its name and game port. Plain UDP on a port of its
// own; bounded rates and sizes; only this machine's own networks are heard.
#pragma once

#include <cstdint>

#include "net/lan_packets.h"
#include "platform/local_udp.h"  // LocalNetworks

constexpr int LanFoundMost = 6;

struct LanFound {
  uint32_t address = 0;  // IPv4, host order: where the answer came from
  int gamePort = 0;
  char name[16] = {};
  int64_t heardMs = 0;
};

struct LanSearch {
  int socket = -1;
  int hostPort = LanSearchPort;  // where the hosts listen
  bool broadcast = true;         // false: ask 127.0.0.1 alone
  uint32_t nonce = 0;
  int64_t nextAskMs = 0;
  LocalNetworks networks;
  LanFound found[LanFoundMost];
  int count = 0;
};
bool openLanSearch(LanSearch& s, int hostPort, bool broadcast, uint32_t nonce);
// Asks when a second has passed, reads at most 16 datagrams, forgets a host
// unheard for four seconds. Never blocks.
void serveLanSearch(LanSearch& s, int64_t nowMs);
void closeLanSearch(LanSearch& s);

struct LanAnswerer {
  int socket = -1;
  int gamePort = 0;
  char name[16] = {};
  int answersLeft = 0;  // this second's answers still allowed
  int64_t secondMs = 0;
  LocalNetworks networks;
};
// Listens on `address`:`listenPort` (SO_REUSEADDR, so a second host on the
// machine does not fail, though only one hears).
bool openLanAnswerer(LanAnswerer& a, const char* address, int listenPort, int gamePort, const char* name);
// Reads at most 16 datagrams; answers at most 10 questions a second, each
// only when it checks and comes from this machine's own networks.
void serveLanAnswerer(LanAnswerer& a, int64_t nowMs);
void closeLanAnswerer(LanAnswerer& a);

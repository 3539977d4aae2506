// Plain UDP on this machine's own networks, for the search for games on
// them (ENet has no broadcast). Sockets are numbers, -1 for none; IPv4
// addresses are in host order. Nothing here blocks.
#pragma once

#include <cstdint>

// This machine's IPv4 networks (address and mask, host order), loopback first.
struct LocalNetworks {
  static constexpr int Most = 16;
  uint32_t address[Most] = {}, mask[Most] = {}, broadcast[Most] = {};
  int count = 0;
};
// Loopback, then every network that is up; a broadcast address of 0 for one
// that has none.
LocalNetworks readLocalNetworks();
bool onLocalNetwork(const LocalNetworks& n, uint32_t address);

// "192.168.1.4" into `out`; false when the text is no IPv4 address.
bool readIpv4Text(const char* text, uint32_t& out);
// `address` as "192.168.1.4"; "" when `outSize` cannot hold it.
void writeIpv4Text(uint32_t address, char* out, int outSize);

// A non-blocking socket bound to `address`:`port` (0 for any), SO_REUSEADDR,
// broadcasting allowed when asked; -1 when it cannot be had.
int openLocalUdp(uint32_t address, int port, bool broadcast);
// Sent or not: a datagram lost here is lost like one on the way.
void sendLocalUdp(int socket, const uint8_t* bytes, int size, uint32_t address, int port);
// One datagram waiting, its size and sender; -1 when none is.
int receiveLocalUdp(int socket, uint8_t* bytes, int most, uint32_t& from, int& port);
void closeLocalUdp(int socket);

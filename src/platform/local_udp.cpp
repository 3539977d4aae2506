// POSIX UDP for the search for games on this network (local_udp.h).
#include "platform/local_udp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr uint32_t Loopback = 0x7F000001u;

sockaddr_in socketAddress(uint32_t address, int port) {
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(address);
  at.sin_port = htons((uint16_t)port);
  return at;
}

uint32_t hostOrder(const sockaddr* at) { return ntohl(((const sockaddr_in*)at)->sin_addr.s_addr); }

}  // namespace

// Entry 0 is filled in before the system is asked, so a failing getifaddrs still leaves loopback,
// with a broadcast of 0. Interfaces past the sixteenth entry are dropped.
LocalNetworks readLocalNetworks() {
  LocalNetworks n;
  n.address[0] = Loopback;
  n.mask[0] = 0xFF000000u;
  n.count = 1;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return n;
  for (ifaddrs* i = list; i != nullptr && n.count < LocalNetworks::Most; i = i->ifa_next) {
    // An interface may come without an address, and hostOrder's cast holds only for AF_INET, so
    // both are checked before it runs.
    if (i->ifa_addr == nullptr || i->ifa_netmask == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    // Loopback is entry 0 already and would otherwise be listed twice.
    if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    n.address[n.count] = hostOrder(i->ifa_addr);
    n.mask[n.count] = hostOrder(i->ifa_netmask);
    // A network set up without a broadcast address has one all the same.
    const bool broadcasts = (i->ifa_flags & IFF_BROADCAST) != 0;
    uint32_t broadcast = broadcasts && i->ifa_broadaddr != nullptr ? hostOrder(i->ifa_broadaddr) : 0;
    if (broadcasts && broadcast == 0) broadcast = n.address[n.count] | ~n.mask[n.count];
    n.broadcast[n.count] = broadcast;
    n.count += 1;
  }
  freeifaddrs(list);
  return n;
}

bool onLocalNetwork(const LocalNetworks& n, uint32_t address) {
  for (int i = 0; i < n.count; ++i) {
    if (n.mask[i] != 0 && (address & n.mask[i]) == (n.address[i] & n.mask[i])) return true;
  }
  return false;
}

bool readIpv4Text(const char* text, uint32_t& out) {
  in_addr at{};
  // On failure `out` keeps its old value.
  if (inet_pton(AF_INET, text, &at) != 1) return false;
  out = ntohl(at.s_addr);
  return true;
}

void writeIpv4Text(uint32_t address, char* out, int outSize) {
  if (outSize <= 0) return;
  const in_addr at{htonl(address)};
  if (inet_ntop(AF_INET, &at, out, (socklen_t)outSize) == nullptr) out[0] = '\0';
}

int openLocalUdp(uint32_t address, int port, bool broadcast) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  const int one = 1;
  // Has to come before bind, which is where the option counts.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (broadcast) setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  // Without O_NONBLOCK, recvfrom in receiveLocalUdp would wait for a datagram instead of returning
  // -1.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  const sockaddr_in at = socketAddress(address, port);
  if (bind(fd, (const sockaddr*)&at, sizeof at) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void sendLocalUdp(int socket, const uint8_t* bytes, int size, uint32_t address, int port) {
  const sockaddr_in to = socketAddress(address, port);
  (void)sendto(socket, bytes, (size_t)size, 0, (const sockaddr*)&to, sizeof to);
}

// A result of 0 is an empty datagram, not a failure. A datagram longer than `most` is cut to fit
// and its rest lost. `from` and `port` are written only on success.
int receiveLocalUdp(int socket, uint8_t* bytes, int most, uint32_t& from, int& port) {
  sockaddr_in at{};
  socklen_t length = sizeof at;
  const ssize_t n = recvfrom(socket, bytes, (size_t)most, 0, (sockaddr*)&at, &length);
  if (n < 0 || length < sizeof at || at.sin_family != AF_INET) return -1;
  from = ntohl(at.sin_addr.s_addr);
  port = ntohs(at.sin_port);
  return (int)n;
}

void closeLocalUdp(int socket) {
  if (socket >= 0) close(socket);
}

// Sockets of the search for games on this network. POSIX UDP, non-blocking;
// the only sockets of the game outside the platform's transport, because
// ENet has no broadcast.
#include "net/lan_search.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int ReadsPerServe = 16, AnswersPerSecond = 10;
constexpr int64_t AskEveryMs = 1000, ForgetAfterMs = 4000;
constexpr uint32_t Loopback = 0x7F000001u;

int openUdp(uint32_t address, int port, bool broadcast) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (broadcast) setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(address);
  at.sin_port = htons((uint16_t)port);
  if (bind(fd, (const sockaddr*)&at, sizeof at) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void sendTo(int fd, const uint8_t* bytes, int size, uint32_t address, int port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(address);
  to.sin_port = htons((uint16_t)port);
  (void)sendto(fd, bytes, (size_t)size, 0, (const sockaddr*)&to, sizeof to);
}

// One datagram, or -1 when none is waiting; `from` in host order.
int receive(int fd, uint8_t* bytes, int most, uint32_t& from, int& port) {
  sockaddr_in at{};
  socklen_t length = sizeof at;
  const ssize_t n = recvfrom(fd, bytes, (size_t)most, 0, (sockaddr*)&at, &length);
  if (n < 0 || length < sizeof at || at.sin_family != AF_INET) return -1;
  from = ntohl(at.sin_addr.s_addr);
  port = ntohs(at.sin_port);
  return (int)n;
}

void remember(LanSearch& s, uint32_t from, const LanAnswer& answer, int64_t nowMs) {
  int at = 0;
  while (at < s.count && (s.found[at].address != from || s.found[at].gamePort != answer.gamePort)) ++at;
  if (at == s.count) {
    if (s.count == LanFoundMost) return;
    s.count += 1;
  }
  LanFound& f = s.found[at];
  f.address = from;
  f.gamePort = answer.gamePort;
  std::memcpy(f.name, answer.name, sizeof f.name);
  f.heardMs = nowMs;
}

void forgetSilent(LanSearch& s, int64_t nowMs) {
  int kept = 0;
  for (int i = 0; i < s.count; ++i) {
    if (nowMs - s.found[i].heardMs <= ForgetAfterMs) s.found[kept++] = s.found[i];
  }
  s.count = kept;
}

void ask(LanSearch& s) {
  uint8_t packet[LanAskSize];
  const int size = writeLanAsk(packet, s.nonce);
  sendTo(s.socket, packet, size, Loopback, s.hostPort);
  if (!s.broadcast) return;
  for (int i = 0; i < s.networks.count; ++i) {
    if (s.networks.broadcast[i] != 0) sendTo(s.socket, packet, size, s.networks.broadcast[i], s.hostPort);
  }
}

}  // namespace

LocalNetworks readLocalNetworks() {
  LocalNetworks n;
  n.address[0] = Loopback;
  n.mask[0] = 0xFF000000u;
  n.count = 1;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return n;
  for (ifaddrs* i = list; i != nullptr && n.count < LocalNetworks::Most; i = i->ifa_next) {
    if (i->ifa_addr == nullptr || i->ifa_netmask == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    n.address[n.count] = ntohl(((const sockaddr_in*)i->ifa_addr)->sin_addr.s_addr);
    n.mask[n.count] = ntohl(((const sockaddr_in*)i->ifa_netmask)->sin_addr.s_addr);
    // A network set up without a broadcast address has one all the same.
    const bool broadcasts = (i->ifa_flags & IFF_BROADCAST) != 0;
    uint32_t broadcast = broadcasts && i->ifa_broadaddr != nullptr
                             ? ntohl(((const sockaddr_in*)i->ifa_broadaddr)->sin_addr.s_addr)
                             : 0;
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

bool openLanSearch(LanSearch& s, int hostPort, bool broadcast, uint32_t nonce) {
  closeLanSearch(s);
  s = LanSearch{};
  s.hostPort = hostPort;
  s.broadcast = broadcast;
  s.nonce = nonce;
  s.networks = readLocalNetworks();
  s.socket = openUdp(0, 0, broadcast);
  return s.socket >= 0;
}

void serveLanSearch(LanSearch& s, int64_t nowMs) {
  if (s.socket < 0) return;
  if (nowMs >= s.nextAskMs) {
    ask(s);
    s.nextAskMs = nowMs + AskEveryMs;
  }
  uint8_t bytes[LanAnswerMost + 1];
  for (int i = 0; i < ReadsPerServe; ++i) {
    uint32_t from = 0;
    int port = 0;
    const int size = receive(s.socket, bytes, sizeof bytes, from, port);
    if (size < 0) break;
    LanAnswer answer;
    if (!onLocalNetwork(s.networks, from) || !readLanAnswer(bytes, (size_t)size, answer)) continue;
    if (answer.nonce == s.nonce) remember(s, from, answer, nowMs);
  }
  forgetSilent(s, nowMs);
}

void closeLanSearch(LanSearch& s) {
  if (s.socket >= 0) close(s.socket);
  s.socket = -1;
  s.count = 0;
}

bool openLanAnswerer(LanAnswerer& a, const char* address, int listenPort, int gamePort, const char* name) {
  closeLanAnswerer(a);
  a = LanAnswerer{};
  in_addr at{};
  if (inet_pton(AF_INET, address, &at) != 1) return false;
  a.gamePort = gamePort;
  std::strncpy(a.name, name ? name : "", sizeof a.name - 1);
  a.networks = readLocalNetworks();
  a.socket = openUdp(ntohl(at.s_addr), listenPort, false);
  return a.socket >= 0;
}

void serveLanAnswerer(LanAnswerer& a, int64_t nowMs) {
  if (a.socket < 0) return;
  if (nowMs - a.secondMs >= 1000) {
    a.secondMs = nowMs;
    a.answersLeft = AnswersPerSecond;
  }
  uint8_t bytes[LanAskSize + 1];
  for (int i = 0; i < ReadsPerServe; ++i) {
    uint32_t from = 0;
    int port = 0;
    const int size = receive(a.socket, bytes, sizeof bytes, from, port);
    if (size < 0) break;
    LanAnswer answer;
    if (a.answersLeft <= 0 || port == 0 || !onLocalNetwork(a.networks, from)) continue;
    if (!readLanAsk(bytes, (size_t)size, answer.nonce)) continue;
    answer.gamePort = a.gamePort;
    std::memcpy(answer.name, a.name, sizeof answer.name);
    uint8_t out[LanAnswerMost];
    sendTo(a.socket, out, writeLanAnswer(out, answer), from, port);
    a.answersLeft -= 1;
  }
}

void closeLanAnswerer(LanAnswerer& a) {
  if (a.socket >= 0) close(a.socket);
  a.socket = -1;
}

// The search for games on this network: questions and answers over the
// platform's plain UDP (platform/local_udp.h), never blocking; the only
// sockets of the game outside its transport, because ENet has no broadcast.
#include "net/lan_search.h"

#include <cstring>

#include "platform/local_udp.h"

namespace {

constexpr int ReadsPerServe = 16, AnswersPerSecond = 10;
constexpr int64_t AskEveryMs = 1000, ForgetAfterMs = 4000;
constexpr uint32_t Loopback = 0x7F000001u;

// Address and port together identify a host, so two games on one machine get an entry each. A
// repeated answer refreshes the name and time of its entry.
void remember(LanSearch& s, uint32_t from, const LanAnswer& answer, int64_t nowMs) {
  int at = 0;
  while (at < s.count && (s.found[at].address != from || s.found[at].gamePort != answer.gamePort)) ++at;
  if (at == s.count) {
    // A full list still refreshes the hosts it knows; a new one must wait until another is
    // forgotten.
    if (s.count == LanFoundMost) return;
    s.count += 1;
  }
  LanFound& f = s.found[at];
  f.address = from;
  f.gamePort = answer.gamePort;
  std::memcpy(f.name, answer.name, sizeof f.name);
  f.heardMs = nowMs;
}

// Closes the gaps in place and keeps the order. A host heard at 1000 is still listed at 5000 and
// gone at 5001.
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
  sendLocalUdp(s.socket, packet, size, Loopback, s.hostPort);
  if (!s.broadcast) return;
  for (int i = 0; i < s.networks.count; ++i) {
    if (s.networks.broadcast[i] != 0) sendLocalUdp(s.socket, packet, size, s.networks.broadcast[i], s.hostPort);
  }
}

}  // namespace

bool openLanSearch(LanSearch& s, int hostPort, bool broadcast, uint32_t nonce) {
  // Closed before the reset below, which would otherwise overwrite the old socket's number and
  // leave it open.
  closeLanSearch(s);
  s = LanSearch{};
  s.hostPort = hostPort;
  s.broadcast = broadcast;
  s.nonce = nonce;
  s.networks = readLocalNetworks();
  s.socket = openLocalUdp(0, 0, broadcast);
  return s.socket >= 0;
}

void serveLanSearch(LanSearch& s, int64_t nowMs) {
  if (s.socket < 0) return;
  if (nowMs >= s.nextAskMs) {
    ask(s);
    // Counted from now, not from the missed time, so a late call sends one question and no burst.
    s.nextAskMs = nowMs + AskEveryMs;
  }
  // One byte over the longest answer, so a datagram that much too long shows its size and is
  // refused.
  uint8_t bytes[LanAnswerMost + 1];
  for (int i = 0; i < ReadsPerServe; ++i) {
    uint32_t from = 0;
    int port = 0;
    const int size = receiveLocalUdp(s.socket, bytes, sizeof bytes, from, port);
    if (size < 0) break;
    LanAnswer answer;
    if (!onLocalNetwork(s.networks, from) || !readLanAnswer(bytes, (size_t)size, answer)) continue;
    if (answer.nonce == s.nonce) remember(s, from, answer, nowMs);
  }
  // Comes after the reading, so an answer already waiting renews its host before ages are judged.
  forgetSilent(s, nowMs);
}

void closeLanSearch(LanSearch& s) {
  closeLocalUdp(s.socket);
  s.socket = -1;
  s.count = 0;
}

bool openLanAnswerer(LanAnswerer& a, const char* address, int listenPort, int gamePort, const char* name) {
  closeLanAnswerer(a);
  a = LanAnswerer{};
  uint32_t at = 0;
  if (!readIpv4Text(address, at)) return false;
  a.gamePort = gamePort;
  // The last byte stays zero from the reset above, so a name of 20 characters is kept as its first
  // 15, still terminated.
  std::strncpy(a.name, name ? name : "", sizeof a.name - 1);
  a.networks = readLocalNetworks();
  a.socket = openLocalUdp(at, listenPort, false);
  return a.socket >= 0;
}

void serveLanAnswerer(LanAnswerer& a, int64_t nowMs) {
  if (a.socket < 0) return;
  // The allowance starts at 0 and is refilled whole, not bit by bit; what a second leaves unused
  // is not carried over.
  if (nowMs - a.secondMs >= 1000) {
    a.secondMs = nowMs;
    a.answersLeft = AnswersPerSecond;
  }
  uint8_t bytes[LanAskSize + 1];
  for (int i = 0; i < ReadsPerServe; ++i) {
    uint32_t from = 0;
    int port = 0;
    const int size = receiveLocalUdp(a.socket, bytes, sizeof bytes, from, port);
    if (size < 0) break;
    LanAnswer answer;
    // With the allowance spent the loop still reads, so surplus questions are thrown away instead
    // of being answered late.
    if (a.answersLeft <= 0 || port == 0 || !onLocalNetwork(a.networks, from)) continue;
    // The nonce is read straight into the answer, which echoes it; the asker drops an answer with
    // a different one.
    if (!readLanAsk(bytes, (size_t)size, answer.nonce)) continue;
    answer.gamePort = a.gamePort;
    std::memcpy(answer.name, a.name, sizeof answer.name);
    uint8_t out[LanAnswerMost];
    sendLocalUdp(a.socket, out, writeLanAnswer(out, answer), from, port);
    a.answersLeft -= 1;
  }
}

void closeLanAnswerer(LanAnswerer& a) {
  closeLocalUdp(a.socket);
  a.socket = -1;
}

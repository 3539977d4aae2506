/*
 * Carries datagrams between the game and a link through a non-blocking UDP socket on loopback.
 * Either open call binds it first; the host side then connects it to the game's port, while the
 * guest side learns its peer in receive. sendToGame uses whichever peer that left.
 */
#include "bridge.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace online {

namespace {

sockaddr_in loopback(unsigned port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  return a;
}

}  // namespace

Bridge::~Bridge() {
  if (fd_ >= 0) ::close(fd_);
}

bool Bridge::bindLoopback() {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  // Port 0 lets the system choose a free port, which getsockname then reads back into me.
  sockaddr_in me = loopback(0);
  socklen_t size = sizeof me;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&me), &size) != 0)
    return false;
  port_ = ntohs(me.sin_port);
  return true;
}

bool Bridge::openForGuest() { return bindLoopback(); }

bool Bridge::openForHost(unsigned gamePort) {
  if (!bindLoopback()) return false;
  peer_ = loopback(gamePort);
  connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&peer_), sizeof peer_) == 0;
  return connected_;
}

long Bridge::receive(char* buffer, size_t capacity) {
  sockaddr_in from{};
  socklen_t size = sizeof from;
  ssize_t n = recvfrom(fd_, buffer, capacity, 0, reinterpret_cast<sockaddr*>(&from), &size);
  if (n < 0) return -1;
  // Any 127.x.x.x sender passes. The check comes before peer_ is set, so a refused datagram cannot
  // redirect the replies.
  if (from.sin_family != AF_INET || ntohl(from.sin_addr.s_addr) >> 24 != 127) return -1;
  if (!connected_) {
    peer_ = from;
    peerKnown_ = true;
  }
  return static_cast<long>(n);
}

// On the guest side, data is dropped until the game has sent something, as there is no address to
// answer yet.
void Bridge::sendToGame(const char* data, size_t size) {
  if (connected_) {
    (void)send(fd_, data, size, 0);
  } else if (peerKnown_) {
    (void)sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&peer_), sizeof peer_);
  }
}

}  // namespace online

// The loopback UDP socket between the game's ENet and one ICE link.
//   guest side: bound to 127.0.0.1:ephemeral; it answers whoever on this
//     machine last sent to it (the game's ENet socket).
//   host side: bound to 127.0.0.1:ephemeral and connected to the game's
//     port, so ENet sees each guest as a peer of its own.
#pragma once

#include <cstddef>
#include <netinet/in.h>

namespace online {

class Bridge {
 public:
  Bridge() = default;
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  bool openForGuest();
  bool openForHost(unsigned gamePort);
  int fd() const { return fd_; }
  unsigned port() const { return port_; }
  // Reads one datagram; returns its size, or -1 when none or it came from
  // outside this machine.
  long receive(char* buffer, size_t capacity);
  void sendToGame(const char* data, size_t size);

 private:
  bool bindLoopback();
  int fd_ = -1;
  unsigned port_ = 0;
  bool connected_ = false;
  bool peerKnown_ = false;
  sockaddr_in peer_{};
};

}  // namespace online

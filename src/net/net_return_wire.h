// The packets of coming back (net_return.h), both sides'.
#pragma once

#include <cstdint>
#include <cstring>

#include "net/net_packets.h"
#include "platform/net.h"

// The return's packets follow the protocol byte with kinds of their own,
// past every kind net_packets.h decodes; numbers little endian.
//   Return  u32 session, u8 machine, 16 bytes token      (returner to host)
//   Token   u32 session, 16 bytes token                  (host to a client)
//   Piece   u32 session, u16 index, u16 count, bytes     (host to the returner)
//   Back    u32 session, u8 machine, i32 last frame, i32 back frame, u8 slots,
//           u8 late slots (those it joined late into)    (host to the others)
//   Invite  u32 session, u8 slot                         (host to a machine that
//           asked to join the running match: it waits for the next round; again
//           every second while it waits)
enum ReturnKind : uint8_t { KindReturn = 0x40, KindToken, KindPiece, KindBack, KindInvite };

struct ReturnWriter {
  uint8_t bytes[NetMaxPacket];
  int size = 0;
  void put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[size++] = (uint8_t)(v >> (8 * i));
  }
  void put(const uint8_t* from, int n) {
    std::memcpy(bytes + size, from, (size_t)n);
    size += n;
  }
};

struct ReturnReader {
  const uint8_t* bytes;
  int size, at = 2;
  bool ok = true;
  uint64_t get(int n) {
    uint64_t v = 0;
    if (at + n > size) ok = false;
    for (int i = 0; ok && i < n; ++i) v |= (uint64_t)bytes[at + i] << (8 * i);
    at += ok ? n : 0;
    return v;
  }
  void get(uint8_t* to, int n) {
    if (at + n > size) ok = false;
    if (ok) std::memcpy(to, bytes + at, (size_t)n);
    at += ok ? n : 0;
  }
  bool whole() const { return ok && at == size; }
};

inline ReturnWriter returnPacket(ReturnKind kind, uint32_t session) {
  ReturnWriter w;
  w.put(NetProtocol, 1);
  w.put(kind, 1);
  w.put(session, 4);
  return w;
}

inline int returnKindOf(const NetEvent& e) {
  if (e.kind != NetEventKind::Received || e.size < 6 || e.bytes[0] != NetProtocol) return -1;
  return e.bytes[1] >= KindReturn && e.bytes[1] <= KindInvite ? e.bytes[1] : -1;
}

inline bool sendReturnPacket(Transport& net, int peer, const ReturnWriter& w) {
  return net.send(net.self, peer, NetControl, w.bytes, w.size);
}

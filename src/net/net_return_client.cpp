// The returner's side of coming back (net_return.h): asking for its place
// on a connection of its own and putting the host's pieces together.
#include <cstring>

#include "net/net_return.h"
#include "net/net_return_wire.h"

namespace {

void fail(ReturnClient& c, Transport& net) {
  c.state = ReturnClient::State::Failed;
  if (c.hostPeer >= 0) net.disconnect(net.self, c.hostPeer);
}

void askBack(ReturnClient& c, Transport& net, int64_t nowMs) {
  ReturnWriter w = returnPacket(KindReturn, c.ticket.session);
  w.put((uint64_t)c.ticket.machine, 1);
  w.put(c.ticket.token.bytes, TokenBytes);
  sendReturnPacket(net, c.hostPeer, w);
  std::memset(w.bytes, 0, sizeof w.bytes);
  c.state = ReturnClient::State::Asking;
  c.progressAt = nowMs;
}

void takePiece(ReturnClient& c, const NetEvent& e, int64_t nowMs) {
  ReturnReader in{e.bytes, e.size};
  const uint32_t session = (uint32_t)in.get(4);
  const int index = (int)in.get(2), count = (int)in.get(2);
  const int size = e.size - in.at;
  if (!in.ok || session != c.ticket.session || count < 1 || count > MaxResumePieces || index >= count ||
      size <= 0 || size > ResumePieceBytes || (c.pieces != 0 && count != c.pieces)) {
    return;
  }
  if (c.pieces == 0) {
    c.pieces = count;
    c.bytes.assign((size_t)count * ResumePieceBytes, 0);
    c.have.assign((size_t)count, 0);
  }
  // Only the last piece may be short.
  if (c.have[(size_t)index] || (index + 1 < count && size != ResumePieceBytes)) return;
  std::memcpy(c.bytes.data() + (size_t)index * ResumePieceBytes, e.bytes + in.at, (size_t)size);
  c.have[(size_t)index] = 1;
  c.got += 1;
  c.progressAt = nowMs;
  if (index + 1 == count) c.bytes.resize((size_t)index * ResumePieceBytes + (size_t)size);
}

void takeAnswer(ReturnClient& c, Transport& net, const NetEvent& e, int64_t nowMs) {
  if (returnKindOf(e) == KindInvite) {
    c.progressAt = nowMs;  // a joiner still waits for the next round
    return;
  }
  if (returnKindOf(e) == KindPiece) {
    takePiece(c, e, nowMs);
    if (c.pieces == 0 || c.got < c.pieces) return;
    c.resume = std::make_unique<ResumeState>();
    // A joiner (machine 0 in its ticket) becomes the machine the host made it.
    const bool whole = unpackResume(c.bytes.data(), c.bytes.size(), *c.resume) &&
                       (c.ticket.machine == 0 || c.resume->fixed.machine == c.ticket.machine);
    if (!whole) return fail(c, net);
    c.ticket.machine = c.resume->fixed.machine;
    c.state = ReturnClient::State::Resumed;
    return;
  }
  PacketExpect expect;
  Packet p;
  if (decodePacket(e.bytes, e.size, expect, p) != PacketResult::Ok || p.kind != PacketKind::Refuse) return;
  c.refusal = p.refuse;
  c.state = ReturnClient::State::Refused;
  net.disconnect(net.self, c.hostPeer);
}

}  // namespace

void startReturnClient(ReturnClient& c, Transport& net, const char* address, int port, const ReturnTicket& ticket,
                       int64_t nowMs) {
  c = ReturnClient{};
  c.ticket = ticket;
  c.progressAt = nowMs;
  c.hostPeer = net.connect(net.self, address, port, NetProtocol);
  c.state = c.hostPeer < 0 ? ReturnClient::State::Failed : ReturnClient::State::Connecting;
}

void joinReturnClient(ReturnClient& c, int hostPeer, uint32_t session, int64_t nowMs) {
  c = ReturnClient{};
  c.ticket.session = session;
  c.ticket.machine = 0;
  c.hostPeer = hostPeer;
  c.state = ReturnClient::State::Asking;
  c.progressAt = nowMs;
}

void pollReturnClient(ReturnClient& c, Transport& net, int64_t nowMs) {
  static NetEvent e;
  // Once resumed, what comes next is the session's.
  for (int n = 0; n < 4 * MaxResumePieces && c.state != ReturnClient::State::Resumed && net.poll(net.self, e); ++n) {
    if (e.peer != c.hostPeer) continue;
    if (e.kind == NetEventKind::Connected && c.state == ReturnClient::State::Connecting) askBack(c, net, nowMs);
    if (e.kind == NetEventKind::Disconnected && c.state != ReturnClient::State::Refused) fail(c, net);
    if (e.kind == NetEventKind::Received && c.state == ReturnClient::State::Asking) takeAnswer(c, net, e, nowMs);
  }
  // A connection that cannot be made is the transport's to give up: a link
  // that is down for a minute comes back with the connection still asked for.
  if (c.state == ReturnClient::State::Asking && nowMs - c.progressAt >= ReturnTimeoutMs) fail(c, net);
}

// The decoder of network packets: whatever arrives, it must name a fault or
// accept, never read outside the datagram, and an accepted packet must
// write back byte for byte (so no field was read loosely). Each input is
// decoded twice: for the session of the corpus (tools/fuzz/make_seeds.py)
// and for the session it claims, in a narrow window of frames; and as a
// spectator's packet, which must write back byte for byte as well.
#include <algorithm>
#include <cstring>
#include <memory>

#include "net/net_packets.h"
#include "net/net_watch.h"
#include "targets.h"

namespace {

constexpr uint32_t CorpusSession = 0x51E55104u;

std::string rewritten(const Packet& p) {
  uint8_t out[MaxPacketBytes];
  const int n = encodePacket(p, out, MaxPacketBytes);
  return std::string((const char*)out, (size_t)n);
}

Verdict decodeOne(const uint8_t* bytes, const std::string& input, const PacketExpect& expect) {
  Packet p;
  const PacketResult r = decodePacket(bytes, (int)input.size(), expect, p);
  Verdict v{packetResultName(r), ""};
  if (r != PacketResult::Ok) return v;
  v.outcome += " kind " + std::to_string((int)p.kind);
  const uint8_t owners[NetSlots] = {0, 1, 2, NoOwner};
  if (p.kind == PacketKind::Inputs) inputsAllowed(p.inputs, owners, p.inputs.sender);
  if (rewritten(p) != input) v.broken = "an accepted packet writes back differently";
  return v;
}

// A spectator's packet: read, and written back as it came.
Verdict watchOne(const uint8_t* bytes, const std::string& input) {
  WatchPacket p;
  if (!decodeWatchPacket(bytes, (int)input.size(), p)) return {"not a watch packet", ""};
  Verdict v{"watch kind " + std::to_string((int)p.kind), ""};
  uint8_t out[NetMaxPacket];
  const int n = encodeWatchPacket(p, out, sizeof out);
  if (std::string((const char*)out, (size_t)std::max(n, 0)) != input) v.broken = "a watch packet writes back differently";
  return v;
}

Verdict packet(const std::string& input, const FuzzChecks&) {
  std::unique_ptr<uint8_t[]> exact(new uint8_t[input.size() + 1]);
  if (!input.empty()) std::memcpy(exact.get(), input.data(), input.size());
  if (isWatchPacket(exact.get(), (int)input.size())) return watchOne(exact.get(), input);
  const Verdict wide = decodeOne(exact.get(), input, PacketExpect{CorpusSession, 0, MaxSessionFrame});
  if (!wide.broken.empty()) return wide;
  uint32_t claimed = 0;
  if (input.size() >= 6) std::memcpy(&claimed, input.data() + 2, 4);
  const Verdict narrow = decodeOne(exact.get(), input, PacketExpect{claimed, 140, 160});
  return narrow.broken.empty() ? wide : narrow;
}

}  // namespace

FuzzTarget packetTarget() {
  return {"packet", "bin", false,
          {"\x01\x07", "\x01\x01", "\xFF\xFF\xFF\xFF", "\x10", "\x04\x51\xE5\x51", "\x03\x41", "\x03\x43"},
          nullptr,  packet};
}

// The packets of networked play (net_packets.h).
#include "net/net_packets.h"

#include "core/fighter_record.h"

#include <bit>
#include <cstring>

namespace {

// ---- bytes ---------------------------------------------------------------------------

struct Writer {
  uint8_t* out;
  int capacity;
  // Bytes written so far; encodePacket returns this as the packet's size.
  int at = 0;
  // Once false it stays false and later writes do nothing, so callers need only look at it at the
  // end.
  bool ok = true;
  // Writes the low `n` bytes of `v`, lowest first: put(0x1234, 2) gives 0x34, 0x12. A number that
  // does not fit is left out whole.
  void put(uint64_t v, int n) {
    if (!ok || capacity - at < n) {
      ok = false;
      return;
    }
    for (int i = 0; i < n; ++i) out[at++] = (uint8_t)(v >> (8 * i));
  }
  // Text longer than `max` is cut to `max` characters, and the terminator is not sent. "" becomes
  // the single byte 0.
  void text(const char* s, int max) {
    const int n = (int)strnlen(s, (size_t)max);
    put((uint64_t)n, 1);
    for (int i = 0; i < n; ++i) put((uint8_t)s[i], 1);
  }
};

// Reads past the end give zeros and leave ok false.
struct Reader {
  const uint8_t* in;
  int size;
  int at = 0;
  bool ok = true;
  // Rebuilds what put wrote. A number that runs past the end takes no bytes at all, and every
  // later take fails too, so a reader can take several fields and test `ok` once.
  uint64_t take(int n) {
    if (!ok || size - at < n) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= (uint64_t)in[at++] << (8 * i);
    return v;
  }
  // A frame number, or -1 for 0xFFFFFFFF; anything else above the last
  // frame comes back as MaxSessionFrame + 1, out of every range.
  int32_t frame() {
    const uint64_t v = take(4);
    if (v == 0xFFFFFFFFu) return -1;
    // Compared while still unsigned, because a value such as 0x80000000 would turn negative in the
    // cast. Capping it also keeps the frame sums in readInputs far from overflow.
    return v > (uint64_t)MaxSessionFrame ? MaxSessionFrame + 1 : (int32_t)v;
  }
};

// `out` needs room for max + 1 characters. The length is checked before anything is stored, and
// the terminator is written only on success, so `out` holds a usable text only after Ok.
PacketResult readText(Reader& r, char* out, int max) {
  const int n = (int)r.take(1);
  if (!r.ok) return PacketResult::Truncated;
  if (n > max) return PacketResult::BadText;
  for (int i = 0; i < n; ++i) {
    const uint8_t c = (uint8_t)r.take(1);
    if (!r.ok) return PacketResult::Truncated;
    // Keeps space to '~'; a zero byte inside the text is refused too, so the string is as long as
    // its length byte said.
    if (c < 0x20 || c > 0x7E) return PacketResult::BadText;
    out[i] = (char)c;
  }
  out[n] = '\0';
  return PacketResult::Ok;
}

bool within(int v, int low, int high) { return v >= low && v <= high; }
// At least one slot and no bits above the last: 1 to 15 with four slots.
bool slotMask(int mask) { return within(mask, 1, (1 << NetSlots) - 1); }
// Any negative frame goes out as 0xFFFFFFFF, which Reader::frame turns back into -1.
void frameOut(Writer& w, int32_t frame) { w.put(frame < 0 ? 0xFFFFFFFFu : (uint32_t)frame, 4); }

// ---- the kinds ----------------------------------------------------------------------------

void writeLobby(Writer& w, const LobbyPacket& l) {
  // The order and widths here must match readLobby field for field. MatchStart carries the same
  // bytes, so a change here alters both packets.
  w.put((uint8_t)l.setup.mode, 1);
  for (int c : l.setup.controls) w.put((uint8_t)c, 1);
  w.put((uint8_t)l.setup.speedLimit, 1);
  w.put((uint8_t)l.setup.fallingBombs, 1);
  w.put((uint16_t)l.setup.seconds, 2);
  w.put((uint8_t)l.setup.goal, 1);
  for (int strength : l.setup.strength) w.put((uint8_t)strength, 1);
  w.put(l.inputDelay, 1);
  w.put(l.delayByHand, 1);
  w.put(l.lateJoin, 1);
  for (uint8_t o : l.owners) w.put(o, 1);
  for (const char* name : l.names) w.text(name, MaxNameText);
}

// Takes all the fixed-size fields first, then judges them together, and reads the names last.
PacketResult readLobby(Reader& r, LobbyPacket& l) {
  SetupChoices& s = l.setup;
  s.mode = (int)r.take(1);
  for (int& c : s.controls) c = (int)r.take(1);
  s.speedLimit = (int)r.take(1);
  s.fallingBombs = (int)r.take(1);
  s.seconds = (int)r.take(2);
  s.goal = (int)r.take(1);
  for (int& strength : s.strength) strength = (int)r.take(1);
  l.inputDelay = (uint8_t)r.take(1);
  l.delayByHand = (uint8_t)r.take(1);
  l.lateJoin = (uint8_t)r.take(1);
  for (uint8_t& o : l.owners) o = (uint8_t)r.take(1);
  // Must come before the range checks: the zeros of a short read would otherwise count as bad
  // values, seconds = 0 for one.
  if (!r.ok) return PacketResult::Truncated;
  // Seconds can only be 90, 120, 150 or 180.
  bool good = within(s.mode, 0, 2) && within(s.speedLimit, 1, 6) && within(s.fallingBombs, 0, 1) &&
              within(s.seconds, 90, 180) && s.seconds % 30 == 0 && l.inputDelay <= MaxInputDelay &&
              l.delayByHand <= 1 && l.lateJoin <= 1 && validGoal(s.goal);
  for (int c : s.controls) good = good && within(c, 0, 8);
  for (int strength : s.strength) good = good && within(strength, StrengthNormal, StrengthHard);
  for (uint8_t o : l.owners) good = good && (o < NetSlots || o == NoOwner);
  if (!good) return PacketResult::BadField;
  for (char* name : l.names) {
    if (PacketResult t = readText(r, name, MaxNameText); t != PacketResult::Ok) return t;
  }
  return PacketResult::Ok;
}

// Bytes per frame in an Inputs packet: one per slot in the mask plus the shared byte, so mask
// 0b0101 gives 3.
int frameBytes(uint8_t slots) { return std::popcount(slots) + 1; }

void writeInputs(Writer& w, const InputsPacket& p) {
  w.put(p.session, 4);
  w.put(p.sender, 1);
  w.put(p.slots, 1);
  frameOut(w, p.ackFrame);
  w.put((uint8_t)p.advantage, 1);
  w.put(p.delay, 1);
  frameOut(w, p.firstFrame);
  w.put(p.frames, 1);
  // Stops the loop below before it reads past the rows of `pads`, and makes encodePacket return 0.
  if (p.frames > MaxInputFrames) w.ok = false;
  for (int f = 0; f < p.frames && w.ok; ++f) {
    for (int s = 0; s < NetSlots; ++s) {
      // Slots outside the mask are not sent, so readInputs must walk the slots in the same order
      // to put each byte back in its place.
      if (p.slots & (1 << s)) w.put(p.pads[f][s], 1);
    }
    w.put(p.shared[f], 1);
  }
}

// Reads the fixed-size head and checks all of it before touching the frames, since the mask and
// the frame count decide how many bytes follow.
PacketResult readInputs(Reader& r, const PacketExpect& e, InputsPacket& p) {
  p.session = (uint32_t)r.take(4);
  p.sender = (uint8_t)r.take(1);
  p.slots = (uint8_t)r.take(1);
  p.ackFrame = r.frame();
  // The byte is read as two's complement: 0xFE means -2.
  p.advantage = (int8_t)(uint8_t)r.take(1);
  p.delay = (uint8_t)r.take(1);
  p.firstFrame = r.frame();
  p.frames = (uint8_t)r.take(1);
  if (!r.ok) return PacketResult::Truncated;
  if (p.session != e.session) return PacketResult::WrongSession;
  if (p.sender >= NetSlots) return PacketResult::BadSender;
  if (!slotMask(p.slots) || p.frames > MaxInputFrames) return PacketResult::BadCount;
  if (p.delay > MaxInputDelay) return PacketResult::BadField;
  // The last frame carried: first frame 100 with 3 frames gives 102. With no frames it is the
  // first frame itself, which must still lie in the expected range.
  const int last = p.firstFrame + (p.frames > 0 ? p.frames - 1 : 0);
  if (!within(p.ackFrame, -1, MaxSessionFrame) || !within(p.firstFrame, e.frameLow, e.frameHigh) ||
      last > e.frameHigh)
    return PacketResult::FrameOutOfRange;
  // With mask 0b0011 and 3 frames, 9 bytes must remain. After this check the takes in the loop
  // cannot fail, so `ok` is not tested again.
  if (r.size - r.at < p.frames * frameBytes(p.slots)) return PacketResult::Truncated;
  // Gives 0 to slots outside the mask and to frames past the count, even when the caller reuses
  // the same packet.
  std::memset(p.pads, 0, sizeof p.pads);
  for (int f = 0; f < p.frames; ++f) {
    for (int s = 0; s < NetSlots; ++s) {
      if (p.slots & (1 << s)) p.pads[f][s] = (uint8_t)r.take(1);
    }
    p.shared[f] = (uint8_t)r.take(1);
  }
  return PacketResult::Ok;
}

// The protocol is judged before the rest is read, so a Hello with another protocol number reports
// WrongVersion whatever follows it.
PacketResult readHello(Reader& r, HelloPacket& h) {
  h.protocol = (uint32_t)r.take(4);
  if (!r.ok) return PacketResult::Truncated;
  if (h.protocol != NetProtocol) return PacketResult::WrongVersion;
  if (PacketResult t = readText(r, h.gameVersion, MaxVersionText); t != PacketResult::Ok) return t;
  h.replayVersion = (uint16_t)r.take(2);
  h.rulesCheck = r.take(8);
  h.localPlayers = (uint8_t)r.take(1);
  if (!r.ok) return PacketResult::Truncated;
  // One machine may bring at most 3 players, leaving a slot for another machine.
  if (!within(h.localPlayers, 1, NetSlots - 1)) return PacketResult::BadCount;
  return readText(r, h.name, MaxNameText);
}

PacketResult readRefuse(Reader& r, RefusePacket& p) {
  const int reason = (int)r.take(1);
  if (!r.ok) return PacketResult::Truncated;
  // Checked as a plain number first, so that `reason` only ever receives a named value.
  if (!within(reason, (int)RefuseReason::Version, (int)RefuseReason::Other)) return PacketResult::BadField;
  p.reason = (RefuseReason)reason;
  return readText(r, p.why, MaxReasonText);
}

PacketResult readWelcome(Reader& r, WelcomePacket& p) {
  p.peer = (uint8_t)r.take(1);
  p.slots = (uint8_t)r.take(1);
  if (!r.ok) return PacketResult::Truncated;
  if (!within(p.peer, 1, NetSlots - 1)) return PacketResult::BadSender;
  // Owning all four slots is refused: 0b1110 passes, 0b1111 does not.
  return slotMask(p.slots) && std::popcount(p.slots) < NetSlots ? PacketResult::Ok : PacketResult::BadCount;
}

PacketResult readMatchStart(Reader& r, MatchStartPacket& p) {
  p.session = (uint32_t)r.take(4);
  p.matchSeed = (uint32_t)r.take(4);
  p.showSeed = (uint32_t)r.take(4);
  if (!r.ok) return PacketResult::Truncated;
  if (p.session == 0) return PacketResult::WrongSession;  // 0 is "no session"
  // Any fault in the embedded lobby is passed on unchanged as this packet's own result.
  if (PacketResult l = readLobby(r, p.lobby); l != PacketResult::Ok) return l;
  for (int m = 0; m < NetSlots; ++m) {
    p.address[m] = (uint32_t)r.take(4);
    p.port[m] = (uint16_t)r.take(2);
  }
  // One test covers all the addresses and ports, since a failed take makes the later ones fail.
  // Their values are not judged here.
  return r.ok ? PacketResult::Ok : PacketResult::Truncated;
}

PacketResult readSession(Reader& r, const PacketExpect& e, uint32_t& session) {
  session = (uint32_t)r.take(4);
  if (!r.ok) return PacketResult::Truncated;
  // For packets whose body is only a session, which must be the one the receiver plays.
  return session == e.session ? PacketResult::Ok : PacketResult::WrongSession;
}

PacketResult readDigest(Reader& r, const PacketExpect& e, DigestPacket& p) {
  p.session = (uint32_t)r.take(4);
  p.frame = r.frame();
  p.digest = r.take(8);
  if (!r.ok) return PacketResult::Truncated;
  if (p.session != e.session) return PacketResult::WrongSession;
  // The caller's frame window applies here, so -1 is refused as long as frameLow is 0 or more.
  return within(p.frame, e.frameLow, e.frameHigh) ? PacketResult::Ok : PacketResult::FrameOutOfRange;
}

PacketResult readLeave(Reader& r, const PacketExpect& e, LeavePacket& p) {
  p.session = (uint32_t)r.take(4);
  p.slots = (uint8_t)r.take(1);
  p.lastFrame = r.frame();
  if (!r.ok) return PacketResult::Truncated;
  if (p.session != e.session) return PacketResult::WrongSession;
  if (!slotMask(p.slots)) return PacketResult::BadCount;
  // Unlike Digest and Stop, this takes -1 for no frame and ignores the caller's frame window.
  return within(p.lastFrame, -1, MaxSessionFrame) ? PacketResult::Ok : PacketResult::FrameOutOfRange;
}

PacketResult readStop(Reader& r, const PacketExpect& e, StopPacket& p) {
  p.session = (uint32_t)r.take(4);
  const int reason = (int)r.take(1);
  p.frame = r.frame();
  if (!r.ok) return PacketResult::Truncated;
  if (p.session != e.session) return PacketResult::WrongSession;
  if (!within(reason, (int)StopReason::Differs, (int)StopReason::Disagree)) return PacketResult::BadField;
  p.reason = (StopReason)reason;
  return within(p.frame, e.frameLow, e.frameHigh) ? PacketResult::Ok : PacketResult::FrameOutOfRange;
}

PacketResult readToken(Reader& r, uint32_t& token) {
  token = (uint32_t)r.take(4);
  if (!r.ok) return PacketResult::Truncated;
  // A short packet has already been reported as Truncated, so a zero here was really sent.
  return token != 0 ? PacketResult::Ok : PacketResult::BadField;
}

// Fills only the member that belongs to p.kind. Bytes left over are not noticed here; decodePacket
// looks for them afterwards.
PacketResult readBody(Reader& r, const PacketExpect& e, Packet& p) {
  switch (p.kind) {
    case PacketKind::Hello: return readHello(r, p.hello);
    case PacketKind::Refuse: return readRefuse(r, p.refuse);
    case PacketKind::Welcome: return readWelcome(r, p.welcome);
    case PacketKind::Lobby: return readLobby(r, p.lobby);
    case PacketKind::MatchStart: return readMatchStart(r, p.matchStart);
    case PacketKind::Go: return readSession(r, e, p.goSession);
    case PacketKind::Inputs: return readInputs(r, e, p.inputs);
    case PacketKind::Digest: return readDigest(r, e, p.digest);
    case PacketKind::Leave: return readLeave(r, e, p.leave);
    case PacketKind::Stop: return readStop(r, e, p.stop);
    case PacketKind::Ping:
    case PacketKind::Pong: return readToken(r, p.pingToken);
  }
  return PacketResult::UnknownKind;
}

// Each case must write its fields in the order its reader in readBody takes them.
void writeBody(Writer& w, const Packet& p) {
  switch (p.kind) {
    case PacketKind::Hello:
      w.put(p.hello.protocol, 4);
      w.text(p.hello.gameVersion, MaxVersionText);
      w.put(p.hello.replayVersion, 2);
      w.put(p.hello.rulesCheck, 8);
      w.put(p.hello.localPlayers, 1);
      return w.text(p.hello.name, MaxNameText);
    case PacketKind::Refuse: w.put((uint8_t)p.refuse.reason, 1); return w.text(p.refuse.why, MaxReasonText);
    case PacketKind::Welcome: w.put(p.welcome.peer, 1); return w.put(p.welcome.slots, 1);
    case PacketKind::Lobby: return writeLobby(w, p.lobby);
    case PacketKind::MatchStart:
      w.put(p.matchStart.session, 4);
      w.put(p.matchStart.matchSeed, 4);
      w.put(p.matchStart.showSeed, 4);
      writeLobby(w, p.matchStart.lobby);
      for (int m = 0; m < NetSlots; ++m) {
        w.put(p.matchStart.address[m], 4);
        w.put(p.matchStart.port[m], 2);
      }
      return;
    case PacketKind::Go: return w.put(p.goSession, 4);
    case PacketKind::Inputs: return writeInputs(w, p.inputs);
    case PacketKind::Digest:
      w.put(p.digest.session, 4);
      frameOut(w, p.digest.frame);
      return w.put(p.digest.digest, 8);
    case PacketKind::Leave:
      w.put(p.leave.session, 4);
      w.put(p.leave.slots, 1);
      return frameOut(w, p.leave.lastFrame);
    case PacketKind::Stop:
      w.put(p.stop.session, 4);
      w.put((uint8_t)p.stop.reason, 1);
      return frameOut(w, p.stop.frame);
    case PacketKind::Ping:
    case PacketKind::Pong: return w.put(p.pingToken, 4);
  }
  // Reached only when `kind` holds no named value; encodePacket then returns 0.
  w.ok = false;
}

}  // namespace

// After a return of 0, `out` may still hold the start of the packet, which must not be sent.
int encodePacket(const Packet& packet, uint8_t* out, int capacity) {
  Writer w{out, capacity};
  w.put(NetProtocol, 1);
  w.put((uint8_t)packet.kind, 1);
  writeBody(w, packet);
  return w.ok ? w.at : 0;
}

// On any result but Ok, `out` may be partly filled and should not be used.
PacketResult decodePacket(const uint8_t* bytes, int size, const PacketExpect& expect, Packet& out) {
  Reader r{bytes, size};
  const uint64_t version = r.take(1);
  const uint64_t kind = r.take(1);
  if (!r.ok) return PacketResult::Truncated;
  if (version != NetProtocol) return PacketResult::WrongVersion;
  if (kind < (uint64_t)PacketKind::Hello || kind > (uint64_t)PacketKind::Stop)
  if (kind < (uint64_t)PacketKind::Hello || kind > (uint64_t)PacketKind::Pong)
    return PacketResult::UnknownKind;
  out.kind = (PacketKind)kind;
  const PacketResult result = readBody(r, expect, out);
  if (result != PacketResult::Ok) return result;
  // The body has to end exactly at `size`: one byte more turns a well-formed packet into
  // TrailingBytes.
  return r.at == size ? PacketResult::Ok : PacketResult::TrailingBytes;
}

const char* packetResultName(PacketResult result) {
  // In the order of PacketResult, whose value is the index; a new result needs its name at the
  // same position. Values past the table give "?".
  static const char* const names[] = {
      "ok",         "truncated", "trailing bytes",     "wrong version", "unknown kind", "wrong session",
      "bad sender", "bad count", "frame out of range", "bad field",     "bad text"};
  const int i = (int)result;
  return i < (int)(sizeof names / sizeof *names) ? names[i] : "?";
}

bool inputsAllowed(const InputsPacket& packet, const uint8_t owners[NetSlots], int sender) {
  // An empty mask has to be refused here, because the loop below would find nothing wrong with it.
  if (sender != packet.sender || !slotMask(packet.slots)) return false;
  for (int s = 0; s < NetSlots; ++s) {
    // With owners {0, 1, 1, NoOwner}, sender 1 may send mask 0b0110 but not 0b1110, as slot 3 is
    // not its own.
    if ((packet.slots & (1 << s)) && owners[s] != sender) return false;
  }
  return true;
}

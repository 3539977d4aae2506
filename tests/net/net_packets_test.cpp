// The packets of networked play: every kind reads back as written, and
// every way a packet can be wrong is named, never read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "core/fighter_record.h"
#include "net/net_packets.h"

namespace {

// These tests drive the packet encoder and decoder from one fully filled sample packet. sample()
// builds it, bytesOf() encodes it and decode() reads it back against a PacketExpect, which holds
// the session and the frame window the receiver accepts. The round-trip tests compare bytes and
// then chosen fields, while the fault tests spoil one thing, either in the packet before encoding
// or in the bytes after, and check which PacketResult comes back. The last test needs no bytes: it
// asks inputsAllowed() whether a machine may send for the slots it names.
constexpr uint32_t Session = 0xA1B2C3D4u;
// The widest window a match allows, so that a test using it fails on frames only when the frame
// itself is impossible. Cases about the window pass a narrower one of their own.
const PacketExpect InMatch{Session, 0, MaxSessionFrame};

// Fills the part of every kind, whatever kind is asked for, so a caller can change any field
// afterwards. Many expected values below are worked out from these numbers; changing one here
// means changing them there.
Packet sample(PacketKind kind) {
  Packet p;
  p.kind = kind;
  std::strcpy(p.hello.gameVersion, "0.1.0");
  p.hello.replayVersion = 2;
  p.hello.rulesCheck = 0x0123456789ABCDEFull;
  p.hello.localPlayers = 2;
  std::strcpy(p.hello.name, "Ada");
  p.refuse = {RefuseReason::RulesDiffer, "the rules differ"};
  p.welcome = {2, 0b1100};
  // Mode 2 and control 8 are the last valid values: the fault table expects mode 3 and control 9
  // to be refused.
  p.lobby.setup = {2, {0, 1, 8, 7}, 6, 1, 90, 10, {0, StrengthEasy, 0, StrengthHard}};
  p.lobby.inputDelay = 3;
  p.lobby.owners[1] = 0;
  p.lobby.owners[3] = 2;
  std::strcpy(p.lobby.names[0], "Host");
  std::strcpy(p.lobby.names[2], "Ada Lovelace 42");
  p.lobby.delayByHand = 1;
  p.lobby.lateJoin = 0;  // not the default: it must come through
  // The lobby is copied here, so its fields must be set above this line; a later change to p.lobby
  // does not reach the match start. The last address and port have every bit set, so a field
  // carried in fewer bits would not read back equal.
  p.matchStart = {Session, 0xFFFFFFFEu, 17, p.lobby, {0, 0x0200000Au, 0x0300000Au, 0xFFFFFFFFu}, {0, 40151, 1, 65535}};
  p.goSession = Session;
  InputsPacket& in = p.inputs;
  in = {Session, 2, 0b1010, 300, -5, 3, 290, MaxInputFrames, {}, {}};
  // Only slots 1 and 3 get pads, matching the mask 0b1010. Both values change with the frame and
  // differ between the slots, so swapped frames or slots show: at frame 15 slot 1 holds 15 * 7 + 1
  // = 106 and slot 3 holds 255 - 15 = 240.
  for (int f = 0; f < MaxInputFrames; ++f) {
    in.pads[f][1] = (uint8_t)(f * 7 + 1);
    in.pads[f][3] = (uint8_t)(255 - f);
    in.shared[f] = (uint8_t)f;
  }
  p.digest = {Session, 4000, 0xFEEDFACECAFEBEEFull};
  p.leave = {Session, 0b0110, 1234};
  p.stop = {Session, StopReason::Disagree, 3990};
  p.pingToken = 0x9E3779B9u;
  return p;
}

// Kept by hand: a new kind is not covered by the round-trip and length tests until it is added
// here.
const PacketKind AllKinds[] = {PacketKind::Hello,  PacketKind::Refuse,     PacketKind::Welcome,
                               PacketKind::Lobby,  PacketKind::MatchStart, PacketKind::Go,
                               PacketKind::Inputs, PacketKind::Digest,     PacketKind::Leave,
                               PacketKind::Stop,   PacketKind::Ping,   PacketKind::Pong};

// A refused encoding gives 0, which fails the test without stopping it and returns an empty
// vector. The fault table relies on the encoder writing bad field values as they are, since the
// decoder is what must refuse them.
std::vector<uint8_t> bytesOf(const Packet& p) {
  uint8_t buffer[MaxPacketBytes];
  const int n = encodePacket(p, buffer, MaxPacketBytes);
  EXPECT_GT(n, 0);
  return {buffer, buffer + n};
}

// Decoded from an exact heap copy, so that a read past the end is a report.
PacketResult decode(const std::vector<uint8_t>& bytes, const PacketExpect& e, Packet& out) {
  std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
  // An empty vector may give a null data pointer, which memcpy must not be handed even for a
  // length of zero.
  if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
  return decodePacket(exact.get(), (int)bytes.size(), e, out);
}

TEST(NetPackets, EveryKindReadsBackAsWritten) {
  for (PacketKind kind : AllKinds) {
    const Packet p = sample(kind);
    const std::vector<uint8_t> bytes = bytesOf(p);
    Packet back;
    ASSERT_EQ(decode(bytes, InMatch, back), PacketResult::Ok) << (int)kind;
    EXPECT_EQ(back.kind, kind);
    // Encoding the decoded packet again compares everything the kind carries without a
    // field-by-field equality. A field missing from both directions would still match, which is
    // why single values are checked below.
    EXPECT_EQ(bytesOf(back), bytes) << (int)kind;
  }
  Packet back;
  decode(bytesOf(sample(PacketKind::Inputs)), InMatch, back);
  // A negative value, so losing the sign on the way would show.
  EXPECT_EQ(back.inputs.advantage, -5);
  EXPECT_EQ(back.inputs.pads[15][3], 240);
  // Slot 0 is not in the mask, so its pad must come back as zero and not as another slot's.
  EXPECT_EQ(back.inputs.pads[15][0], 0);
  decode(bytesOf(sample(PacketKind::Hello)), InMatch, back);
  EXPECT_STREQ(back.hello.name, "Ada");
  EXPECT_EQ(back.hello.rulesCheck, 0x0123456789ABCDEFull);
  decode(bytesOf(sample(PacketKind::MatchStart)), InMatch, back);
  EXPECT_STREQ(back.matchStart.lobby.names[0], "Host");
  // An empty name between two filled ones must keep its place, or the third would shift down.
  EXPECT_STREQ(back.matchStart.lobby.names[1], "");
  EXPECT_STREQ(back.matchStart.lobby.names[2], "Ada Lovelace 42");
  EXPECT_EQ(back.matchStart.lobby.setup.goal, 10);
  EXPECT_EQ(back.matchStart.lobby.setup.strength[1], StrengthEasy);
  EXPECT_EQ(back.matchStart.lobby.setup.strength[3], StrengthHard);
  EXPECT_EQ(back.matchStart.lobby.delayByHand, 1);
  EXPECT_EQ(back.matchStart.lobby.lateJoin, 0);
  EXPECT_EQ(back.matchStart.address[3], 0xFFFFFFFFu);
  EXPECT_EQ(back.matchStart.port[1], 40151);
  EXPECT_EQ(back.matchStart.port[3], 65535);
  decode(bytesOf(sample(PacketKind::Inputs)), InMatch, back);
  EXPECT_EQ(back.inputs.delay, 3);
}

// Every machine named as long as a name may be: the start still fits a packet.
TEST(NetPackets, AStartWithFourLongestNamesFits) {
  Packet p = sample(PacketKind::MatchStart);
  // Fifteen letters, the longest name accepted: the fault table refuses 16.
  for (char* name : p.matchStart.lobby.names) std::strcpy(name, "ABCDEFGHIJKLMNO");
  Packet back;
  ASSERT_EQ(decode(bytesOf(p), InMatch, back), PacketResult::Ok);
  EXPECT_STREQ(back.matchStart.lobby.names[3], "ABCDEFGHIJKLMNO");
}

TEST(NetPackets, InputsForSixteenFramesOfThreeSlotsStayUnderAHundredBytes) {
  Packet p = sample(PacketKind::Inputs);
  // Three slots and the shared byte make 4 bytes a frame, 64 for sixteen frames, which leaves less
  // than 36 for the header.
  p.inputs.slots = 0b0111;
  EXPECT_LT(bytesOf(p).size(), 100u);
}

TEST(NetPackets, EveryShortenedOrLengthenedPacketIsRefused) {
  for (PacketKind kind : AllKinds) {
    const std::vector<uint8_t> bytes = bytesOf(sample(kind));
    Packet out;
    for (size_t n = 0; n < bytes.size(); ++n) {
      // Every cut counts, the empty packet included: a length missing anywhere must be reported as
      // Truncated before any other fault is named.
      EXPECT_EQ(decode({bytes.begin(), bytes.begin() + (long)n}, InMatch, out), PacketResult::Truncated)
          << (int)kind << " cut to " << n;
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(decode(longer, InMatch, out), PacketResult::TrailingBytes) << (int)kind;
  }
}

// Offsets in an Inputs packet: see the layout in net_packets.h.
constexpr size_t InputsSender = 6, InputsSlots = 7, InputsAck = 8, InputsDelay = 13, InputsFirst = 14, InputsCount = 18;

// Writes the lowest byte first, as the packets do: 1u << 24 becomes 0, 0, 0, 1. The four bytes
// must already exist, because the index is not checked.
void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i));
}

// One row of the fault table. A row normally uses either edit or patch and leaves the other idle:
// edit for a bad value a Packet field can hold, patch for what has to be changed in the bytes,
// such as a length, a count or the kind.
struct Malformed {
  const char* what;
  PacketKind kind;
  std::function<void(Packet&)> edit;                 // before encoding
  std::function<void(std::vector<uint8_t>&)> patch;  // after
  PacketExpect expect;
  PacketResult result;
};

// Each row breaks a valid sample in one way. The expected result also fixes which check comes
// first when a change trips several, as with 255 frames: far too few bytes follow, yet the answer
// must be BadCount, not Truncated.
TEST(NetPackets, EachFaultIsNamed) {
  using R = PacketResult;
  using K = PacketKind;
  auto none = [](Packet&) {};
  auto keep = [](std::vector<uint8_t>&) {};
  const Malformed cases[] = {
      {"protocol byte", K::Go, none, [](auto& b) { b[0] = NetProtocol + 1; }, InMatch, R::WrongVersion},
      {"kind 0", K::Go, none, [](auto& b) { b[1] = 0; }, InMatch, R::UnknownKind},
      {"kind past the last", K::Go, none, [](auto& b) { b[1] = (uint8_t)K::Pong + 1; }, InMatch,
       R::UnknownKind},
      {"hello protocol", K::Hello, [](Packet& p) { p.hello.protocol = NetProtocol + 1; }, keep, InMatch, R::WrongVersion},
      {"no local player", K::Hello, [](Packet& p) { p.hello.localPlayers = 0; }, keep, InMatch, R::BadCount},
      {"four local players", K::Hello, [](Packet& p) { p.hello.localPlayers = 4; }, keep, InMatch,
       R::BadCount},
      {"name too long", K::Hello, none,
       [](auto& b) {
         b.back() = 'x';
         // The packet ends with the name, a length byte and the three letters of "Ada", so the
         // length is fourth from the end. Only three letters follow the 16, yet BadText is
         // expected: the length must be judged before the letters are read.
         b[b.size() - 4] = 16;
       },
       InMatch, R::BadText},
      {"control character", K::Hello, [](Packet& p) { p.hello.name[1] = '\n'; }, keep, InMatch, R::BadText},
      {"reason 0", K::Refuse, none, [](auto& b) { b[2] = 0; }, InMatch, R::BadField},
      {"welcome to the host's id", K::Welcome, [](Packet& p) { p.welcome.peer = 0; }, keep, InMatch,
       R::BadSender},
      {"welcome to no slot", K::Welcome, [](Packet& p) { p.welcome.slots = 0; }, keep, InMatch, R::BadCount},
      {"welcome to every slot", K::Welcome, [](Packet& p) { p.welcome.slots = 0xF; }, keep, InMatch,
       R::BadCount},
      {"mode 3", K::Lobby, [](Packet& p) { p.lobby.setup.mode = 3; }, keep, InMatch, R::BadField},
      {"control 9", K::Lobby, [](Packet& p) { p.lobby.setup.controls[2] = 9; }, keep, InMatch, R::BadField},
      {"speed 0", K::Lobby, [](Packet& p) { p.lobby.setup.speedLimit = 0; }, keep, InMatch, R::BadField},
      {"100 seconds", K::Lobby, [](Packet& p) { p.lobby.setup.seconds = 100; }, keep, InMatch, R::BadField},
      {"goal 4", K::Lobby, [](Packet& p) { p.lobby.setup.goal = 4; }, keep, InMatch, R::BadField},
      {"strength 3", K::Lobby, [](Packet& p) { p.lobby.setup.strength[3] = 3; }, keep, InMatch, R::BadField},
      {"delay 5", K::Lobby, [](Packet& p) { p.lobby.inputDelay = 5; }, keep, InMatch, R::BadField},
      {"a delay by hand of 2", K::Lobby, [](Packet& p) { p.lobby.delayByHand = 2; }, keep, InMatch, R::BadField},
      {"late joins of 2", K::Lobby, [](Packet& p) { p.lobby.lateJoin = 2; }, keep, InMatch, R::BadField},
      {"a match start without its last port", K::MatchStart, none, [](auto& b) { b.resize(b.size() - 2); },
       InMatch, R::Truncated},
      {"owner 4", K::Lobby, [](Packet& p) { p.lobby.owners[0] = 4; }, keep, InMatch, R::BadField},
      {"a machine's name with a tab", K::Lobby, [](Packet& p) { p.lobby.names[2][3] = '\t'; }, keep, InMatch,
       R::BadText},
      {"a machine's name of 16", K::Lobby, none,
       [](auto& b) {
         b.back() = 16;  // machine 4's name, empty, given 16 letters
         // The sixteen letters are really there, so the packet's size agrees with the length and
         // only the length is at fault.
         b.insert(b.end(), 16, 'x');
       },
       InMatch, R::BadText},
      {"a name past the byte range", K::MatchStart, [](Packet& p) { p.matchStart.lobby.names[0][0] = (char)0xC3; },
       keep, InMatch, R::BadText},
      {"match of session 0", K::MatchStart, [](Packet& p) { p.matchStart.session = 0; }, keep, InMatch,
       R::WrongSession},
      {"go for another", K::Go, [](Packet& p) { p.goSession = 7; }, keep, InMatch, R::WrongSession},
      {"go before a match", K::Go, none, keep, PacketExpect{}, R::WrongSession},
      {"inputs for another", K::Inputs, [](Packet& p) { p.inputs.session = 7; }, keep, InMatch,
       R::WrongSession},
      {"sender 4", K::Inputs, none, [](auto& b) { b[InputsSender] = 4; }, InMatch, R::BadSender},
      {"a sender's delay of 5", K::Inputs, none, [](auto& b) { b[InputsDelay] = 5; }, InMatch, R::BadField},
      {"no slot", K::Inputs, none, [](auto& b) { b[InputsSlots] = 0; }, InMatch, R::BadCount},
      {"slot 5", K::Inputs, none, [](auto& b) { b[InputsSlots] = 0x1A; }, InMatch, R::BadCount},
      {"17 frames", K::Inputs, none,
       [](auto& b) {
         b[InputsCount] = 17;
         // One more frame's worth of bytes: a pad for each of the two slots and the shared byte.
         // The size then fits 17 frames, leaving the count as the only fault.
         b.insert(b.end(), 3, 0);
       },
       InMatch, R::BadCount},
      {"255 frames", K::Inputs, none, [](auto& b) { b[InputsCount] = 255; }, InMatch, R::BadCount},
      {"before the window", K::Inputs, none, keep, PacketExpect{Session, 291, 1000}, R::FrameOutOfRange},
      {"past the window", K::Inputs, none, keep, PacketExpect{Session, 0, 304}, R::FrameOutOfRange},
      {"first frame too far", K::Inputs, none, [](auto& b) { putU32(b, InputsFirst, 1u << 24); }, InMatch,
       R::FrameOutOfRange},
      {"ack too far", K::Inputs, none, [](auto& b) { putU32(b, InputsAck, 0xFFFFFFFEu); }, InMatch,
       R::FrameOutOfRange},
      {"last frame too far", K::Inputs, [](Packet& p) { p.inputs.firstFrame = MaxSessionFrame - 10; }, keep,
       InMatch, R::FrameOutOfRange},
      {"digest out of the window", K::Digest, none, keep, PacketExpect{Session, 0, 3999}, R::FrameOutOfRange},
      {"digest of frame none", K::Digest, [](Packet& p) { p.digest.frame = -1; }, keep, InMatch,
       R::FrameOutOfRange},
      {"digest for another", K::Digest, [](Packet& p) { p.digest.session = 1; }, keep, InMatch,
       R::WrongSession},
      {"nobody leaves", K::Leave, [](Packet& p) { p.leave.slots = 0; }, keep, InMatch, R::BadCount},
      {"left after the end", K::Leave, none, [](auto& b) { putU32(b, b.size() - 4, 1u << 24); }, InMatch,
       R::FrameOutOfRange},
      {"stop for no reason", K::Stop, none, [](auto& b) { b[6] = 0; }, InMatch, R::BadField},
      {"stop for reason 3", K::Stop, none, [](auto& b) { b[6] = 3; }, InMatch, R::BadField},
      {"stop for another", K::Stop, [](Packet& p) { p.stop.session = 7; }, keep, InMatch, R::WrongSession},
      {"stop past the window", K::Stop, none, keep, PacketExpect{Session, 0, 3000}, R::FrameOutOfRange},
      {"ping of token 0", K::Ping, [](Packet& p) { p.pingToken = 0; }, keep, InMatch, R::BadField},
      {"pong of token 0", K::Pong, [](Packet& p) { p.pingToken = 0; }, keep, InMatch, R::BadField},
  };
  for (const Malformed& c : cases) {
    Packet p = sample(c.kind);
    c.edit(p);
    std::vector<uint8_t> bytes = bytesOf(p);
    // Patches count on the sample's exact layout, so they run after encoding and on a fresh packet
    // for each row.
    c.patch(bytes);
    Packet out;
    // Comparing names makes a failure print words instead of numbers. It works only while every
    // result has a name of its own.
    EXPECT_STREQ(packetResultName(decode(bytes, c.expect, out)), packetResultName(c.result)) << c.what;
  }
}

TEST(NetPackets, EncodingRefusesWhatCannotBeWritten) {
  Packet p = sample(PacketKind::Inputs);
  uint8_t buffer[MaxPacketBytes];
  // Sixteen frames of two slots need 48 bytes for the pads and shared bytes alone, so 20 cannot
  // hold them.
  EXPECT_EQ(encodePacket(p, buffer, 20), 0);
  // One frame more than the arrays hold: the encoder must refuse it rather than read beyond them,
  // however much room the buffer has.
  p.inputs.frames = MaxInputFrames + 1;
  EXPECT_EQ(encodePacket(p, buffer, MaxPacketBytes), 0);
}

TEST(NetPackets, InputsAreAllowedOnlyForTheSendersOwnSlots) {
  // Slot 0 belongs to machine 0, slots 1 and 2 to machine 1, and slot 3 to nobody. Bit i of a mask
  // stands for slot i, so 0b0110 is all of machine 1's and 0b0011 reaches into machine 0's.
  const uint8_t owners[NetSlots] = {0, 1, 1, NoOwner};
  const struct {
    uint8_t slots;
    // The sender the packet claims and the machine it came from. They must agree: 0b0110 claimed
    // by 1 but arriving from 2 is refused, though machine 1 owns both slots.
    int packetSender, from;
    bool allowed;
  } cases[] = {
      {0b0110, 1, 1, true},  {0b0010, 1, 1, true},  {0b0001, 0, 0, true},  {0b0011, 1, 1, false},
      {0b1000, 1, 1, false}, {0b0110, 1, 2, false}, {0b0000, 1, 1, false}, {0b1000, 3, 3, false},
  };
  for (const auto& c : cases) {
    InputsPacket p;
    p.slots = c.slots;
    p.sender = (uint8_t)c.packetSender;
    EXPECT_EQ(inputsAllowed(p, owners, c.from), c.allowed) << (int)c.slots << " from " << c.from;
  }
}

}  // namespace

// The packets of networked play, as pure functions over byte buffers. Every
// packet starts with the protocol byte and its kind; numbers are little
// endian; texts are a length byte and that many printable ASCII bytes.
// Decoding checks every field and the exact size, reads nothing outside the
// buffer and says what was wrong; encoding writes what it is given.
//
//   Hello      u32 protocol, text game version (<= 23), u16 replay version,
//              u64 rules check, u8 local players (1..3), text name (<= 15)
//   Refuse     u8 reason, text why (<= 47)
//   Welcome    u8 peer id (1..3), u8 slots owned (a mask of 1..4 slots)
//   Lobby      setup (u8 mode, 4 x u8 controls, u8 speed, u8 falling bombs,
//              u16 seconds, u8 goal, 4 x u8 strengths), u8 input delay, u8
//              delay by hand (0: each machine adjusts its own to its round
//              trips, 1: kept), u8 late joins (1: a machine may join the
//              running match into a slot the computer plays, at a round's
//              start), 4 x u8 slot owners, 4 x text player name of
//              machines 0 to 3 (<= 15 each; "" for none)
//   MatchStart u32 session, u32 match seed, u32 show seed, then as Lobby,
//              then per machine 0 to 3 where the host sees it: u32 IPv4
//              address, u16 port (0 and 0 for none)
//   Go         u32 session
//   Inputs     u32 session, u8 sender, u8 slots, u32 ack frame, i8 frame
//              advantage, u8 the sender's input delay (0..4), u32 first
//              frame, u8 frames (0..16), then for each
//              frame one byte per slot in the mask, lowest first, and the
//              shared byte
//   Digest     u32 session, u32 frame, u64 digest
//   Leave      u32 session, u8 slots, u32 last frame
//   Stop       u32 session, u8 reason (1 this machine's match differs from
//              the host's, 2 the machines disagree), u32 frame
//   Ping       u32 token (host to client, in the lobby; never 0)
//   Pong       u32 token (the answer, the ping's token back)
#pragma once

#include <cstdint>

#include "core/setup_choices.h"

// Both the connect data and a packet's first byte carry it.
constexpr uint32_t NetProtocol = 6;
constexpr int NetSlots = 4;
constexpr int MaxInputFrames = 16;
constexpr int MaxInputDelay = 4;
// Frames run from 0 to this (over three days at 60 a second); "none" is -1.
constexpr int MaxSessionFrame = (1 << 24) - 1;
constexpr uint8_t NoOwner = 0xFF;  // a slot the computer plays, or empty
constexpr int MaxVersionText = 23, MaxNameText = 15, MaxReasonText = 47;

enum class PacketKind : uint8_t {
  Hello = 1,
  Refuse,
  Welcome,
  Lobby,
  MatchStart,
  Go,
  Inputs,
  Digest,
  Leave,
  Stop,
  Ping,
  Pong,
};

enum class PacketResult : uint8_t {
  Ok,
  Truncated,      // ends before its last field
  TrailingBytes,  // goes on after it
  WrongVersion,   // the protocol byte, or Hello's protocol
  UnknownKind,
  WrongSession,
  BadSender,
  BadCount,  // frames, players or slots
  FrameOutOfRange,
  BadField,  // a value outside its range
  BadText,   // too long or not printable
};

enum class RefuseReason : uint8_t { Version = 1, RulesDiffer, Full, InMatch, Other };

struct HelloPacket {
  uint32_t protocol = NetProtocol;
  char gameVersion[MaxVersionText + 1] = {};
  uint16_t replayVersion = 0;
  uint64_t rulesCheck = 0;
  uint8_t localPlayers = 1;
  char name[MaxNameText + 1] = {};
};
struct RefusePacket {
  RefuseReason reason = RefuseReason::Other;
  char why[MaxReasonText + 1] = {};
};
struct WelcomePacket {
  uint8_t peer = 1;
  uint8_t slots = 0;
};
struct LobbyPacket {
  SetupChoices setup;
  uint8_t inputDelay = 2;
  uint8_t delayByHand = 0;  // 1: every machine keeps inputDelay
  uint8_t owners[NetSlots] = {NoOwner, NoOwner, NoOwner, NoOwner};
  char names[NetSlots][MaxNameText + 1] = {};  // by machine, as each said in its Hello
  uint8_t lateJoin = 1;  // 1: machines may join the running match at a round's start
};
struct MatchStartPacket {
  uint32_t session = 0;
  uint32_t matchSeed = 0, showSeed = 0;
  LobbyPacket lobby;
  // Where each machine is reached, as the host sees it (the address in
  // network order): the clients link to each other there.
  uint32_t address[NetSlots] = {};
  uint16_t port[NetSlots] = {};
};
struct InputsPacket {
  uint32_t session = 0;
  uint8_t sender = 0;
  uint8_t slots = 0;
  int32_t ackFrame = -1;
  int8_t advantage = 0;
  uint8_t delay = 2;  // the sender's own input delay as it sent this
  int32_t firstFrame = 0;
  uint8_t frames = 0;
  uint8_t pads[MaxInputFrames][NetSlots] = {};  // 0 for a slot not in the mask
  uint8_t shared[MaxInputFrames] = {};
};
struct DigestPacket {
  uint32_t session = 0;
  int32_t frame = 0;
  uint64_t digest = 0;
};
struct LeavePacket {
  uint32_t session = 0;
  uint8_t slots = 0;
  int32_t lastFrame = -1;
};
// The host's word on a digest that differs: the receiver alone leaves, or
// the match stops for everyone, at `frame`.
enum class StopReason : uint8_t { Differs = 1, Disagree };
struct StopPacket {
  uint32_t session = 0;
  StopReason reason = StopReason::Differs;
  int32_t frame = 0;
};

// One packet of any kind: `kind` says which member holds it.
struct Packet {
  PacketKind kind = PacketKind::Go;
  HelloPacket hello;
  RefusePacket refuse;
  WelcomePacket welcome;
  LobbyPacket lobby;
  MatchStartPacket matchStart;
  uint32_t goSession = 0;
  InputsPacket inputs;
  DigestPacket digest;
  LeavePacket leave;
  StopPacket stop;
  uint32_t pingToken = 0;  // Ping and Pong
};

// What the receiver knows: the session it plays (0 before MatchStart) and
// the frames it can take inputs and digests for.
struct PacketExpect {
  uint32_t session = 0;
  int32_t frameLow = 0, frameHigh = MaxSessionFrame;
};

constexpr int MaxPacketBytes = 128;

// The packet's size in bytes, or 0 when it does not fit in `capacity`.
int encodePacket(const Packet& packet, uint8_t* out, int capacity);
PacketResult decodePacket(const uint8_t* bytes, int size, const PacketExpect& expect, Packet& out);
const char* packetResultName(PacketResult result);
// Whether `sender` (the peer the packet came from, or the sender the host
// vouched for when relaying) may send these inputs: it must be the packet's
// sender and own every slot in its mask.
bool inputsAllowed(const InputsPacket& packet, const uint8_t owners[NetSlots], int sender);

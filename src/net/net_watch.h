// Watching a networked match: spectators that see it live, a little behind,
// from the input every machine has confirmed, so that a spectator never has
// to go back.
//
// A spectator is no machine of the match. It connects to the host with its
// own connect data (NetWatchConnect), says the Hello a joining machine says,
// and takes one of the host's MaxWatchers places, never a player's slot.
// The host's transport is wrapped (watchingTransport): the lobby and the
// session never see a spectator's events, so none ever holds the match up
// and its leaving changes nothing for the players.
//
//   spectator                      host
//   connect (NetWatchConnect) ->
//   Hello                      ->  Refuse (and a disconnect), or its place:
//                              <-  WatchInputs with no frames now and then
//                              <-  MatchStart, once a match runs
//                              <-  WatchInputs{first, frames, computer, squeezed}
//   WatchAck{frames it has}    ->  (unsequenced, a few a second)
//                              <-  WatchEnd{why, frames of the match}
//
// The host keeps every confirmed frame of the match (WatchPool). A spectator
// that comes late gets them all from frame 0, in squeezed pieces on the
// reliable channel, plays them unseen to catch up, and then follows the
// match a batch of frames behind.
#pragma once

#include <cstdint>

#include "net/net_lobby.h"
#include "net/net_packets.h"
#include "platform/net.h"
#include "platform/platform.h"

constexpr int MaxWatchers = 8;
// A spectator's connect data: a joining machine sends NetProtocol.
constexpr uint32_t NetWatchConnect = 0x57A70000u | NetProtocol;
// Confirmed frames go to a following spectator in batches of this many (four
// a second); a spectator hears something at least this often.
constexpr int WatchBatchFrames = 15;
constexpr int WatchKeepAliveMs = 500;

// One confirmed frame: each slot's word, and the shared keys: up, down,
// confirm and Space (low nibble, of any machine) and each machine's pause
// (high nibble, a bit per machine, which names the machine that paused).
struct WatchFrame {
  uint8_t pads[NetSlots];
  uint8_t keys;
};
static_assert(sizeof(WatchFrame) == 5, "frames are squeezed as they lie in the pool");

// Every frame of one match, as far as it is known. The slots the computer
// took over change at most once a machine: each change is kept with the
// frame it holds from.
struct WatchPool {
  int frames = 0;
  int changes = 0;
  int changeFrame[NetSlots + 1] = {};
  uint8_t changeMask[NetSlots + 1] = {};
  // The match's longest: a frame for every frame number. Never cleared: only
  // the frames written are read, so only their pages are ever touched.
  WatchFrame frame[MaxSessionFrame + 1];
};

// Made with its frames untouched (about 80 MB reserved, a few kB a minute used).
WatchPool* newWatchPool();
void clearWatchPool(WatchPool& pool);
// Frame f of the pool as the rules read it, and the slots the computer plays there.
InputFrame watchedInput(const WatchPool& pool, int f);
uint8_t watchedComputer(const WatchPool& pool, int f);
// Appends frame `frames` with `computer` slots taken over.
void addWatchedFrame(WatchPool& pool, const WatchFrame& frame, uint8_t computer);

// ---- the wire -------------------------------------------------------------------------

enum class WatchKind : uint8_t { Inputs = 0x41, Ack, End };
enum class WatchEndWhy : uint8_t { Ended = 1, HostLeft, Stopped };

// One packet between the host and a spectator; `data` (Inputs: the squeezed
// frames) points into the buffer it was read from.
struct WatchPacket {
  WatchKind kind = WatchKind::Ack;
  uint32_t session = 0;
  int32_t first = 0;    // Inputs: its first frame
  int32_t frames = 0;   // Inputs: how many; Ack: frames the spectator has; End: the match's
  uint8_t computer = 0; // Inputs: the slots the computer plays in all of them
  WatchEndWhy why = WatchEndWhy::Ended;
  const uint8_t* data = nullptr;
  int dataSize = 0;
};
constexpr int WatchHeadBytes = 15;

// The packet's size, or 0 when it does not fit in `capacity`.
int encodeWatchPacket(const WatchPacket& p, uint8_t* out, int capacity);
// False when the bytes are not a whole watch packet with every field in range.
bool decodeWatchPacket(const uint8_t* bytes, int size, WatchPacket& out);
// Whether a packet's kind byte is one of these.
bool isWatchPacket(const uint8_t* bytes, int size);

// ---- the host -------------------------------------------------------------------------

struct WatchPlace {
  // Connected: no Hello yet; Waiting: for a match; Watching: sent the start;
  // Closing: let go, its disconnect not seen yet.
  enum State : uint8_t { Free, Connected, Waiting, Watching, Closing } state = Free;
  int peer = -1;
  int64_t since = 0, heardMs = 0, sentMs = 0;
  uint32_t session = 0;  // the match it watches
  int sentUpTo = 0;      // frames sent
  int acked = 0;         // frames it says it has
  bool endSent = false;
  int64_t bytesSent = 0;
  int packetsSent = 0;
};

struct WatchHost {
  Transport inner;  // the host's own transport, which this one wraps
  LobbyIdentity me;
  int64_t nowMs = 0;
  WatchPlace places[MaxWatchers];
  // Peers refused (a ninth spectator, another version): disconnected a
  // moment later if they have not gone by themselves.
  int turnedAway[4] = {-1, -1, -1, -1};
  int64_t turnedAwayAt[4] = {};
  bool running = false;  // a match's start is known
  bool over = false;     // and its every frame is in the pool
  WatchEndWhy why = WatchEndWhy::Ended;
  MatchStartPacket start;
  WatchPool* pool = nullptr;
  int refused = 0, dropped = 0;
  int64_t bytesSent = 0;  // to every spectator, game bytes only
  int packetsSent = 0;
};

// Around `net` (bound already): the host's spectators. `pool` is the caller's.
void openWatchHost(WatchHost& host, const Transport& net, const LobbyIdentity& me, WatchPool* pool);
// The transport the lobby and the session use: the host's, with every
// spectator's event taken aside (its Disconnected passed on too, harmless).
Transport watchingTransport(WatchHost& host);
// Each frame of the host, lobby or match: sends what each spectator lacks,
// keeps the quiet ones company, lets the silent ones go.
void serveWatchers(WatchHost& host, int64_t nowMs);
// A match begins: its start goes to every spectator waiting, and to each
// that comes later.
void beginWatchedMatch(WatchHost& host, const MatchStartPacket& start);
// The frames the session has confirmed since, into the pool.
struct NetSession;
void takeConfirmedFrames(WatchHost& host, const NetSession& s);
// Every frame is in the pool: each spectator hears why once it has them all.
void endWatchedMatch(WatchHost& host, WatchEndWhy why);
// Whether a spectator of the match that is over still lacks some of it.
bool watchersShortOfTheEnd(const WatchHost& host);
// The host goes: every spectator not told of the end yet is told so at once.
void leaveWatchers(WatchHost& host);
int watchersIn(const WatchHost& host);

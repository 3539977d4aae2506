// A networked match, frame by frame: rollback over a star of machines, with
// the clients' input also sent straight from client to client.
//
// Every machine plays at once with its own input, which it sends for the
// frame `delay` frames ahead (its own delay, which may change in the match:
// see net_session_delay.cpp), and guesses the others' input by repeating
// the last it knows. When their real input comes and differs from the guess, the
// frame it belonged to is restored from the ring and the frames since are
// played again, unseen, before the next frame is played. No machine plays
// more than `window` frames past the input it knows from everyone (0 is
// lockstep).
//
// The host (machine 0) hears every client and passes each client's input on
// to the others as it arrives, repairing what a client lacks; clients hear
// the host, and each other client only for that client's own input, over
// the direct links of net_session_mesh.h. Each Inputs packet carries every frame its receiver may
// lack, so a lost packet is repaired by the next one. A machine's input is
// taken only as far ahead as its ring can hold without writing over a frame
// still read (see InputsAhead).
//
// Every DigestEvery confirmed frames each machine folds the match into its
// digest and sends it to its peers. The host is the authority, and nobody
// passes a digest on:
// - A client compares only the host's digest with its own. When they
//   differ it holds its frame and waits for the host's word (a Stop packet):
//   it alone leaves (NetTick::Differs), or everybody stops
//   (NetTick::Desync). Without a word for VerdictWaitMs it leaves of itself.
// - The host compares each client's digest with its own, once every client
//   still in the match has sent its digest of that frame or VerdictWaitMs
//   have passed since the host's own. A client that differs alone is told
//   so and let go: the computer plays its fighters from the frame after its
//   last input. Two clients that differ from the host with one and the same
//   digest stop the match for everyone at that frame.
// - A digest of a frame no honest machine can have confirmed yet (past the
//   receiver's frame and the delay), of a frame not a multiple of
//   DigestEvery, or already judged, is dropped; each client's digests are
//   kept apart, so a false one can only get its sender let go.
//
// A client is also let go when it holds the match up: while its input is
// more than the window behind the host's frame (and no other machine's is
// further behind), the time counts against it; while it keeps up the time
// is paid back. Five seconds of it, or five seconds of silence, let it go.
#pragma once

#include <cstdint>

#include "net/net_packets.h"
#include "net/net_session_mesh.h"
#include "net/rollback.h"
#include "platform/net.h"

constexpr int NetMachines = 4;
// Frames of input kept per machine: well past the window and the delay.
constexpr int NetInputRing = 64;
constexpr int MaxPredictionWindow = 8;
// How often the machines compare the digests of their confirmed frames.
constexpr int DigestEvery = 30;
constexpr int SilentWarnMs = 500, SilentDropMs = 5000;
// How long a digest waits for its judgement (host: for the clients' digests;
// client: for the host's word on a difference).
constexpr int VerdictWaitMs = 1000;
// How far past this machine's confirmed frame a machine's input is taken.
// Its ring must still hold every frame read: from the confirmed frame on for
// going back and for the recording, and on the host, from each client's
// acknowledged frame on to send again, which is at most the window and the
// delay behind the confirmed frame (a client plays no further than the
// window past what it acknowledges, and its input runs the delay ahead).
// An honest machine's input is never more than twice the window and the
// delay, and a frame or two, ahead.
constexpr int InputsAhead = NetInputRing - MaxPredictionWindow - MaxInputDelay;
// The match at each of the latest digest frames, for the dump of a frame
// judged after the rollback ring has moved on.
constexpr int DigestSaves = 4;
// A leaver's input ends here when it never sent any.
constexpr int NoFrame = -1;

// One frame of one machine's input: a word per slot (0 for a slot it does
// not own) and its shared byte (pause, menu keys, fast-forward).
struct MachineFrame {
  uint8_t pads[NetSlots];
  uint8_t shared;
};

// The shared byte's bits and the keys they stand for in the frame's input.
constexpr uint8_t SharedPause = 0x01, SharedUp = 0x02, SharedDown = 0x04, SharedConfirm = 0x08,
                  SharedSpace = 0x10;

struct MachineState {
  bool present = false;    // plays in this match
  uint8_t slots = 0;       // the slots it owns
  int peer = -1;           // its transport peer (host: clients; client: the host only)
  int known = NoFrame;     // its input is known up to this frame
  int lastFrame = MaxSessionFrame;  // after it left: its last frame of input
  int backAt = MaxSessionFrame;     // back after leaving: its input counts again from here
  bool left = false;       // its leaving is announced
  // Joined the running match into slots the computer played: those of
  // `slots` it took so, and the frame from which its input plays them.
  uint8_t lateSlots = 0;
  int joinedAt = MaxSessionFrame;
  int ack = NoFrame;       // (host, clients) it has every input up to here
  int64_t heardMs = 0;     // when a packet of it last came
  int64_t heldUpMs = 0;    // (host) how long it has held the match up, less what it paid back
  int advantage = 0;       // frames it says it runs ahead of the others
  // (host) Per other machine: the last frame of its input passed on to this
  // one, and when: passed again only when new, or to repair after a while.
  int sentUpTo[4] = {NoFrame, NoFrame, NoFrame, NoFrame};
  int64_t sentAtMs[4] = {};
  MachineFrame inputs[NetInputRing];
};

// What went on, for the figures line and the tests.
struct NetCounters {
  int framesPlayed = 0;
  int framesReplayed = 0;
  int rollbacks = 0;
  int deepestRollback = 0;
  int stalls = 0;          // ticks that waited for input
  int dropped = 0;         // packets refused: undecodable, foreign, not allowed
  uint8_t droppedKinds = 0;  // a bit for each kind of drop already told on stderr
  int bytesSent = 0;
  int packetsSent = 0;
};

enum class NetTick : uint8_t {
  Played,    // a frame was played (and shown)
  Waiting,   // input from another machine is too late: nothing played
  Ended,     // the match left the battle on every machine (confirmed)
  HostLost,  // a client lost the host
  HostLeft,  // a client heard the host say it leaves
  Desync,    // the digests of a confirmed frame differ between machines
  Differs,   // (client) this machine's match differs from the host's: it leaves
};

struct NetReturn;  // net_return.h

struct NetSession {
  Transport* net = nullptr;
  // The machines' coming back (none: a drop is for good), set by
  // net_return.h: its events, and its step once a tick after the digests.
  NetReturn* back = nullptr;
  bool (*backEvent)(NetSession& s, const NetEvent& e, int64_t nowMs) = nullptr;
  void (*backTick)(NetSession& s, int64_t nowMs) = nullptr;
  uint32_t session = 0;
  int machine = 0;  // this machine
  int delay = 2;           // this machine's input delay now
  bool delayByHand = true;  // else it follows the round trips, never below baseDelay
  int baseDelay = 2;        // the delay every machine began with
  int delays[NetMachines] = {2, 2, 2, 2};  // each machine's, as it last said
  int window = 8;
  uint8_t owners[NetSlots] = {NoOwner, NoOwner, NoOwner, NoOwner};
  MachineState machines[NetMachines];
  int frame = 0;           // the next frame to play
  int rollbackFrom = -1;   // the earliest frame played with a wrong guess, -1 none
  // What each played frame was played with: a guess that turns out
  // otherwise sends the match back to that frame.
  InputFrame usedKeys[NetInputRing];
  uint8_t usedTakeOver[NetInputRing];
  // The machine that opened the pause menu the match stands in (-1: none),
  // as it was after each played frame, for going back.
  int pausedBy = -1;
  int8_t pausedAfter[NetInputRing] = {};
  int confirmed = NoFrame;  // every machine's input is known and played to here
  uint64_t digest = 0;      // folded over the confirmed frames
  uint64_t digests[8] = {}; // the fold at frames DigestEvery * k, by k % 8
  int digestFrames[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // What each peer said of its digests (a client: the host's, in line 0).
  uint64_t theirDigests[NetMachines][8] = {};
  int theirFrames[NetMachines][8] = {};
  int judged = 0;               // the last digest frame compared
  int judgingFrame = NoFrame;   // the one waiting to be, and since when
  int64_t judgingSinceMs = 0;
  int heldAt = NoFrame;         // (client) differs from the host here: waits for its word
  int64_t heldSinceMs = 0;
  MatchSave digestSaves[DigestSaves];
  int digestSaveFrames[DigestSaves] = {NoFrame, NoFrame, NoFrame, NoFrame};
  int desyncFrame = NoFrame;
  int differsFrame = NoFrame;   // (client) the host found this machine's match differs here
  int differedMachine = -1;     // (host) the last client let go for a differing match,
  int differedFrame = NoFrame;  // where, and how many so far
  int differedCount = 0;
  int64_t heldUpCheckMs = 0;
  bool ended = false;
  bool hostLost = false;
  bool hostLeft = false;    // the host said it leaves
  float ahead = 0.0f;       // smoothed: how many frames this machine runs ahead
  NetCounters counters;
  RollbackRing* ring = nullptr;  // the caller's: about a megabyte
  // Peers that connected during the match, told so and disconnected a
  // moment later if they have not gone (at once, the disconnect could
  // overtake the refusal): their ids and when they were told, -1 for none.
  int lateComers[4] = {-1, -1, -1, -1};
  int64_t lateComersAt[4] = {};
  NetMesh mesh;  // (clients) the direct links to the other clients
};

// After the match start is agreed: `start` holds the session, the owners and
// the delay; `peerOf[m]` is machine m's transport peer (-1 for this machine
// and, on a client, for every machine but the host).
void startNetSession(NetSession& s, Transport* net, RollbackRing* ring, const MatchStartPacket& start,
                     int machine, const int peerOf[NetMachines], int window, int64_t nowMs);
// One tick of the display: hears the network, takes this machine's input for
// the frame `delay` ahead, plays frames again if a guess was wrong, then
// plays the next frame or waits. `local` holds this machine's words for its
// own slots and its shared byte.
NetTick tickNetSession(NetSession& s, const MachineFrame& local, int64_t nowMs);
// The input of `frame` as the rules read it: each slot's word in its joypad
// and the shared bytes of all machines as keys.
InputFrame mergedInput(const NetSession& s, int frame);
// The same from each slot's word and the machines' shared bytes together.
InputFrame inputOfWords(const uint8_t pads[NetSlots], uint8_t shared);
// The slots whose hands changed by `frame` from those they began with: the
// computer's where their machine left, a joypad's where a machine joined
// late into a slot the computer began with (the recording's run lines keep
// this mask, see handOverSlots).
uint8_t computerSlots(const NetSession& s, int frame);
// The slot the match is waiting for (its machine is silent or too far
// behind), or -1.
int waitingForSlot(const NetSession& s, int64_t nowMs);
// After the match's end: hears and sends for the machines still short of
// input to get there; false once they have it all.
bool lingerNetSession(NetSession& s, int64_t nowMs);
// The match as it began `frame` (a digest frame, or one still in the ring),
// or nullptr.
const MatchSave* digestSave(const NetSession& s, int frame);
// The machines whose leaving was announced, a bit each.
uint8_t machinesLeft(const NetSession& s);
// This machine leaves: a Leave goes to each of its peers on the reliable
// channel. The transport must then be served until they have it (see
// closeTransportGently in net_play.cpp): a client that hears the host's
// leaves the match at once, and the host lets a client go at once.
void leaveNetSession(NetSession& s);
// The length of the next frame in milliseconds: a little longer while this
// machine runs ahead of the others, so that they meet without a skipped frame.
double netFrameMs(const NetSession& s);

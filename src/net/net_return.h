// Coming back into a running match after a drop. At the match's start the
// host gives each client a token (net_token.h) on the reliable channel. A
// client whose link failed, or whose program was killed and started again,
// connects anew and asks to come back with its machine and token:
//
//   returner                       host
//   connect (data NetProtocol) ->
//   Return{session, machine, token} ->
//                                  <- Refuse{why}, or
//                                  <- Piece{i of n} ... (the transfer, squeezed)
//                                  -> the others: Back{machine, last frame, back frame}
//
// The host names a frame a little ahead (BackMarginFrames past its own and
// the delay): until then the computer plays the machine's slots, from then
// on every machine plays them from its input again. The transfer holds the
// host's last confirmed frame and every machine's input since
// (net_transfer.h); the returner plays on from there unseen to the present,
// and the first digest the host compares after the back frame confirms it.
// Only the token's holder comes back: a wrong one is refused with a reason.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/net_lobby.h"
#include "net/net_session.h"
#include "net/net_token.h"
#include "net/net_transfer.h"

// (Its input then lies well within the frames the host takes ahead of its
// confirmed one: see InputsAhead.)
constexpr int BackMarginFrames = 30;
// A peer that connects during the match has this long to ask to come back
// before it is told that the match is running.
constexpr int ComerQuietMs = 500;
constexpr int ResumePieceBytes = 448;
constexpr int MaxResumePieces = 4096;
// Frames a returner plays unseen in one tick, catching up.
constexpr int CatchUpPerTick = 1200;

// (host) A machine that asked to join the running match, waiting for the
// next round's start: the slot it is promised and the machine it becomes.
struct LateJoiner {
  int peer = -1;
  int slot = -1, machine = -1;
  int64_t invitedAt = 0;  // the last Invite sent
};
// A waiting joiner hears the host this often, so that it does not give up.
constexpr int InviteEveryMs = 1000;

struct NetReturn {
  MatchStartPacket start;  // as the match began: a returner's recording and names
  MatchHistory history;
  // The host: each client's token; a client: its own, in its line.
  ReturnToken tokens[NetMachines];
  bool tokenHeard = false;  // (client) the host's token for this machine came
  // (host) Peers that connected during the match and said nothing yet.
  int comers[4] = {-1, -1, -1, -1};
  int64_t comersAt[4] = {};
  // (host) The digest frame that confirmed each machine's return, or NoFrame.
  int backConfirmed[NetMachines] = {NoFrame, NoFrame, NoFrame, NoFrame};
  int returns = 0;  // (host) let back in
  int refused = 0;  // (host) asked with a token that was not theirs
  int transferBytes = 0;  // (host) the last transfer's squeezed size
  int tokensSentAt = 0;   // (host) the frame the tokens last went at
  // (host) Joining the running match: this program and its rules (a joiner
  // must have the same), the joiners waiting, the round last confirmed.
  LobbyIdentity me;
  LateJoiner joiners[3];
  int roundSeen = -1;
  int joins = 0;        // let in so
  int refusedJoins = 0;
};
// The host sends the tokens again every DigestEvery frames up to here.
constexpr int TokensAgainUntil = 300;

// After startNetSession: the session comes to know returns (it calls the
// two below through its hooks). The host makes a token for each client and
// sends it; a client waits for its own.
void startReturns(NetSession& s, NetReturn& r, const MatchStartPacket& start);
// An event of coming back (a connection during the match, a Return, a
// token, a Back); false for any other, which the session takes itself.
bool takeReturnEvent(NetSession& s, const NetEvent& e, int64_t nowMs);
// Once a tick, after the digests: the history of confirmed frames, a
// returner's catching up, the host's quiet comers and confirmed returns.
void followReturns(NetSession& s, int64_t nowMs);
// (host) Machine `m` is back on `peer` (or joins there): its old link, if
// the host still thought it there, is given up, its input counts from
// `backFrame`, and it gets the match as confirmed with the input since.
bool letBack(NetSession& s, NetReturn& r, int m, int peer, int64_t nowMs, int backFrame);

// ---- joining the running match (net_late_join.cpp) -------------------------------------
//
//   joiner (a lobby client)          host
//   connect, Hello ->
//                                    <- Refuse{why}, or
//                                    <- Invite{slot} (every second while it waits)
//                                    ... the next round starts on a confirmed frame ...
//                                    <- Piece{i of n} ..., Token
//                                    -> the others: Back{machine, slots}
//
// A joiner takes a slot the computer plays: one nobody owned at the start
// (it becomes a machine new to the match) or one whose machine left (it
// becomes that machine, with a token of its own). The host names the frame
// as a returner's, as soon after the round's first frame as it can.

// (host) A Hello from a peer that connected during the match: it is invited
// or refused with the reason; false when `e` is no Hello.
bool askedToJoin(NetSession& s, NetReturn& r, const NetEvent& e, int64_t nowMs);
// (host) An event from a waiting joiner, taken; false when `peer` is none.
bool takeJoinerEvent(NetReturn& r, const NetEvent& e);
// (host) Once a tick: the waiting joiners invited again, and let in when a
// new round has begun.
void followJoins(NetSession& s, NetReturn& r, int64_t nowMs);

// The returner's session from the host's transfer: the match as it stood,
// `window` as chosen here, the host on `hostPeer`.
void startReturnedSession(NetSession& s, NetReturn& r, Transport* net, RollbackRing* ring, const ResumeState& resume,
                          const ReturnToken& token, int hostPeer, int window, int64_t nowMs);

// ---- the returner's side, before its session -------------------------------------------

struct ReturnClient {
  enum class State : uint8_t { Connecting, Asking, Resumed, Refused, Failed } state = State::Failed;
  int hostPeer = -1;
  ReturnTicket ticket;
  int64_t progressAt = 0;  // the start, the connection or the last piece
  int pieces = 0, got = 0;
  std::vector<uint8_t> bytes;  // the pieces, in order
  std::vector<uint8_t> have;   // one flag a piece
  std::unique_ptr<ResumeState> resume;  // once Resumed
  RefusePacket refusal;                 // once Refused
};
// How long the returner, once connected, waits for the host's next piece
// before it gives up, Failed.
constexpr int ReturnTimeoutMs = 10000;
void startReturnClient(ReturnClient& c, Transport& net, const char* address, int port, const ReturnTicket& ticket,
                       int64_t nowMs);
// A lobby client invited into the running match on `hostPeer`: waits there
// for the host's transfer (Asking) as a returner does, for whichever machine
// the host makes it.
void joinReturnClient(ReturnClient& c, int hostPeer, uint32_t session, int64_t nowMs);
void pollReturnClient(ReturnClient& c, Transport& net, int64_t nowMs);

// The host's side of joining the running match (net_return.h): a Hello
// during the match is invited into a slot the computer plays, or refused
// with the reason, and let in as the next round begins.
#include <bit>
#include <cstdio>
#include <cstring>

#include "net/net_return.h"
#include "net/net_return_wire.h"
#include "net/net_session_parts.h"

namespace {

// Whether `slot` or `machine` is promised to a waiting joiner.
bool promised(const NetReturn& r, int slot, int machine) {
  for (const LateJoiner& j : r.joiners) {
    if (j.peer >= 0 && (j.slot == slot || j.machine == machine)) return true;
  }
  return false;
}

// A machine index no machine of the match has had.
int newMachine(const NetSession& s, const NetReturn& r) {
  for (int m = 1; m < NetMachines; ++m) {
    if (!s.machines[m].present && !promised(r, -1, m)) return m;
  }
  return -1;
}

// A place for a joiner of `players`: a slot nobody owns (a new machine), else
// the slots of a machine that left (that machine). False for none.
bool freePlace(const NetSession& s, const NetReturn& r, int players, int& slot, int& machine) {
  for (int at = 0; at < NetSlots && players == 1; ++at) {
    machine = newMachine(s, r);
    slot = at;
    if (s.owners[at] == NoOwner && machine >= 0 && !promised(r, at, -1)) return true;
  }
  for (int at = 0; at < NetSlots; ++at) {
    machine = s.owners[at];
    slot = at;
    if (machine == NoOwner || machine == 0 || promised(r, -1, machine)) continue;
    const MachineState& c = s.machines[machine];
    if (c.left && std::popcount(c.slots) >= players) return true;
  }
  return false;
}

bool refuseJoin(NetSession& s, NetReturn& r, int peer, int64_t nowMs, RefuseReason reason, const char* why) {
  r.refusedJoins += 1;
  refuseLateComer(s, peer, nowMs, reason, why);
  return true;
}

// Why `hello` may not join, or nullptr.
const char* refusal(const NetReturn& r, const HelloPacket& hello, RefuseReason& reason, char* text, int size) {
  reason = RefuseReason::Version;
  if (std::strcmp(hello.gameVersion, r.me.gameVersion) != 0) {
    std::snprintf(text, (size_t)size, "version differs: host %s, this machine %s", r.me.gameVersion,
                  hello.gameVersion);
  } else if (hello.replayVersion != r.me.replayVersion) {
    std::snprintf(text, (size_t)size, "replay version differs: host %d, this machine %d", r.me.replayVersion,
                  hello.replayVersion);
  } else if (hello.rulesCheck != r.me.rulesCheck) {
    reason = RefuseReason::RulesDiffer;
    std::snprintf(text, (size_t)size, "the rules differ from the host's");
  } else {
    return nullptr;
  }
  return text;
}

void invite(NetSession& s, LateJoiner& j, int64_t nowMs) {
  ReturnWriter w = returnPacket(KindInvite, s.session);
  w.put((uint64_t)j.slot, 1);
  sendReturnPacket(*s.net, j.peer, w);
  j.invitedAt = nowMs;
}

// The joiner's machine is made one of the match that left before its first
// frame (a machine new to the match) and is let back in from `backFrame`,
// with a token of its own for coming back after a drop.
void letIn(NetSession& s, NetReturn& r, LateJoiner& j, int64_t nowMs, int backFrame) {
  MachineState& c = s.machines[j.machine];
  if (c.present && !c.left) {
    refuseJoin(s, r, j.peer, nowMs, RefuseReason::Full, "its slot's machine came back to it");
    return;
  }
  if (!c.present) {
    c = MachineState{};
    c.present = true;
    c.left = true;
    c.lastFrame = NoFrame;
    c.slots = c.lateSlots = (uint8_t)(1 << j.slot);
    c.joinedAt = backFrame;
    s.owners[j.slot] = (uint8_t)j.machine;
  }
  if (!letBack(s, r, j.machine, j.peer, nowMs, backFrame)) {
    refuseJoin(s, r, j.peer, nowMs, RefuseReason::Other, "try again");
    return;
  }
  r.joins += 1;
  makeToken(r.tokens[j.machine]);
  ReturnWriter w = returnPacket(KindToken, s.session);
  w.put(r.tokens[j.machine].bytes, TokenBytes);
  sendReturnPacket(*s.net, j.peer, w);
}

LateJoiner* waitingRoom(NetReturn& r) {
  for (LateJoiner& j : r.joiners) {
    if (j.peer < 0) return &j;
  }
  return nullptr;
}

// The round of the last confirmed frame, or -1 when its save is gone.
int confirmedRound(const NetSession& s) {
  const FrameSave* save = frameSave(*s.ring, s.confirmed + 1);
  return save == nullptr ? -1 : save->match.match.round.roundNumber;
}

}  // namespace

bool askedToJoin(NetSession& s, NetReturn& r, const NetEvent& e, int64_t nowMs) {
  Packet p;
  if (s.ended) return false;  // no next round: the match is only being finished
  if (decodePacket(e.bytes, e.size, PacketExpect{}, p) != PacketResult::Ok || p.kind != PacketKind::Hello) {
    return false;
  }
  RefuseReason reason;
  char text[96];  // cut to the refusal's length when sent
  if (const char* why = refusal(r, p.hello, reason, text, sizeof text)) {
    return refuseJoin(s, r, e.peer, nowMs, reason, why);
  }
  if (r.start.lobby.lateJoin == 0) {
    return refuseJoin(s, r, e.peer, nowMs, RefuseReason::InMatch, "a match is running: the host lets nobody join");
  }
  int slot = -1, machine = -1;
  LateJoiner* place = waitingRoom(r);
  if (place == nullptr || !freePlace(s, r, p.hello.localPlayers, slot, machine)) {
    return refuseJoin(s, r, e.peer, nowMs, RefuseReason::Full, "no slot the computer plays is free to join");
  }
  *place = LateJoiner{e.peer, slot, machine, 0};
  invite(s, *place, nowMs);
  return true;
}

bool takeJoinerEvent(NetReturn& r, const NetEvent& e) {
  for (LateJoiner& j : r.joiners) {
    if (j.peer != e.peer) continue;
    if (e.kind == NetEventKind::Disconnected) j = LateJoiner{};
    return true;  // its Hellos again, its pongs: nothing the match needs
  }
  return false;
}

void followJoins(NetSession& s, NetReturn& r, int64_t nowMs) {
  const int round = confirmedRound(s);
  const bool newRound = round > 0 && r.roundSeen >= 0 && round != r.roundSeen;
  if (round >= 0) r.roundSeen = round;
  for (LateJoiner& j : r.joiners) {
    if (j.peer < 0) continue;
    if (newRound) {
      letIn(s, r, j, nowMs, s.frame + s.delay + BackMarginFrames);
      j = LateJoiner{};
    } else if (nowMs - j.invitedAt >= InviteEveryMs) {
      invite(s, j, nowMs);
    }
  }
}

#include "net/net_return.h"

#include <algorithm>
#include <cstring>

#include "net/net_return_wire.h"
#include "net/net_session_parts.h"

namespace {

bool isHost(const NetSession& s) { return s.machine == 0; }

int machineOn(const NetSession& s, int peer) {
  for (int m = 1; m < NetMachines; ++m) {
    if (s.machines[m].present && !s.machines[m].left && s.machines[m].peer == peer) return m;
  }
  return -1;
}

int comerIndex(const NetReturn& r, int peer) {
  for (int i = 0; i < 4; ++i) {
    if (r.comers[i] == peer) return i;
  }
  return -1;
}

// A new connection waits a moment for its Return; with no room for it the
// longest waiting one is told the match is running.
void noteComer(NetSession& s, NetReturn& r, int peer, int64_t nowMs) {
  int place = 0;
  for (int i = 1; i < 4 && r.comers[place] >= 0; ++i) {
    if (r.comers[i] < 0 || r.comersAt[i] < r.comersAt[place]) place = i;
  }
  if (r.comers[place] >= 0) refuseLateComer(s, r.comers[place], nowMs);
  r.comers[place] = peer;
  r.comersAt[place] = nowMs;
}

// (host) A Return from a comer: let back in, or told why not.
void askedBack(NetSession& s, NetReturn& r, const NetEvent& e, int64_t nowMs) {
  ReturnReader in{e.bytes, e.size};
  const uint32_t session = (uint32_t)in.get(4);
  const int m = (int)in.get(1);
  ReturnToken token;
  in.get(token.bytes, TokenBytes);
  const char* why = nullptr;
  if (!in.whole() || session != s.session) {
    why = "this machine's ticket is for another match";
  } else if (m < 1 || m >= NetMachines || !s.machines[m].present || !hasToken(r.tokens[m]) ||
             !sameToken(token, r.tokens[m])) {
    why = "this machine has no place to come back to";
  }
  if (why != nullptr) {
    r.refused += 1;
    refuseLateComer(s, e.peer, nowMs, RefuseReason::Other, why);
    return;
  }
  if (!letBack(s, r, m, e.peer, nowMs, s.frame + s.delay + BackMarginFrames)) {
    refuseLateComer(s, e.peer, nowMs, RefuseReason::Other, "try again");
  }
}

bool takeAtHost(NetSession& s, NetReturn& r, const NetEvent& e, int64_t nowMs) {
  if (machineOn(s, e.peer) >= 0) return false;
  const int comer = comerIndex(r, e.peer);
  if (e.kind == NetEventKind::Connected) {
    noteComer(s, r, e.peer, nowMs);
    return true;
  }
  if (takeJoinerEvent(r, e)) return true;
  if (comer < 0) return false;
  r.comers[comer] = -1;
  if (e.kind == NetEventKind::Disconnected) return true;
  if (returnKindOf(e) == KindReturn) {
    askedBack(s, r, e, nowMs);
  } else if (!askedToJoin(s, r, e, nowMs)) {
    refuseLateComer(s, e.peer, nowMs);  // anything else: the match runs
  }
  return true;
}

void heardToken(NetSession& s, NetReturn& r, const NetEvent& e) {
  ReturnReader in{e.bytes, e.size};
  const uint32_t session = (uint32_t)in.get(4);
  ReturnToken token;
  in.get(token.bytes, TokenBytes);
  if (!in.whole() || session != s.session || !hasToken(token)) return;
  r.tokens[s.machine] = token;
  r.tokenHeard = true;
}

// (client) A machine new to the match takes the slots the computer played.
bool joinedLate(NetSession& s, int m, uint8_t slots, uint8_t late, int back) {
  if (slots == 0 || slots > 0xF || late != slots) return false;
  for (int slot = 0; slot < NetSlots; ++slot) {
    if ((slots & (1 << slot)) && s.owners[slot] != NoOwner) return false;
  }
  MachineState& c = s.machines[m];
  c.present = true;
  c.slots = slots;
  c.lateSlots = late;
  c.joinedAt = back;
  c.known = NoFrame;
  for (int slot = 0; slot < NetSlots; ++slot) {
    if (slots & (1 << slot)) s.owners[slot] = (uint8_t)m;
  }
  return true;
}

// (client) Another machine is back: the computer plays its slots up to
// `backFrame`, its input from there on.
void heardBack(NetSession& s, const NetEvent& e, int64_t nowMs) {
  ReturnReader in{e.bytes, e.size};
  const uint32_t session = (uint32_t)in.get(4);
  const int m = (int)in.get(1);
  const int last = (int)(int32_t)in.get(4), back = (int)(int32_t)in.get(4);
  const uint8_t slots = (uint8_t)in.get(1), late = (uint8_t)in.get(1);
  if (!in.whole() || session != s.session || m < 1 || m >= NetMachines || m == s.machine) return;
  MachineState& c = s.machines[m];
  if (back <= last || back <= s.confirmed || back > MaxSessionFrame || last < NoFrame) return;
  if (!c.present && !joinedLate(s, m, slots, late, back)) return;
  c.left = false;
  c.lastFrame = last;
  c.backAt = back;
  // Its input up to its last frame may still be on its way through the
  // host: once that has come, the frames between are nobody's.
  if (c.known >= last) c.known = back - 1;
  c.heardMs = nowMs;
  if (back < s.frame) s.rollbackFrom = s.rollbackFrom < 0 ? back : std::min(s.rollbackFrom, back);
}

// The returner plays on unseen while its own input is not needed yet and
// everyone else's is known, confirming as it goes (the ring holds only the
// last few frames).
void catchUp(NetSession& s, NetReturn& r) {
  const int backAt = s.machines[s.machine].backAt;
  if (backAt == MaxSessionFrame) return;  // never gone
  for (int n = 0; n < CatchUpPerTick && !s.ended && s.frame + s.delay < backAt && s.frame <= knownByAll(s); ++n) {
    playAndSave(s, s.frame, true);
    s.frame += 1;
    s.counters.framesReplayed += 1;
    confirmFrames(s);
    noteHistory(r.history, s);
  }
}

// (host) The first digest compared after a machine's back frame that it
// sent and that agrees confirms its return.
void confirmBacks(const NetSession& s, NetReturn& r) {
  for (int m = 1; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (c.backAt == MaxSessionFrame || r.backConfirmed[m] != NoFrame || c.left) continue;
    for (int k = 0; k < 8; ++k) {
      const int frame = s.digestFrames[k];
      const bool compared = frame > c.backAt && frame <= s.judged && s.theirFrames[m][k] == frame;
      if (compared && s.theirDigests[m][k] == s.digests[k]) {
        r.backConfirmed[m] = r.backConfirmed[m] == NoFrame ? frame : std::min(r.backConfirmed[m], frame);
      }
    }
  }
}

// (host) The tokens again now and then at the start: a client still in the
// lobby's last poll as the first one came would not have taken it.
void sendTokens(NetSession& s, const NetReturn& r) {
  for (int m = 1; m < NetMachines; ++m) {
    if (!linkedInMatch(s, m) || !hasToken(r.tokens[m])) continue;
    ReturnWriter w = returnPacket(KindToken, s.session);
    w.put(r.tokens[m].bytes, TokenBytes);
    sendReturnPacket(*s.net, s.machines[m].peer, w);
  }
}

}  // namespace

void startReturns(NetSession& s, NetReturn& r, const MatchStartPacket& start) {
  s.back = &r;
  s.backEvent = takeReturnEvent;
  s.backTick = followReturns;
  r.start = start;
  if (!isHost(s)) return;
  for (int m = 1; m < NetMachines; ++m) {
    if (linkedInMatch(s, m)) makeToken(r.tokens[m]);
  }
  sendTokens(s, r);
}

bool takeReturnEvent(NetSession& s, const NetEvent& e, int64_t nowMs) {
  NetReturn& r = *s.back;
  if (isHost(s)) return takeAtHost(s, r, e, nowMs);
  if (e.peer != s.machines[0].peer) return false;
  const int kind = returnKindOf(e);
  if (kind == KindToken) heardToken(s, r, e);
  else if (kind == KindBack) heardBack(s, e, nowMs);
  return kind >= 0;
}

void followReturns(NetSession& s, int64_t nowMs) {
  NetReturn& r = *s.back;
  if (!isHost(s)) catchUp(s, r);
  noteHistory(r.history, s);
  if (!isHost(s)) return;
  if (s.frame <= TokensAgainUntil && s.frame % DigestEvery == 0 && s.frame != r.tokensSentAt) {
    r.tokensSentAt = s.frame;
    sendTokens(s, r);
  }
  for (int i = 0; i < 4; ++i) {
    if (r.comers[i] < 0 || nowMs - r.comersAt[i] < ComerQuietMs) continue;
    refuseLateComer(s, r.comers[i], nowMs);
    r.comers[i] = -1;
  }
  confirmBacks(s, r);
  followJoins(s, r, nowMs);
}

void startReturnedSession(NetSession& s, NetReturn& r, Transport* net, RollbackRing* ring, const ResumeState& resume,
                          const ReturnToken& token, int hostPeer, int window, int64_t nowMs) {
  const ResumeFixed& f = resume.fixed;
  restoreMatch(f.save.match);
  restoreShow(f.save.show);
  s = NetSession{};
  s.net = net;
  s.ring = ring;
  s.session = f.start.session;
  s.machine = f.machine;
  s.delay = f.delay;
  s.window = std::clamp(window, 0, MaxPredictionWindow);
  s.heldUpCheckMs = nowMs;
  for (int slot = 0; slot < NetSlots; ++slot) s.owners[slot] = f.owners[slot];
  for (int m = 0; m < NetMachines; ++m) {
    const ResumeMachine& from = f.machines[m];
    MachineState& c = s.machines[m];
    c.present = from.present != 0 || m == 0 || m == f.machine;
    c.left = from.left != 0 && m != f.machine;
    c.slots = from.slots;
    c.known = from.known;
    c.lastFrame = from.lastFrame;
    c.backAt = from.backAt;
    c.lateSlots = from.lateSlots;
    c.joinedAt = from.joinedAt;
    c.peer = m == 0 ? hostPeer : -1;
    c.heardMs = nowMs;
    std::memcpy(c.inputs, from.inputs, sizeof c.inputs);
  }
  MachineState& me = s.machines[f.machine];
  me.known = f.backFrame - 1;
  me.backAt = f.backFrame;
  s.frame = f.frame;
  s.confirmed = f.frame - 1;
  s.digest = f.digest;
  s.judged = f.judged;
  s.pausedBy = f.pausedBy;
  for (int8_t& by : s.pausedAfter) by = -1;
  if (f.frame > 0) s.pausedAfter[(f.frame - 1) % NetInputRing] = (int8_t)f.pausedBy;
  clearRing(*ring);
  saveFrame(*ring, f.frame);
  r = NetReturn{};
  r.start = f.start;
  r.history = resume.history;
  r.tokens[f.machine] = token;
  r.tokenHeard = hasToken(token);  // a late joiner's comes after the transfer
  s.back = &r;
  s.backEvent = takeReturnEvent;
  s.backTick = followReturns;
}

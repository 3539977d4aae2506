// A networked match's packets: every one checked before use, the host
// passing each client's input on to the others.
#include <algorithm>
#include <cstdio>

#include "net/net_session_parts.h"

namespace {

// Events handled per tick; a peer's received packets beyond its share are
// dropped, so that a flood from one cannot crowd out the others.
constexpr int MaxEventsPerTick = 1024, MaxPacketsPerPeer = 48;
// Input already passed on goes again after this long without an answer
// that it came (its packet may have been lost).
constexpr int RepairAfterMs = 50;

bool isHost(const NetSession& s) { return s.machine == 0; }

// While a client holds the match up the time counts against it; while it
// keeps up the time is paid back this many times faster, so that a machine
// that crawls on by a frame now and then is let go as one that stopped.
constexpr int PayBack = 4;

enum Drop { Unreadable, NotItsSlots, OutOfPlace, Foreign, Flood, TooFarAhead, BadDigest, DropKinds };
const char* const dropWhy[DropKinds] = {
    "a packet that does not read as one of this match's",
    "input for slots it does not own",
    "a packet this match has no use for",
    "a packet from a machine not in the match",
    "more packets in one frame than a machine sends",
    "input further ahead than the match keeps",
    "a digest of a frame it cannot have reached",
};

// Counted always; told on stderr the first time each kind comes.
void drop(NetSession& s, Drop kind, int machine) {
  s.counters.dropped += 1;
  const uint8_t bit = (uint8_t)(1u << kind);
  if (s.counters.droppedKinds & bit) return;
  s.counters.droppedKinds |= bit;
  std::fprintf(stderr, "quentariso: network: dropped %s (from machine %d; more are only counted)\n",
               dropWhy[kind], machine + 1);
}

int machineOfPeer(const NetSession& s, int peer) {
  for (int m = 0; m < NetMachines; ++m) {
    if (m != s.machine && s.machines[m].present && s.machines[m].peer == peer) return m;
  }
  return -1;
}


// Machine m's input that `to` may lack, from the frame after `ack`.
void sendMachineInputs(NetSession& s, int to, int m, int ack, int64_t nowMs) {
  Packet p;
  p.kind = PacketKind::Inputs;
  const int last = fillInputs(s, m, ack, p.inputs);
  sendPacket(s, s.machines[to].peer, NetInputs, p);
  s.machines[to].sentUpTo[m] = last;
  s.machines[to].sentAtMs[m] = nowMs;
}

void takeInputs(NetSession& s, const InputsPacket& in, int fromMachine, int64_t nowMs) {
  const int sender = in.sender;
  if (sender >= NetMachines || sender == s.machine || !s.machines[sender].present ||
      !inputsAllowed(in, s.owners, isHost(s) ? fromMachine : sender) ||
      in.slots != s.machines[sender].slots) {
    drop(s, NotItsSlots, fromMachine);
    return;
  }
  MachineState& link = s.machines[fromMachine];
  link.ack = std::max(link.ack, (int)in.ackFrame);
  link.advantage = in.advantage;
  const int before = s.machines[sender].known;
  if (!storeInputs(s, in, nowMs)) drop(s, TooFarAhead, fromMachine);
  if (!isHost(s) || s.machines[sender].known == before) return;
  // Passed on as it comes, from what each client lacks.
  for (int m = 1; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m != sender && c.present && !c.left && c.peer >= 0) sendMachineInputs(s, m, sender, c.ack, nowMs);
  }
}

void takeLeave(NetSession& s, const LeavePacket& leave, int fromMachine) {
  if (isHost(s)) {
    announceLeave(s, fromMachine);  // a client quits: the host names its last frame
    return;
  }
  // The host's own leave (its slots are the host's): the match ends here,
  // and letting the host go tells it the leave came.
  if (fromMachine == 0 && leave.slots == s.machines[0].slots) {
    s.hostLeft = true;
    s.net->disconnect(s.net->self, s.machines[0].peer);
    return;
  }
  for (int m = 1; m < NetMachines; ++m) {
    MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left || c.slots != leave.slots) continue;
    c.left = true;
    c.lastFrame = leave.lastFrame;
    c.backAt = MaxSessionFrame;
    if (c.lastFrame + 1 < s.frame) {
      s.rollbackFrom = s.rollbackFrom < 0 ? c.lastFrame + 1 : std::min(s.rollbackFrom, c.lastFrame + 1);
    }
    return;
  }
}

void takePacket(NetSession& s, const NetEvent& e, int fromMachine, int64_t nowMs) {
  PacketExpect expect;
  expect.session = s.session;
  expect.frameLow = 0;
  expect.frameHigh = std::min(MaxSessionFrame, s.frame + 4 * NetInputRing);
  Packet p;
  if (decodePacket(e.bytes, e.size, expect, p) != PacketResult::Ok) {
    drop(s, Unreadable, fromMachine);
    return;
  }
  s.machines[fromMachine].heardMs = nowMs;
  if (p.kind == PacketKind::Inputs && e.channel == NetInputs) {
    takeInputs(s, p.inputs, fromMachine, nowMs);
  } else if (p.kind == PacketKind::Digest) {
    if (!takeDigest(s, fromMachine, p.digest.frame, p.digest.digest)) drop(s, BadDigest, fromMachine);
  } else if (p.kind == PacketKind::Leave) {
    takeLeave(s, p.leave, fromMachine);
  } else if (p.kind == PacketKind::Stop && !isHost(s)) {
    // The host's word on a digest that differed.
    if (p.stop.reason == StopReason::Differs) s.differsFrame = p.stop.frame;
    else s.desyncFrame = p.stop.frame;
  } else {
    drop(s, OutOfPlace, fromMachine);
  }
}

// Told that a match is running, a late comer has this long to go by itself.
constexpr int LateComerGraceMs = 1000;

}  // namespace

// Late comers still there after their grace are disconnected; with `peer`
// (>= 0), it is told and its grace begins (the longest waiting one is sent
// off at once when the list is full).
void refuseLateComer(NetSession& s, int peer, int64_t nowMs, RefuseReason reason, const char* why) {
  for (int i = 0; i < 4; ++i) {
    int& late = s.lateComers[i];
    if (late < 0) continue;
    if (late == peer) {
      late = -1;  // its id is another's now: it went by itself
    } else if (nowMs - s.lateComersAt[i] >= LateComerGraceMs) {
      s.net->disconnect(s.net->self, late);
      late = -1;
    }
  }
  if (peer < 0) return;
  int place = 0;  // a free place, else the longest waiting one's
  for (int i = 1; i < 4 && s.lateComers[place] >= 0; ++i) {
    if (s.lateComers[i] < 0 || s.lateComersAt[i] < s.lateComersAt[place]) place = i;
  }
  if (s.lateComers[place] >= 0) s.net->disconnect(s.net->self, s.lateComers[place]);
  s.lateComers[place] = peer;
  s.lateComersAt[place] = nowMs;
  Packet p;
  p.kind = PacketKind::Refuse;
  p.refuse.reason = reason;
  std::snprintf(p.refuse.why, sizeof p.refuse.why, "%s", why);
  sendPacket(s, peer, NetControl, p);
}

namespace {

void takeEvent(NetSession& s, const NetEvent& e, int heard[NetMachines], int64_t nowMs) {
  if (s.backEvent != nullptr && s.backEvent(s, e, nowMs)) return;
  const int m = machineOfPeer(s, e.peer);
  if (m < 0 && !isHost(s) && takeMeshEvent(s, e, heard, nowMs)) return;
  if (e.kind == NetEventKind::Connected) {
    if (m < 0 && isHost(s)) refuseLateComer(s, e.peer, nowMs);
    return;
  }
  if (m < 0 || (!isHost(s) && m != 0)) {
    if (e.kind == NetEventKind::Received) drop(s, Foreign, m);
    return;
  }
  if (e.kind == NetEventKind::Disconnected) {
    if (isHost(s)) announceLeave(s, m);
    else s.hostLost = true;
    return;
  }
  if (++heard[m] > MaxPacketsPerPeer) {
    drop(s, Flood, m);
    return;
  }
  takePacket(s, e, m, nowMs);
}

// The host lets go a client that holds the match up: the one (or ones)
// furthest behind, more than the window behind this frame, whose input does
// not come on. The others' input cannot run further than the delay past the
// frame the match waits at, so they are not held to it.
void countHoldingUp(NetSession& s, int64_t nowMs) {
  const int64_t elapsed = nowMs - s.heldUpCheckMs;
  s.heldUpCheckMs = nowMs;
  if (!isHost(s) || s.ended) return;
  const int lowest = knownByAll(s);
  for (int m = 1; m < NetMachines; ++m) {
    MachineState& c = s.machines[m];
    if (!c.present || c.left) continue;
    const bool holdsUp = c.known + s.window < s.frame && c.known <= lowest;
    c.heldUpMs = holdsUp ? c.heldUpMs + elapsed : std::max<int64_t>(0, c.heldUpMs - PayBack * elapsed);
    if (c.heldUpMs >= SilentDropMs) announceLeave(s, m);
  }
}

}  // namespace

void hearNetwork(NetSession& s, int64_t nowMs) {
  static NetEvent e;
  int heard[NetMachines] = {};
  for (int n = 0; n < MaxEventsPerTick && s.net->poll(s.net->self, e); ++n) takeEvent(s, e, heard, nowMs);
  if (isHost(s)) refuseLateComer(s, -1, nowMs);
  // Silence: the host lets a client go, a client gives the host up.
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m == s.machine || !c.present || c.left || nowMs - c.heardMs < SilentDropMs) continue;
    if (isHost(s)) announceLeave(s, m);
    else if (m == 0) s.hostLost = true;
  }
  countHoldingUp(s, nowMs);
}

void sendInputs(NetSession& s, int64_t nowMs) {
  if (!isHost(s)) {
    sendMachineInputs(s, 0, s.machine, s.machines[0].ack, nowMs);
    sendMeshInputs(s);
    return;
  }
  for (int to = 1; to < NetMachines; ++to) {
    const MachineState& c = s.machines[to];
    if (!c.present || c.left || c.peer < 0) continue;
    // Always the host's own, which also says what the host has; every other
    // machine's only while the client lacks some of it.
    sendMachineInputs(s, to, 0, c.ack, nowMs);
    for (int m = 1; m < NetMachines; ++m) {
      const MachineState& from = s.machines[m];
      if (m == to || !from.present || from.known <= c.ack) continue;
      const bool news = from.known > c.sentUpTo[m], due = nowMs - c.sentAtMs[m] >= RepairAfterMs;
      if (news || due) sendMachineInputs(s, to, m, c.ack, nowMs);
    }
  }
}


void leaveNetSession(NetSession& s) {
  Packet p;
  p.kind = PacketKind::Leave;
  p.leave.session = s.session;
  p.leave.slots = s.machines[s.machine].slots;
  p.leave.lastFrame = s.machines[s.machine].known;
  for (int m = 0; m < NetMachines; ++m) {
    const MachineState& c = s.machines[m];
    if (m != s.machine && c.present && !c.left && c.peer >= 0) sendPacket(s, c.peer, NetControl, p);
  }
}

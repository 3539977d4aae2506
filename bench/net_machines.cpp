/*
 * Runs a networked match between several machines in one process, all on one simulated clock. The
 * game keeps its match and show in globals, so each machine's copy is restored before its tick and
 * saved after it. The calls go in order: connectMachines fills peerOf, startMachines hands it to
 * the sessions and saves each first state, and tickMachines then moves the clock and the machines.
 */
#include "net_machines.h"

#include "net/net_start.h"
#include "replay/match_start.h"
#include "core/match.h"
#include "fighters/controls.h"

namespace {

void enter(const BenchMachine& m) {
  restoreMatch(m.world.match);
  restoreShow(m.world.show);
}

void leave(BenchMachine& m) {
  saveMatch(m.world.match);
  saveShow(m.world.show);
}

// What a player holds in frame f: a direction kept for a fifth of a second
// or so, with a bomb laid now and then, different for every slot.
MachineFrame playerInput(const NetSession& s, int f) {
  static const uint8_t dirs[4] = {InputUp, InputDown, InputLeft, InputRight};
  MachineFrame in{};
  for (int slot = 0; slot < NetSlots; ++slot) {
    if (s.owners[slot] != s.machine) continue;
    // The input depends on slot and frame alone, so runs repeat exactly. f / 12 holds it for 12
    // frames: in frames 0 to 11 slot 0 gets h = 0, up with a bomb, and slot 1 gets h = 40502, left
    // without one.
    uint32_t h = (uint32_t)(f / 12) * 2654435761u + (uint32_t)slot * 40503u;
    h ^= h >> 15;
    in.pads[slot] = (uint8_t)(dirs[h % 4] | ((h >> 8) % 6 == 0 ? InputA : 0));
  }
  return in;
}

// The network's clock at the end of display tick t: 60 ticks a second.
int tickEndMs(const BenchNetwork& w, int t) { return w.startMs + (t + 1) * 1000 / 60; }

}  // namespace

bool connectMachines(BenchNetwork& w, int count, const LinkModel& link) {
  resetMemoryNet(w.net, 2024);
  w.machines.clear();
  for (int i = 0; i < count; ++i) {
    w.machines.push_back(std::make_unique<BenchMachine>());
    w.machines.back()->net = memoryTransport(w.net, i);
  }
  Transport& host = w.machines[0]->net;
  if (!host.host(host.self, "10.0.0.1", 0)) return false;
  const int port = host.boundPort(host.self);
  for (int i = 1; i < count; ++i) {
    setLinks(w.net, 0, i, link);
    Transport& c = w.machines[(size_t)i]->net;
    // The client's index travels as connect data, which is how the host knows below which machine
    // a new peer is.
    w.machines[(size_t)i]->peerOf[0] = c.connect(c.self, "10.0.0.1", port, (uint32_t)i);
  }
  NetEvent e;
  // Gives the joins 100 steps of 10 ms, one second of network time. Clients are polled too, though
  // only the host's Connected events are recorded.
  for (int step = 0; step < 100; ++step) {
    advanceMemoryNet(w.net, 10);
    for (auto& m : w.machines) {
      while (m->net.poll(m->net.self, e)) {
        if (m.get() == w.machines[0].get() && e.kind == NetEventKind::Connected &&
            e.connectData < NetMachines) {
          m->peerOf[e.connectData] = e.peer;
        }
      }
    }
  }
  for (int i = 1; i < count; ++i) {
    if (w.machines[0]->peerOf[i] < 0) return false;
  }
  return true;
}

void startMachines(BenchNetwork& w, int delay, int window) {
  MatchStartPacket start;
  start.session = 0xbe4c;
  start.matchSeed = 1234;
  start.showSeed = 5678;
  start.lobby.inputDelay = (uint8_t)delay;
  for (int slot = 0; slot < NetSlots && slot < (int)w.machines.size(); ++slot) {
    start.lobby.owners[slot] = (uint8_t)slot;
  }
  w.ticks = 0;
  w.startMs = (int)w.net.nowMs;
  for (size_t i = 0; i < w.machines.size(); ++i) {
    BenchMachine& m = *w.machines[i];
    startNetMatch((int)start.matchSeed, (int)start.showSeed, netMatchSetup(start.lobby));
    startNetSession(m.session, &m.net, &m.ring, start, (int)i, m.peerOf, window, w.startMs);
    // startNetMatch wrote this machine's match into the globals; it must be saved before the next
    // machine's start overwrites them.
    leave(m);
  }
}

void tickMachines(BenchNetwork& w) {
  // Tick ends are computed from the start, so rounding never adds up: they fall 16, 33 and 50 ms
  // after it.
  advanceMemoryNet(w.net, tickEndMs(w, w.ticks) - (int)w.net.nowMs);
  for (auto& m : w.machines) {
    enter(*m);
    // Input is given for the frame it will be played in: at frame 10 with a delay of 2, that is
    // frame 12.
    tickNetSession(m->session, playerInput(m->session, m->session.frame + m->session.delay),
                   (int)w.net.nowMs);
    leave(*m);
  }
  w.ticks += 1;
}

double matchSeconds(const BenchNetwork& w) { return (double)(w.net.nowMs - w.startMs) / 1000.0; }

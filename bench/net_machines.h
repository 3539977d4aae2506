// Several machines of one networked match in one process, over the
// in-memory network: each machine's match is swapped in while it ticks and
// out after. The display ticks at 60 a second on the network's clock.
#pragma once

#include <memory>
#include <vector>

#include "net/net_session.h"
#include "platform/net_memory.h"

struct BenchMachine {
  Transport net;
  NetSession session;
  RollbackRing ring;
  FrameSave world;  // its match while another machine ticks
  int peerOf[NetMachines] = {-1, -1, -1, -1};
};

struct BenchNetwork {
  MemoryNet net;
  std::vector<std::unique_ptr<BenchMachine>> machines;
  int ticks = 0;
  int startMs = 0;  // the network's clock when the match began
};

// `count` machines, every client joined to machine 0 over `link` (both
// ways). False when one never connected.
bool connectMachines(BenchNetwork& w, int count, const LinkModel& link);
// A standard match on every machine: machine m plays slot m, the computer
// the slots left over.
void startMachines(BenchNetwork& w, int delay, int window);
// One display tick of every machine, each with its player's input.
void tickMachines(BenchNetwork& w);
// Seconds on the network's clock since the match began.
double matchSeconds(const BenchNetwork& w);

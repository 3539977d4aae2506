// The clients' direct links for input. Every client sends its input straight
// to each other client as well as to the host, so that between two clients
// it crosses one link instead of two. The host still decides everything
// else (who plays, who is let go, the digests) and still passes every
// client's input on: a pair whose direct link cannot be made, or goes quiet,
// is served through the host as before, and a direct packet only ever brings
// a frame sooner.
//
// The match's start names where each machine is reached, as the host sees
// it. Each client links to the clients numbered above it and takes the link
// of those below, but only from the address the host named for that machine
// and with that machine's token of this session; anything else is sent
// away. Over a direct link only the sender's own input is taken.
#pragma once

#include <cstdint>

#include "net/net_packets.h"

struct NetSession;
struct NetEvent;

struct NetMesh {
  uint32_t address[NetSlots] = {};  // where each machine is reached, network order
  int port[NetSlots] = {};
  int peer[NetSlots] = {-1, -1, -1, -1};  // the direct link's transport peer, -1 none
  bool open[NetSlots] = {};               // that link is connected
  int ack[NetSlots] = {-1, -1, -1, -1};   // it has this machine's input up to here
  int64_t heardMs[NetSlots] = {};         // when its last direct packet came
};

// The connect data a client links to another with: its number, bound to the
// session so that one match's links are no use in another.
uint32_t meshToken(uint32_t session, int machine);
// (clients) Takes the addresses from the start and begins the links to the
// clients numbered above this one.
void startMesh(NetSession& s, const MatchStartPacket& start, int64_t nowMs);
// (clients) An event of a direct link, or of a stranger: true when it was
// the mesh's to handle (`heard` counts each machine's packets this tick).
bool takeMeshEvent(NetSession& s, const NetEvent& e, int heard[NetSlots], int64_t nowMs);
// (clients) This machine's input to each client it is linked to, from the
// frame after what that client said it has.
void sendMeshInputs(NetSession& s);
// After the match: the direct links are closed (the next match makes its own).
void endMesh(NetSession& s);
// The round trip of a direct link that works, else -1.
int meshRoundTripMs(const NetSession& s, int machine, int64_t nowMs);

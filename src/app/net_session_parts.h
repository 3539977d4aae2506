// The pieces of a networked match's frame (net_session.cpp): its input, its
// packets, its digests and its clock.
#pragma once

#include "app/net_session.h"
#include "app/net_start.h"

// The input of frame f as far as it is known, each machine's guessed by its
// last input known; and the record of what a played frame had.
const MachineFrame& machineFrame(const NetSession& s, int machine, int f);
void noteUsedInput(NetSession& s, int f, const InputFrame& input);
// This machine's input for the frame `delay` ahead of the one played next.
void takeLocalInput(NetSession& s, const MachineFrame& local);
// Stores input that came for `machine`; a frame already played with a
// different guess is marked for playing again.
void storeInput(NetSession& s, int machine, int frame, const MachineFrame& input);
// The last frame whose input every machine's is known for (a leaver's
// counts as known past its last frame once its leaving is announced).
int knownByAll(const NetSession& s);

// The network: everything that came, checked; and what goes out each tick.
void hearNetwork(NetSession& s, int64_t nowMs);
void sendInputs(NetSession& s, int64_t nowMs);
// A machine is gone: the host names its last frame of input for everyone.
void announceLeave(NetSession& s, int machine);

// Confirmed frames: their digests folded and compared, the match's end.
void confirmFrames(NetSession& s);
void compareDigest(NetSession& s, int frame, uint64_t digest);
// How far this machine runs ahead of the others, smoothed.
void measureAhead(NetSession& s);

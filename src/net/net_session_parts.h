// The pieces of a networked match's frame (net_session.cpp): its input, its
// packets, its digests and its clock.
#pragma once

#include "net/net_session.h"
#include "replay/match_start.h"

// The input of frame f as far as it is known, each machine's guessed by its
// last input known; and the record of what a played frame had.
const MachineFrame& machineFrame(const NetSession& s, int machine, int f);
void noteUsedInput(NetSession& s, int f, const InputFrame& input);
// The machine whose pause key opened the pause menu in frame f: the lowest
// that pressed it anew there, else the lowest that held it; -1 for none.
int pauseOpener(const NetSession& s, int f);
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
// Encodes and sends one packet, counted; false when it did not go.
bool sendPacket(NetSession& s, int peer, int channel, const Packet& p);
bool sendControl(NetSession& s, int peer, const Packet& p);
void sendInputs(NetSession& s, int64_t nowMs);
// Machine m's input from the frame after `ack`, as much as one packet holds;
// the last frame in it.
int fillInputs(const NetSession& s, int m, int ack, InputsPacket& in);
// Stores the input an Inputs packet brings for its sender, as far ahead as
// the ring holds; false when some was too far ahead to keep.
bool storeInputs(NetSession& s, const InputsPacket& in, int64_t nowMs);
// The drop of a packet, counted (told on stderr by the network's own).
inline void countDrop(NetSession& s) { s.counters.dropped += 1; }
// A machine is gone: the host names its last frame of input for everyone.
void announceLeave(NetSession& s, int machine);

// (host) A peer not in the match is told why and disconnected a moment
// later if it has not gone by then; with `peer` -1, only those whose
// moment has passed are.
void refuseLateComer(NetSession& s, int peer, int64_t nowMs, RefuseReason reason = RefuseReason::InMatch,
                     const char* why = "a match is already running");
// One frame played (again: unseen) with the input known or guessed, and
// the match saved as the next one begins.
void playAndSave(NetSession& s, int f, bool again);

// Whether `m` is a peer of this machine still in the match.
bool linkedInMatch(const NetSession& s, int m);

// Confirmed frames: their digests folded, the match's end.
void confirmFrames(NetSession& s);
// A digest heard from `machine`, kept in its line; false when no honest
// machine could have sent it.
bool takeDigest(NetSession& s, int machine, int frame, uint64_t digest);
// The digests compared as far as they can be (see net_session.h): a client
// holds at a difference, the host lets a differing client go or stops all.
void judgeDigests(NetSession& s, int64_t nowMs);
// How far this machine runs ahead of the others, smoothed.
void measureAhead(NetSession& s, int64_t nowMs);
// The time this machine's input takes to reach machine m by the quicker of
// the direct link and the host, in milliseconds; -1 when not known yet.
int oneWayMs(const NetSession& s, int m, int64_t nowMs);
// Unless it was chosen by hand, this machine's delay follows the time its
// input takes to reach the furthest machine (net_session_delay.cpp).
void adjustDelay(NetSession& s, int64_t nowMs);

// A running match handed to a machine that comes back after a drop: the
// host's last confirmed frame (the match and what shows, with both
// generators), every machine's input since, the digests so far, and the
// confirmed input from the match's first frame in runs, so that the
// machine's recording is whole. It goes squeezed, in pieces, on the
// reliable channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/net_session.h"
#include "replay/match_digest.h"
#include "replay/replay.h"

// The confirmed frames' input as the recording keeps it, run by run, and
// the recording's digest after them. Every machine keeps it as it confirms.
struct MatchHistory {
  std::vector<ReplayRun> runs;
  int frames = 0;
  uint64_t digest = MatchDigestStart;
};
// The frames confirmed since the last call, added (each needs its save in
// the ring, as the recording does).
void noteHistory(MatchHistory& h, const NetSession& s);
// Where a recording written from a history stands.
struct HistoryCursor {
  size_t run = 0;
  int within = 0;  // frames of that run written
  int frames = 0;
};
// Writes the frames of `h` not written yet to the recording.
void recordHistory(const MatchHistory& h, HistoryCursor& at);

struct ResumeMachine {
  uint8_t present = 0, left = 0, slots = 0;
  int known = NoFrame, lastFrame = MaxSessionFrame, backAt = MaxSessionFrame;
  uint8_t lateSlots = 0;
  int joinedAt = MaxSessionFrame;
  MachineFrame inputs[NetInputRing] = {};
};

// Everything but the history, as one plain record.
struct ResumeFixed {
  MatchStartPacket start;
  uint8_t machine = 0;   // the machine coming back
  uint8_t delay = 0;
  int frame = 0;         // the first frame not confirmed: the save is of its start
  int backFrame = 0;     // its input counts from here
  int judged = 0;        // the last digest frame folded in `digest`
  int pausedBy = -1;     // the machine whose pause the match stands in
  uint64_t digest = 0;
  uint8_t owners[NetSlots] = {NoOwner, NoOwner, NoOwner, NoOwner};  // each slot's machine now (late joiners own slots the start did not give)
  ResumeMachine machines[NetMachines];
  FrameSave save;
};

struct ResumeState {
  ResumeFixed fixed;
  MatchHistory history;
};

// The transfer for `machine`, its input counting from `backFrame`; false
// when the ring no longer holds the confirmed frame or the history lags it.
bool buildResume(const NetSession& s, const MatchStartPacket& start, const MatchHistory& h, int machine,
                 int backFrame, ResumeState& out);
// Squeezed, with the opened size in front.
std::vector<uint8_t> packResume(const ResumeState& resume);
// False when the bytes are not a whole transfer or a field is out of range.
bool unpackResume(const uint8_t* bytes, size_t size, ResumeState& out);

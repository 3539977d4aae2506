// The spectator's side of watching (net_watch.h): reaching the host, the
// match's start and every confirmed frame into its own pool, and playing
// them, unseen to catch up or shown to follow.
#pragma once

#include <cstdint>

#include "net/net_watch.h"

enum class WatchState : uint8_t {
  Connecting,   // no answer from the host yet
  Waiting,      // in a place, no match running yet
  Watching,     // the match's start came: frames come after it
  Refused,      // the host said why not (`refusal`)
  Unreachable,  // the host never answered
  HostLost,     // the host went without a word
  Over          // the host said why the match is over (`why`), and how long it was
};

struct Watcher {
  Transport* net = nullptr;
  int hostPeer = -1;
  LobbyIdentity me;
  char name[MaxNameText + 1] = {};
  WatchState state = WatchState::Connecting;
  int64_t since = 0, heardMs = 0, ackedAt = 0;
  int ackedFrames = -1;
  MatchStartPacket start;
  RefusePacket refusal;
  WatchEndWhy why = WatchEndWhy::Ended;
  int endFrames = -1;  // the match's frames, once the host said it is over
  WatchPool* pool = nullptr;  // the caller's
  int played = 0;             // frames of the pool played
  int pausedBy = -1;          // the machine whose pause opened the pause menu
  int dropped = 0;
  int64_t bytesHeard = 0;
};

// Connects to the host at `address`:`port`; Unreachable at once when the
// transport cannot even try.
void startWatcher(Watcher& w, Transport* net, WatchPool* pool, const char* address, int port,
                  const LobbyIdentity& me, const char* name, int64_t nowMs);
// Hears the host, keeps the pool, says how far it has the frames.
void pollWatcher(Watcher& w, int64_t nowMs);
// The spectator goes: the host lets its place go when it sees the disconnect.
void leaveWatching(Watcher& w);
// Whether everything the host will send has been played.
bool watchedToTheEnd(const Watcher& w);

// Plays the next frame of the pool as the machines played it: shown, or
// unseen and unheard (catching up). The frame's input and the slots the
// computer played, for a recording, are in the pool at `played - 1`.
void playWatchedFrame(Watcher& w, bool shown);

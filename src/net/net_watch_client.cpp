// The spectator's side of watching (net_watch_client.h).
#include "net/net_watch_client.h"

#include <cstdio>

#include "core/match_state.h"
#include "core/net_view.h"
#include "loop/frame_loop.h"
#include "net/net_session.h"
#include "platform/squeeze.h"
#include "replay/match_start.h"

namespace {

// How far the spectator has the frames goes to the host this often while
// frames come, and at least this often while none do.
constexpr int AckEveryMs = 100, AckQuietMs = 400;

// None of these four states is left again except through startWatcher: pollWatcher returns at once
// and hear ignores what still comes.
bool overOrLost(WatchState s) {
  return s == WatchState::Refused || s == WatchState::Unreachable || s == WatchState::HostLost ||
         s == WatchState::Over;
}

// The host sends no word of acceptance, so Waiting begins with the Hello itself. A MatchStart is
// taken in that state alone.
void sayHello(Watcher& w) {
  const Packet p = helloPacket(w.me, 1, w.name);
  uint8_t bytes[MaxPacketBytes];
  const int size = encodePacket(p, bytes, sizeof bytes);
  w.net->send(w.net->self, w.hostPeer, NetControl, bytes, size);
  w.state = WatchState::Waiting;
}

void sendAck(Watcher& w, int64_t nowMs) {
  WatchPacket a;
  a.kind = WatchKind::Ack;
  // The host counts an answer only under the session of its place. With 0, while waiting, it still
  // shows that the spectator is alive.
  a.session = w.state == WatchState::Watching ? w.start.session : 0;
  a.frames = w.pool->frames;
  uint8_t bytes[WatchHeadBytes];
  // The time and count move only when the send succeeds, so a failed one is tried again at the
  // next poll.
  if (w.net->send(w.net->self, w.hostPeer, NetInputs, bytes, encodeWatchPacket(a, bytes, sizeof bytes))) {
    w.ackedAt = nowMs;
    w.ackedFrames = a.frames;
  }
}

// A piece of frames, in order: the reliable channel brings them so.
bool takeFrames(Watcher& w, const WatchPacket& p) {
  WatchPool& pool = *w.pool;
  // Frames are only ever appended: with 30 in the pool, a piece must start at frame 30. A gap or a
  // repeat is dropped whole.
  if (w.state != WatchState::Watching || p.session != w.start.session || p.first != pool.frames) {
    return p.frames == 0;  // company in the lobby, or before the start came
  }
  if (p.frames == 0) return true;
  const size_t room = sizeof(WatchFrame) * (size_t)(MaxSessionFrame + 1 - pool.frames);
  static WatchFrame opened[NetMaxPacket * 8];  // squeezing never does better than that here
  const size_t want = sizeof(WatchFrame) * (size_t)p.frames;
  // The frame count comes off the wire, so it is held against both the buffer and the pool's
  // remaining places before anything is opened. The opened size must then match exactly, or no
  // frame is added.
  if (want > sizeof opened || want > room ||
      unsqueezeBytes(p.data, (size_t)p.dataSize, opened, sizeof opened) != want) {
    return false;
  }
  for (int i = 0; i < p.frames; ++i) addWatchedFrame(pool, opened[i], p.computer);
  return true;
}

void takeWatch(Watcher& w, const WatchPacket& p) {
  if (p.kind == WatchKind::Inputs) {
    if (!takeFrames(w, p)) w.dropped += 1;
    return;
  }
  if (p.kind != WatchKind::End) return;
  w.why = p.why;
  // An end without a match of ours to finish counts as 0 frames, so watchedToTheEnd holds at once.
  w.endFrames = w.state == WatchState::Watching && p.session == w.start.session ? p.frames : 0;
  w.state = WatchState::Over;
}

void received(Watcher& w, const NetEvent& e) {
  w.bytesHeard += e.size;
  WatchPacket watch;
  if (decodeWatchPacket(e.bytes, e.size, watch)) return takeWatch(w, watch);
  PacketExpect expect;
  Packet p;
  if (decodePacket(e.bytes, e.size, expect, p) != PacketResult::Ok || e.channel != NetControl) {
    w.dropped += 1;
  } else if (p.kind == PacketKind::Refuse) {
    w.refusal = p.refuse;
    w.state = WatchState::Refused;
  } else if (p.kind == PacketKind::MatchStart && w.state == WatchState::Waiting) {
    w.start = p.matchStart;
    w.state = WatchState::Watching;
    // Emptied so that the first piece expected is the one from frame 0.
    clearWatchPool(*w.pool);
  } else {
    w.dropped += 1;
  }
}

void hear(Watcher& w, int64_t nowMs) {
  static NetEvent e;
  for (int n = 0; n < 1024 && w.net->poll(w.net->self, e); ++n) {
    // Events are still drained after the end but change nothing: the disconnect that follows a
    // refusal or an End must not turn it into HostLost.
    if (e.peer != w.hostPeer || overOrLost(w.state)) continue;
    w.heardMs = nowMs;
    if (e.kind == NetEventKind::Connected) {
      sayHello(w);
    } else if (e.kind == NetEventKind::Disconnected) {
      w.state = w.state == WatchState::Connecting ? WatchState::Unreachable : WatchState::HostLost;
    } else if (e.kind == NetEventKind::Received) {
      received(w, e);
    }
  }
}

}  // namespace

void startWatcher(Watcher& w, Transport* net, WatchPool* pool, const char* address, int port,
                  const LobbyIdentity& me, const char* name, int64_t nowMs) {
  w = Watcher{};
  w.net = net;
  w.pool = pool;
  w.me = me;
  std::snprintf(w.name, sizeof w.name, "%s", name);
  w.since = w.heardMs = nowMs;
  clearWatchPool(*pool);
  w.hostPeer = net->connect(net->self, address, port, NetWatchConnect);
  if (w.hostPeer < 0) w.state = WatchState::Unreachable;
}

void pollWatcher(Watcher& w, int64_t nowMs) {
  if (overOrLost(w.state)) return;
  // Heard before the timeouts are judged, so packets that queued up during a long stall still
  // count as signs of life.
  hear(w, nowMs);
  if (w.state == WatchState::Connecting && nowMs - w.since >= ReachTimeoutMs) w.state = WatchState::Unreachable;
  if ((w.state == WatchState::Waiting || w.state == WatchState::Watching) && nowMs - w.heardMs >= SilentDropMs) {
    w.state = WatchState::HostLost;
  }
  if (w.state != WatchState::Waiting && w.state != WatchState::Watching) return;
  // With 45 frames in the pool and 30 last acknowledged, the next answer is due after 100 ms; with
  // 45 and 45, after 400.
  const bool news = w.pool->frames != w.ackedFrames;
  if (nowMs - w.ackedAt >= (news ? AckEveryMs : AckQuietMs)) sendAck(w, nowMs);
}

void leaveWatching(Watcher& w) {
  if (w.hostPeer >= 0) w.net->disconnect(w.net->self, w.hostPeer);
}

// The state is needed too: endFrames is -1 until the End comes, which any count played would
// satisfy.
bool watchedToTheEnd(const Watcher& w) { return w.state == WatchState::Over && w.played >= w.endFrames; }

namespace {

// As the machines name it: the lowest whose pause came anew in the frame,
// else the lowest that held it.
int pauseOpener(const WatchPool& pool, int f) {
  const int now = pool.frame[f].keys >> 4, before = f > 0 ? pool.frame[f - 1].keys >> 4 : 0;
  // If machine 0 held its pause (0001) and machine 1 joins in (0011), fresh is 0010 and the answer
  // is 1. With nothing fresh, the lowest holder is taken.
  const int fresh = now & ~before, pick = fresh != 0 ? fresh : now;
  for (int m = 0; m < NetMachines; ++m) {
    if (pick & (1 << m)) return m;
  }
  return -1;
}

}  // namespace

// To be called only while `played` is below the pool's frame count.
void playWatchedFrame(Watcher& w, bool shown) {
  const int f = w.played;
  handOverSlots(watchedComputer(*w.pool, f));
  const InputFrame input = watchedInput(*w.pool, f);
  netView.pausedBy = w.pausedBy;
  // Taken before the frame is composed: the menu's opening shows only as a change from zero across
  // it.
  const bool wasOpen = pauseState != 0;
  beginPlayedFrame(-1, !shown);
  replaceInput(&input);
  composeFrame();
  if (pauseState == 0) {
    w.pausedBy = -1;
  } else if (!wasOpen) {
    // Set only in the frame that opens the menu, so a pause pressed by another machine while it is
    // open does not change the name. netView gets it from the next frame on.
    w.pausedBy = pauseOpener(*w.pool, f);
  }
  w.played += 1;
}

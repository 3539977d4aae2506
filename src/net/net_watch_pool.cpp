// The frames a spectator is sent, and the packets they travel in (net_watch.h).
#include <cstring>

#include "net/net_session.h"
#include "net/net_watch.h"

WatchPool* newWatchPool() {
  // Default-initialised: the frames stay as the system hands them out.
  return new WatchPool;
}

// Only the two counts are reset. Old frames and changes stay in the arrays, out of use because
// both counts bound what is read.
void clearWatchPool(WatchPool& pool) {
  pool.frames = 0;
  pool.changes = 0;
}

InputFrame watchedInput(const WatchPool& pool, int f) {
  const WatchFrame& w = pool.frame[f];
  // The low four key bits move up by one, and anything in the high four becomes the one
  // SharedPause flag. Keys 0x13 give 6 from the low part, with SharedPause added for the 1 above
  // it.
  const uint8_t shared = (uint8_t)(((w.keys & 0x0F) << 1) | ((w.keys >> 4) != 0 ? SharedPause : 0));
  return inputOfWords(w.pads, shared);
}

// The changes lie in frame order, so the last one at or before `f` holds. With mask 2 from frame
// 100 and mask 6 from frame 250, frame 180 gives 2 and frame 99 gives 0.
uint8_t watchedComputer(const WatchPool& pool, int f) {
  uint8_t mask = 0;
  for (int i = 0; i < pool.changes && pool.changeFrame[i] <= f; ++i) mask = pool.changeMask[i];
  return mask;
}

// Frames are appended in order, and the mask is kept only where it differs from the last one kept.
// Past MaxSessionFrame a frame is dropped without a word, so the count ends at MaxSessionFrame + 1
// at most.
void addWatchedFrame(WatchPool& pool, const WatchFrame& frame, uint8_t computer) {
  if (pool.frames > MaxSessionFrame) return;
  const uint8_t was = pool.changes > 0 ? pool.changeMask[pool.changes - 1] : 0;
  if (computer != was && pool.changes < NetSlots + 1) {
    // Taken before the count goes up, so the change names the index this very frame is about to
    // get.
    pool.changeFrame[pool.changes] = pool.frames;
    pool.changeMask[pool.changes++] = computer;
  }
  pool.frame[pool.frames++] = frame;
}

// ---- the wire: the protocol byte, the kind, then little-endian fields ---------------------

namespace {

// Lowest byte first: 300 in four bytes is written 44, 1, 0, 0. Nothing here checks the room left;
// encodeWatchPacket compares the whole size with the capacity beforehand.
void put(uint8_t* out, int& at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out[at++] = (uint8_t)(v >> (8 * i));
}

uint32_t take(const uint8_t* in, int& at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= (uint32_t)in[at++] << (8 * i);
  return v;
}

// One past the last frame is allowed, since the same test serves a count and a starting point.
bool frameNumber(uint32_t v) { return v <= (uint32_t)MaxSessionFrame + 1; }

}  // namespace

bool isWatchPacket(const uint8_t* bytes, int size) {
  return size >= 2 && bytes[0] == (uint8_t)NetProtocol && bytes[1] >= (uint8_t)WatchKind::Inputs &&
         bytes[1] <= (uint8_t)WatchKind::End;
}

int encodeWatchPacket(const WatchPacket& p, uint8_t* out, int capacity) {
  const int size = WatchHeadBytes + (p.kind == WatchKind::Inputs ? p.dataSize : 0);
  if (size > capacity) return 0;
  int at = 0;
  put(out, at, NetProtocol, 1);
  put(out, at, (uint32_t)p.kind, 1);
  put(out, at, p.session, 4);
  put(out, at, (uint32_t)p.first, 4);
  put(out, at, (uint32_t)p.frames, 4);
  // The last head byte has two meanings by kind: the reason on an End packet, the computer mask on
  // the others.
  put(out, at, p.kind == WatchKind::End ? (uint32_t)p.why : p.computer, 1);
  if (p.kind == WatchKind::Inputs && p.dataSize > 0) std::memcpy(out + at, p.data, (size_t)p.dataSize);
  return size;
}

bool decodeWatchPacket(const uint8_t* bytes, int size, WatchPacket& out) {
  if (size < WatchHeadBytes || size > NetMaxPacket || !isWatchPacket(bytes, size)) return false;
  int at = 1;
  WatchPacket p;
  p.kind = (WatchKind)take(bytes, at, 1);
  p.session = take(bytes, at, 4);
  const uint32_t first = take(bytes, at, 4), frames = take(bytes, at, 4);
  const uint8_t last = (uint8_t)take(bytes, at, 1);
  // Each number is bounded before the two are added, so the sum cannot wrap round and slip under
  // the limit.
  if (!frameNumber(first) || !frameNumber(frames) || first + frames > (uint32_t)MaxSessionFrame + 1) return false;
  p.first = (int32_t)first;
  p.frames = (int32_t)frames;
  if (p.kind == WatchKind::End) {
    if (last < (uint8_t)WatchEndWhy::Ended || last > (uint8_t)WatchEndWhy::Stopped) return false;
    p.why = (WatchEndWhy)last;
  } else {
    if (last >= (1 << NetSlots)) return false;
    p.computer = last;
  }
  if (p.kind != WatchKind::Inputs && size != WatchHeadBytes) return false;
  // The data is not copied: it points into the caller's bytes, and the packet is good only while
  // they are.
  p.data = bytes + WatchHeadBytes;
  p.dataSize = size - WatchHeadBytes;
  if (p.kind == WatchKind::Inputs && (p.frames == 0) != (p.dataSize == 0)) return false;
  // Written only once everything has passed, so a refused packet leaves `out` untouched.
  out = p;
  return true;
}

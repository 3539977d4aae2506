#include "rewind.h"

#include <cstdio>

#include "core/match.h"
#include "core/match_walk.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// One save of each, kept off the stack: the records are large.
MatchSave savedMatch;
ShowSave savedShow;

// Any keys of the three key sets, the menus' keys and the pads, at random;
// never Escape, which ends the program.
void otherInput(FuzzRandom& random) {
  const int keys[] = {Key::Up,   Key::Down,  Key::Left, Key::Right,     Key::Z,      Key::X,
                      Key::C,    Key::V,     Key::W,    Key::A,         Key::S,      Key::D,
                      Key::O,    Key::K,     Key::L,    Key::Semicolon, Key::Slash,  Key::Enter,
                      Key::Space, Key::Backslash};
  for (bool& k : headless.keys) k = false;
  for (int key : keys) headless.keys[key] = oneIn(random, 3);
  for (int pad = 1; pad <= 4; ++pad) headless.pads[pad] = oneIn(random, 3) ? below(random, 0x4000) : 0;
}

}  // namespace

void playFrameAs(Rewind& r, long long frame) {
  beginPlayedFrame((int)frame, frame <= r.highest);
  if (frame > r.highest) r.highest = frame;
}

void startRewoundRun(Rewind& r, int seed) {
  r.highest = -1;
  r.straight = false;
  r.frame = 0;
  r.random = fuzzRandom(seed ^ 0x5EED);
  r.detourLeft = 0;
  r.detouring = false;
  r.rewinds = 0;
  r.lastRewind = -1;
}

bool detourFrame(Rewind& r, bool& resumed) {
  resumed = false;
  if (!r.detouring) return false;
  if (r.detourLeft > 0) {
    --r.detourLeft;
    otherInput(r.random);
    playFrameAs(r, ++r.detourNumber);
    return true;
  }
  restoreMatch(savedMatch);
  restoreShow(savedShow);
  r.detouring = false;
  resumed = true;
  playFrameAs(r, r.frame);
  return false;
}

std::string compareFrame(Rewind& r) {
  saveMatch(savedMatch);
  saveShow(savedShow);
  const uint64_t m = fullDigest(savedMatch), s = fullDigest(savedShow);
  const size_t at = (size_t)(2 * r.frame++);
  if (r.straight) {
    r.digests.push_back(m);
    r.digests.push_back(s);
    return {};
  }
  if (at + 1 >= r.digests.size()) return {};
  if (r.digests[at] == m && r.digests[at + 1] == s) return {};
  char text[200];
  std::snprintf(text, sizeof text,
                "rewound run differs from the straight run: frame %lld, %s differs, %lld rewinds, "
                "the last back to frame %lld",
                r.frame - 1, r.digests[at] != m ? "the match" : "the show", r.rewinds,
                r.lastRewind);
  return text;
}

// The frame's state is in the saves already: compareFrame took them.
bool startDetour(Rewind& r) {
  if (r.straight || !oneIn(r.random, 150)) return false;
  r.detouring = true;
  r.detourLeft = below(r.random, 8);  // this frame and up to seven more
  r.lastRewind = r.frame - 1;
  ++r.rewinds;
  otherInput(r.random);
  r.detourNumber = r.frame;
  playFrameAs(r, r.detourNumber);
  return true;
}

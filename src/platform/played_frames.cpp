// Frames played again: what rollback must not show or sound twice. The
// ledger remembers, for the last frames played, which sounds were heard and
// what the music device answered, so that playing a frame again repeats
// neither and the presentation's draws come out as the first time.
#include "platform/compositor.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// More frames than rollback ever goes back (its window is at most 8, the
// input delay at most 4).
constexpr int LedgerFrames = 64;
constexpr int HandleWords = 4;  // sound handles 1 to 256

struct LedgerEntry {
  int frame = -1;
  int music = -1;  // musicPlaying's first answer in the frame; -1 none yet
  uint64_t heard[HandleWords] = {};
};

struct PlayedFrames {
  int frame = -1;  // -1: ordinary play, no ledger
  bool again = false;
  bool composing = true;  // whether pixels were drawn before playing again
  LedgerEntry entries[LedgerFrames];
};

PlayedFrames played;

struct Unshown {
  bool on = false;
  bool composing = true;  // whether pixels were drawn before
};

Unshown unshown;

LedgerEntry* entryNow() {
  if (played.frame < 0) return nullptr;
  LedgerEntry& e = played.entries[played.frame % LedgerFrames];
  return e.frame == played.frame ? &e : nullptr;
}

}  // namespace

void beginPlayedFrame(int frame, bool again) {
  if (again && !played.again) played.composing = compositor.drawPixels;
  if (!again && played.again) compositor.drawPixels = played.composing;
  if (again) compositor.drawPixels = false;
  played.frame = frame < 0 ? -1 : frame;
  played.again = again;
  if (played.frame < 0 || again) return;
  LedgerEntry& e = played.entries[frame % LedgerFrames];
  e = LedgerEntry{};
  e.frame = frame;
}

void composeFrames(bool on) {
  if (!on && !unshown.on) {
    unshown.composing = compositor.drawPixels;
    compositor.drawPixels = false;
  }
  if (on && unshown.on) compositor.drawPixels = unshown.composing;
  unshown.on = !on;
}

bool playingAgain() { return played.again; }

bool hearSoundNow(int handle) {
  LedgerEntry* e = entryNow();
  if (e == nullptr || handle <= 0 || handle > 64 * HandleWords) return !played.again;
  const uint64_t bit = 1ULL << ((handle - 1) % 64);
  uint64_t& word = e->heard[(handle - 1) / 64];
  if (word & bit) return false;
  word |= bit;
  return true;
}

int musicAnswer(int deviceAnswer) {
  LedgerEntry* e = entryNow();
  if (e == nullptr) return played.again ? 1 : deviceAnswer;
  if (e->music < 0) e->music = deviceAnswer;
  return e->music;
}

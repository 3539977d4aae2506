// The soak's hands: scripted presses for the title and the menus, fuzzed
// words for the fighters, and a pause menu that mostly lets play go on.
#include "driver.h"

#include "core/match_state.h"
#include "core/names.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// The keys of the three key sets in the order of the fuzzed word's bits.
constexpr int KeySets[3][6] = {
    {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z, Key::X},
    {Key::W, Key::S, Key::A, Key::D, Key::C, Key::V},
    {Key::O, Key::L, Key::K, Key::Semicolon, Key::Slash, Key::Backslash},
};
constexpr int KeySetBits = 0x3F;
// Joypad 1 is also the menus' pad: its pause bit is fuzzed with the pause key.
constexpr int Pad1Bits = 0xFFFF & ~PadPause;
constexpr int PadBits = 0xFFFF;

enum Pattern { Idle, Burst, Toggle, Everything };

void press(int key) { headless.keys[key] = true; }

void releaseAll() {
  for (bool& k : headless.keys) k = false;
  for (int& pad : headless.pads) pad = 0;
}

void addPresses(MenuPlan& plan, int key, int times) {
  for (int i = 0; i < times; ++i) plan.keys.push_back(key);
}

// Every slot a computer fighter, or a random mix of key sets, joypads, the
// computer and empty slots with at least two fighters and one human.
void chooseSources(Driver& d, int (&sources)[4]) {
  for (int& s : sources) s = SourceComputer;
  if (d.input == SoakInput::Computer) return;
  int present = 0, humans = 0;
  for (int& s : sources) {
    const int r = below(d.random, 100);
    s = r < 70 ? below(d.random, 7) : (r < 90 ? SourceComputer : SourceAbsent);
    present += s != SourceAbsent;
    humans += s < SourceComputer;
  }
  if (present < 2 || humans == 0) {
    sources[0] = SourceKeys1;
    sources[1] = SourcePad1 + below(d.random, 4);
  }
}

// From the mode page: the battle, the four sources (rows start on 0, 7, 7,
// 7), a speed limit, now and then no falling bombs, a match length, start.
void buildPlan(Driver& d) {
  MenuPlan& plan = d.plan;
  plan = MenuPlan{};
  plan.built = true;
  if (d.mode == SoakMode::Full) addPresses(plan, Key::Right, 1);
  if (d.mode == SoakMode::Event) addPresses(plan, Key::Left, 1);
  addPresses(plan, Key::Z, 1);
  int sources[4];
  chooseSources(d, sources);
  const int rowStart[4] = {SourceKeys1, SourceComputer, SourceComputer, SourceComputer};
  for (int slot = 0; slot < 4; ++slot) {
    addPresses(plan, Key::Right, (sources[slot] - rowStart[slot] + 9) % 9);
    addPresses(plan, Key::Down, 1);
  }
  const int speed = 1 + below(d.random, 6) - 4;
  addPresses(plan, speed > 0 ? Key::Right : Key::Left, speed > 0 ? speed : -speed);
  addPresses(plan, Key::Down, 1);
  if (oneIn(d.random, 5)) addPresses(plan, Key::Right, 1);
  addPresses(plan, Key::Down, 1);
  addPresses(plan, Key::Left, below(d.random, 4));
  addPresses(plan, Key::Down, 1);
  addPresses(plan, Key::Z, 1);
  d.leaving = false;
  d.roundsWanted = 2 + below(d.random, 5);
}

void followPlan(Driver& d) {
  if (!d.plan.built && phase != MenuModePage) return;
  if (!d.plan.built) buildPlan(d);
  MenuPlan& plan = d.plan;
  if (plan.next >= plan.keys.size()) return;
  if (plan.frame == 0) press(plan.keys[plan.next]);
  if (++plan.frame == 2) {
    plan.frame = 0;
    ++plan.next;
  }
}

void newPattern(FuzzRandom& r, FuzzHand& h, int bits) {
  const int roll = below(r, 100);
  h.pattern = roll < 25 ? Idle : (roll < 65 ? Burst : (roll < 85 ? Toggle : Everything));
  h.word = h.pattern == Everything ? bits : (below(r, 0x10000) & bits);
  h.framesLeft = 1 + below(r, 90);
  h.age = 0;
}

// This frame's word of a hand; a toggling hand lets go every other frame.
int nextWord(FuzzRandom& r, FuzzHand& h, int bits) {
  if (h.framesLeft <= 0) newPattern(r, h, bits);
  int word = h.word;
  if (h.pattern == Idle || (h.pattern == Toggle && h.age % 2 == 1)) word = 0;
  ++h.age;
  --h.framesLeft;
  return word;
}

void fuzzHands(Driver& d) {
  for (int i = 0; i < 7; ++i) {
    const int bits = i < 3 ? KeySetBits : (i == 3 ? Pad1Bits : PadBits);
    const int word = nextWord(d.random, d.hands[i], bits);
    if (i >= 3) {
      headless.pads[i - 2] = word;
      continue;
    }
    for (int bit = 0; bit < 6; ++bit) {
      if (word & (1 << bit)) press(KeySets[i][bit]);
    }
  }
  if (nextWord(d.random, d.space, 1) != 0) press(Key::Space);
  // Now and then the pause key, from the keyboard or from joypad 1.
  if (d.pauseKeyFrames == 0 && oneIn(d.random, 1500)) d.pauseKeyFrames = 1 + below(d.random, 3);
  if (d.pauseKeyFrames > 0) {
    --d.pauseKeyFrames;
    if (oneIn(d.random, 2)) {
      press(Key::Enter);
    } else {
      headless.pads[1] |= PadPause;
    }
  }
}

// Mostly back to the match after a short look at the menu, choosing up and
// down meanwhile; now and then, or when told to, back to the title.
void runPause(Driver& d) {
  if (pauseState >= 3) return;  // fading out: nothing to press
  if (!d.pauseSeen) {
    d.pauseSeen = true;
    d.pauseWait = below(d.random, 40);
    if (d.input == SoakInput::Random && oneIn(d.random, 30)) d.leaving = true;
  }
  if (d.leaving) {
    press(Key::Down);
    press(Key::Z);
    return;
  }
  if (d.pauseWait > 0) {
    --d.pauseWait;
    if (oneIn(d.random, 3)) press(oneIn(d.random, 2) ? Key::Up : Key::Down);
    return;
  }
  press(Key::Up);
  press(Key::Z);
}

void driveBattle(Driver& d) {
  d.plan.built = false;
  if (pauseState != 0) {
    runPause(d);
    return;
  }
  d.pauseSeen = false;
  if (battleMode() != d.mode || roundNumber > d.roundsWanted) d.leaving = true;
  if (d.leaving) {
    press(Key::Enter);  // read in the countdown and in play
    return;
  }
  if (d.input == SoakInput::Random) fuzzHands(d);
}

}  // namespace

Driver makeDriver(SoakInput input, SoakMode firstMode, int seed) {
  Driver d;
  d.input = input;
  d.random = fuzzRandom(seed);
  d.mode = firstMode;
  return d;
}

SoakMode battleMode() {
  if (scene == SceneFullPower) return SoakMode::Full;
  if (scene == SceneEvent) return SoakMode::Event;
  return SoakMode::Standard;
}

void driveFrame(Driver& d) {
  releaseAll();
  if (scene == SceneTitle) {
    d.plan.built = false;
    press(Key::Z);  // the logos and the title take a held key
  } else if (scene == SceneMenu) {
    followPlan(d);
  } else {
    driveBattle(d);
  }
  headless.keys[Key::Escape] = false;
}

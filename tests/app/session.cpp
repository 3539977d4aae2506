/*
 * Runs the whole game headless and turns what happens into text lines that can be compared with a
 * saved recording. playSession gives the platform a callback that first digests the calls logged
 * since the previous frame, then writes a line if one is due, and only then sets the scripted
 * input. titleToMatch builds such input, and compareWithGolden saves the lines or checks them.
 * Platform and match state are globals, so sessions must run one after another.
 */
#include "session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/match_state.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "stage_events/stage_events.h"
#include "items/items.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr uint64_t FnvStart = 1469598103934665603ULL;

// Takes the low byte first by shifting, so the result does not depend on the machine's byte order.
uint64_t fold(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 1099511628211ULL;
  }
  return h;
}

// Clearing the log keeps a record from being digested twice; it also means everyFrame finds the
// log already empty.
uint64_t digestLog(uint64_t h) {
  for (const Recorded& r : headless.log) {
    h = fold(h, (uint64_t)r.call);
    // Going through uint32_t prevents sign extension: -1 folds as 0x00000000ffffffff.
    for (int v : r.a) h = fold(h, (uint64_t)(uint32_t)v);
    for (char c : r.text) h = fold(h, (uint64_t)(unsigned char)c);
  }
  headless.log.clear();
  return h;
}

// Covers tiles and hidden items but not danger. Xoring the halves lets all 64 bits affect the
// result.
uint32_t stageDigest() {
  uint64_t h = FnvStart;
  for (int t : stage.tiles) h = fold(h, (uint64_t)(uint32_t)t);
  for (int t : stage.hiddenItem) h = fold(h, (uint64_t)(uint32_t)t);
  return (uint32_t)(h ^ (h >> 32));
}

std::string fighterText(const Player& p) {
  char buf[160];
  // Adding 16 rounds to the nearest cell: x = 47 gives 1, x = 48 gives 2.
  std::snprintf(buf, sizeof buf,
                " | p%d cell %d,%d hp %d%s wins %d bombs %d/%d range %d speed %d kind %d abil %d",
                p.slot + 1, (p.x + 16) / 32, (p.y + 16) / 32, p.hp, p.dead == 1 ? " dead" : "",
                p.wins, p.bombsOut, p.bombCapacity, p.blastRange, p.speed, p.bombKind, p.abilities);
  return buf;
}

// "3 (1 held, 0 flying, 1 sliding)": the motions that are not plain resting.
std::string bombText() {
  int held = 0, flying = 0, sliding = 0;
  // Launching counts as flying, and resting bombs are in none of the three, so these can add up to
  // less than the total.
  forEachUsed(bombPool.pool, [&](int, const Bomb& b) {
    held += b.motion == BombMotion::Held ? 1 : 0;
    flying += b.motion == BombMotion::Launching || b.motion == BombMotion::Flying ? 1 : 0;
    sliding += b.motion == BombMotion::Sliding ? 1 : 0;
  });
  char buf[80];
  std::snprintf(buf, sizeof buf, "%d (%d held, %d flying, %d sliding)", usedSlots(bombPool.pool),
                held, flying, sliding);
  return buf;
}

std::string stateText(int frame) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "frame %d scene %d phase %d pause %d round %d time %.3f fx %d bombs %s items %d "
                "stage events %d stage %08x",
                frame, scene, phase, pauseState, roundNumber, (double)timeLeft, effectCount(),
                bombText().c_str(), usedSlots(itemField.pool), usedSlots(eventBoard.pool),
                stageDigest());
  std::string line = buf;
  for (int slot = 0; slot < 4; ++slot) {
    if (const Player* p = playerAt(slot)) line += fighterText(*p);
  }
  return line;
}

std::string hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)v);
  return buf;
}

}  // namespace

std::vector<SessionLine> playSession(const Session& session) {
  std::vector<SessionLine> lines;
  uint64_t digest = FnvStart;
  headless.script = [&](int frame) {
    digest = digestLog(digest);
    if (frame % SessionLineEvery == 0) {
      lines.push_back({stateText(frame), hex(digest)});
      // Restarting here confines a drawing difference to the line whose 50 frames contain it.
      digest = FnvStart;
    }
    // Input is rebuilt from nothing each frame, so a key is released as soon as no hold covers it.
    for (bool& k : headless.keys) k = false;
    for (int& bits : headless.pads) bits = 0;
    for (const Hold& h : session.holds) {
      if (frame < h.from || frame >= h.to) continue;
      if (h.pad != 0) {
        // Or-ing lets overlapping holds press several buttons of one pad.
        headless.pads[h.pad] |= h.key;
      } else {
        headless.keys[h.key] = true;
      }
    }
    if (frame == session.lastFrame) headless.closeWindow = true;
    if (session.everyFrame) session.everyFrame(frame);
  };
  EXPECT_EQ(runGame(session.options), 0);
  // The callback refers to locals of this function and must not outlive them.
  headless.script = nullptr;
  return lines;
}

std::vector<Hold> titleToMatch(int frame, int mode, const std::vector<int>& sources) {
  std::vector<Hold> holds;
  int f = frame;
  // Two frames down, eight up, so repeated presses of one key stay separate. From frame 100, Z is
  // held on 100 and 101 and the next press would start at 110.
  auto press = [&](int key) {
    holds.push_back({f, f + 2, key});
    f += 10;
  };
  press(Key::Z);  // confirm the title
  f += 290;       // the closing message and the menu's fade-in
  for (int m = 1; m < mode; ++m) press(Key::Right);
  for (int m = 1; m > mode; --m) press(Key::Left);
  press(Key::X);
  const int defaults[4] = {0, 7, 7, 7};
  for (int row = 0; row < 4; ++row) {
    // Sources wrap 8 -> 0 going right.
    for (int n = (sources[row] - defaults[row] + 9) % 9; n > 0; --n) press(Key::Right);
    press(Key::Down);
  }
  for (int row = 4; row < 7; ++row) press(Key::Down);
  press(Key::Z);  // start
  return holds;
}

void compareWithGolden(const std::string& name, const std::vector<SessionLine>& lines) {
  const std::string path = std::string(SOURCE_DIR) + "/tests/golden/" + name + ".txt";
  // The variable only has to exist; its value is not read. Skipping keeps a recording run from
  // counting as a passed comparison.
  if (std::getenv("QUENTARISO_RECORD")) {
    std::ofstream out(path);
    ASSERT_TRUE(out) << "cannot write " << path;
    for (const SessionLine& l : lines) out << l.text() << '\n';
    GTEST_SKIP() << "recorded " << path;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << "no recording at " << path;
  std::vector<std::string> expected;
  for (std::string l; std::getline(in, l);) expected.push_back(l);
  // Equal sizes are required first, so expected[i] below stays in range.
  ASSERT_EQ(expected.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].text(), expected[i]) << name << " first differs at line " << i + 1;
  }
}

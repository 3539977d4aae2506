/*
 * Plays a standard match from the title with control sources 0, 1, 2 and 4 up to frame 1500 and
 * prints the start of each state line, for the seed in SEED or else 1.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "arena/stage.h"
#include "core/match_state.h"
#include "fighters/controls.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "session.h"
TEST(Scratch, PrintStage) {
  Session s;
  s.holds = titleToMatch(600, 1, {0, 1, 2, 4});
  s.holds.push_back({100, 103, Key::Z});
  s.holds.push_back({230, 233, Key::Z});
  s.lastFrame = 1500;
  s.options.seeded = true;
  s.options.seed = atoi(getenv("SEED") ? getenv("SEED") : "1");
  headlessReset(1, GAME_DIR);
  resetFrameState();
  auto lines = playSession(s);
  for (auto& l : lines) printf("%s\n", l.state.substr(0, 60).c_str());
}

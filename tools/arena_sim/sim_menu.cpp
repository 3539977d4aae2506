/*
 * Steers the game's menu with timed key presses: menuPresses works out the whole list once from
 * the options, and holdSimKeys turns it into the key state of each frame, relying on the list
 * being in frame order.
 */
#include "sim_menu.h"

#include "core/match_state.h"
#include "core/names.h"
#include "platform/headless.h"
#include "platform/platform.h"

std::vector<Press> menuPresses(const SimOptions& o) {
  std::vector<Press> presses = {{100, Key::Z}, {230, Key::Z}, {600, Key::Z}};
  int f = 900;
  auto press = [&](int key) {
    presses.push_back({f, key});
    // Wider than the two frames a press is held, so the same key twice in a row is released in
    // between.
    f += 10;
  };
  if (o.mode == SimMode::Full) press(Key::Right);
  if (o.mode == SimMode::Event) press(Key::Left);
  press(Key::X);
  // Row 0 starts on keyboard 1 (0), the others on the computer (7); 8 is nobody.
  for (int slot = 0; slot < 4; ++slot) {
    const int from = slot == 0 ? 0 : SourceComputer;
    const int to = slot < o.fighters ? SourceComputer : SourceAbsent;
    // Steps right through nine sources, wrapping round: 0 to 7 takes seven presses, 7 to 8 one, 7
    // to 7 none.
    for (int n = (to - from + 9) % 9; n > 0; --n) press(Key::Right);
    press(Key::Down);
  }
  for (int row = 4; row < 7; ++row) press(Key::Down);
  press(Key::Z);
  return presses;
}

bool inBattle() { return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent; }

void holdSimKeys(const std::vector<Press>& presses, int frame) {
  for (bool& k : headless.keys) k = false;
  // The presses come in frame order, and all of them before the first battle.
  const bool pressing = !presses.empty() && frame < presses.back().frame + 2;
  for (const Press& p : presses) {
    if (!pressing || p.frame > frame) break;
    if (frame < p.frame + 2) headless.keys[p.key] = true;
  }
  if (inBattle()) headless.keys[Key::Space] = true;
}

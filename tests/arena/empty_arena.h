// An empty arena for rule tests: fresh platform, the standard battle, an
// all-floor stage with nothing hidden and no danger, no fighters, effects,
// items or bombs, and no pictures or sounds loaded.
#pragma once

#include <cstdint>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/headless.h"

inline void emptyArena(uint32_t seed) {
  headlessReset(seed);
  resetMatch();
  resetShow();
  enterScene(SceneStandard);
  for (int& hidden : stage.hiddenItem) hidden = -1;
  pictures = Pictures{};
  images = ImageBank{};
  sounds = SoundBank{};
}

// What a test leaves behind must not reach the next one.
inline void leaveArena() {
  clearBombs();
  clearItems();
  clearEffects();
  deleteAllFighters();
}

inline void setTile(int column, int row, int code) { stage.tiles[row * StageColumns + column] = code; }
inline int tile(int column, int row) { return stage.tiles[row * StageColumns + column]; }

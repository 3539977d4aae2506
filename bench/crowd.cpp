/*
 * Builds a repeatable crowded battle for benchmarks by writing straight into the game's global
 * state. setUpCrowdedRound runs the whole chain: pictures first, then fighters, then the scene and
 * its clock, and last the bombs, items and effects. The sheets are generated pixels, so no artwork
 * has to be loaded.
 */
#include "crowd.h"

#include <cstdint>
#include <vector>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "fighters/controls.h"
#include "core/match_state.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "items/items.h"
#include "side_panel/side_panel.h"
#include "platform/headless.h"
#include "scenes/battle.h"

#include "fresh_start.h"

// A sheet shaped like the game's own: every 32 x 32 cell keeps a clear
// margin around its picture, and the picture itself has clear pixels here
// and there, so the draws take the keyed path the game takes.
int crowdSheet(int width, int height) {
  std::vector<uint32_t> argb((size_t)width * (size_t)height, 0xff8040c0u);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels 0 to 2 and 29 to 31 of a cell are margin, leaving a 26 x 26 picture. Inside it a
      // pixel is clear where x and y share their low three bits: (11, 19) is clear, (11, 20) is
      // not.
      const bool margin = x % 32 < 3 || x % 32 > 28 || y % 32 < 3 || y % 32 > 28;
      if (margin || ((x ^ y) & 7) == 0) argb[(size_t)y * (size_t)width + (size_t)x] = 0;
    }
  }
  return headlessImage(width, height, argb);
}

namespace {

// fillCrowd picks from these with i % 10, so that divisor must follow the length of the list.
constexpr int CrowdKinds[] = {0, 1, 2, 3, 30, 35, 37, 38, 39, 43};

}  // namespace

void setUpPictures() {
  freshStart(1);
  headless.recording = false;  // the call log would grow without end
  resetMatch();
  const int smallFx = crowdSheet(256, 256), largeFx = crowdSheet(1024, 1024);
  pictures.effects[SheetSmallFx] = smallFx;
  pictures.effects[SheetReadyGo] = crowdSheet(512, 384);
  pictures.effects[SheetResult] = crowdSheet(512, 512);
  pictures.effects[SheetDigits] = crowdSheet(512, 64);
  pictures.effects[SheetLargeFx] = largeFx;
  pictures.effects[SheetStar] = crowdSheet(128, 128);
  images.itempanel = pictures.items = crowdSheet(256, 256);
  images.effectM = largeFx;
  pictures.bombs = crowdSheet(256, 256);
  pictures.stageTiles = crowdSheet(256, 256);
  hud = Hud{crowdSheet(256, 480), crowdSheet(512, 64)};
  images.gage = crowdSheet(256, 480);
  images.WeaponM = crowdSheet(256, 256);
}

void fillCrowd() {
  clearBombs();
  clearItems();
  clearEffects();
  loadStageLayout(cornerLayout);
  int bombs = 0, items = 0;
  for (int cell = 0; cell < StageCells; ++cell) {
    const int x = (cell % StageColumns) * 32, y = (cell / StageColumns) * 32;
    if (stage.tiles[cell] != TileFloor) continue;
    if (bombs < 64 && cell % 2 == 0) {
      // Bombs go on even cells, so cell 6 gets an Area bomb and cell 8 a Plain one, if they are
      // floor.
      layBomb(x, y, cell % 3 == 0 ? BombKind::Area : BombKind::Plain, 3, NO_OWNER, 300, 1 << 30);
      ++bombs;
    } else if (items < 100) {
      // Odd floor cells take items from the start, even ones once 64 bombs are laid.
      spawnItem(x, y, items % ItemKinds, true);
      ++items;
    }
  }
  // Counts slots in use, not calls, so it runs until 300 effects are alive together.
  for (int i = 0; usedSlots(effects.pool) < 300; ++i) {
    spawnEffect((i * 37) % 544, (i * 53) % 480, CrowdKinds[i % 10]);
  }
}

void setUpCrowdedRound() {
  setUpPictures();
  deleteAllFighters();
  for (int slot = 0; slot < 4; ++slot) {
    playerSetup.source[slot] = SourceComputer;
    Player* p = createFighter(crowdSheet(128, 128), slot);
    resetFighterStandard(*p);
    placeAtStartCorner(*p);
  }
  enterScene(SceneStandard);
  // Set after enterScene, so these values stand whatever entering the scene wrote.
  phase = PhasePlay;
  timeLeft = matchSeconds = 180.0f;
  fillCrowd();
}

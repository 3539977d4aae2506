// What each effect kind shows and how it moves, fades and ends.
#include "effects/effects.h"
#include "arena/geometry.h"
#include "core/assets.h"
#include "platform/platform.h"

namespace {
// The factors are single-precision constants; the product is taken wider so
// that 0.95f's shortfall truncates exactly as the banners were tuned to.
void fade(Effect& e, float factor) {
  e.alpha = static_cast<int>(e.alpha * static_cast<double>(factor));
}

// Banners glide in quickly and slow down near where they settle.
int ease(int x, int target) { return static_cast<int>(0.75 * x + target); }

void end(Effect& e) { e.cycles = -1; }

void sinkAndFade(Effect& e) {
  e.y = static_cast<int>(static_cast<double>(0.9f) * e.y + static_cast<double>(54.4f));
  fade(e, 0.95f);
}

// Echoes of a banner drift one pixel a step in one of four directions.
void echo(Effect& e, int dx, int dy) {
  fade(e, 0.95f);
  e.x += dx;
  e.y += dy;
  if (e.age > 60) end(e);
}

void slideOutLeft(Effect& e, int settleSteps, int target) {
  if (e.age < settleSteps) {
    e.x = ease(e.x, target);
  } else {
    e.x -= 16;
  }
  if (e.x < -512) end(e);
}

void slideOutRight(Effect& e, int settleSteps, int target) {
  if (e.age < settleSteps) {
    e.x = ease(e.x, target);
  } else {
    e.x += 16;
  }
  if (e.x > ArenaWidth + e.width / 2) end(e);
}

// The rules of the table. Each sees the age before the step.
bool readyLeavesLeft(Effect& e) { slideOutLeft(e, 90, 64); return false; }
bool readyLeavesRight(Effect& e) { slideOutRight(e, 90, 64); return false; }
bool winnerLeavesLeft(Effect& e) { slideOutLeft(e, 120, 54); return false; }
bool portraitLeaves(Effect& e) { slideOutRight(e, 120, 124); return false; }

bool countFades(Effect& e) {
  fade(e, 0.95f);
  if (e.age > 30) end(e);
  return false;
}

bool goFades(Effect& e) {
  fade(e, 0.97f);
  if (e.age > 90) end(e);
  return false;
}

bool echoLeft(Effect& e) { echo(e, -1, 0); return false; }
bool echoRight(Effect& e) { echo(e, 1, 0); return false; }
bool echoUp(Effect& e) { echo(e, 0, -1); return false; }
bool echoDown(Effect& e) { echo(e, 0, 1); return false; }

bool resultSinks(Effect& e) {
  if (e.age > 120) sinkAndFade(e);
  if (e.age > 180) end(e);
  return false;
}

// The defeat animation hands over strip by strip: spin, sink, flash, puffs.
bool handOverAtEnd(Effect& e) {
  if (e.cycles != 0) return false;
  end(e);
  return true;
}

// A puff on each step of the last loop.
bool puffsOnLastLoop(Effect& e) { return e.cycles == 0; }

bool numberRises(Effect& e) {
  e.y -= 1;
  fade(e, 0.97f);
  if (e.age >= 90) end(e);
  return false;
}

bool smokeRises(Effect& e) {
  e.y -= 1;
  fade(e, 0.999f);
  return false;
}

bool panelFalls(Effect& e) {
  e.y += 2;
  if (e.y > 544) end(e);
  return false;
}

constexpr EffectCell Small{0, 0, 32, 32};
constexpr EffectCell Large{0, 0, 128, 128};
constexpr EffectCell Banner{0, 0, 512, 128};
// The rule under the ready banner's word, at the same place in its cell.
constexpr EffectCell ReadyRule{0, 384, 512, 128};
constexpr EffectCell GoCell{0, 256, 256, 128};
constexpr EffectCell DrawGameCell{0, 384, 512, 128};
constexpr EffectCell VictoryCell{0, 256, 512, 128};
constexpr EffectCell NoCell{0, 0, 0, 0};
// The countdown's digits and the players' pictures: 128-pixel cells side by
// side on the second row of their sheets.
constexpr EffectCell secondRow(int i) { return {128 * i, 128, 128, 128}; }
// Slow smoke starts at a random point of its loop so that a burst of it
// does not pulse in step.
constexpr int SmokeLoop = 8 * 4;

}  // namespace

// kind, sheet, row, frames, ticksPerFrame, cell, cycles, alpha, randomTick, rule, next
constexpr EffectKindRow effectKindTable[EffectKinds] = {
    {EffectBlastFlame, SheetSmallFx, 0, 8, 2, Small, 0, 255, 0, nullptr, NoEffect},
    {EffectBlastBurst, SheetSmallFx, 1, 8, 3, Small, 0, 255, 0, nullptr, NoEffect},
    {EffectDebris, SheetSmallFx, 2, 8, 3, Small, 0, 255, 0, nullptr, NoEffect},
    {EffectFuseSpark, SheetSmallFx, 3, 8, 2, Small, 0, 255, 0, nullptr, NoEffect},
    {EffectReadyFromRight, SheetReadyGo, 0, 0, 0, ReadyRule, 0, 255, 0, readyLeavesLeft, NoEffect},
    {EffectReadyFromLeft, SheetReadyGo, 0, 0, 0, Banner, 0, 255, 0, readyLeavesRight, NoEffect},
    {EffectCountThree, SheetReadyGo, 0, 0, 0, secondRow(0), 0, 255, 0, countFades, NoEffect},
    {EffectCountTwo, SheetReadyGo, 0, 0, 0, secondRow(1), 0, 255, 0, countFades, NoEffect},
    {EffectCountOne, SheetReadyGo, 0, 0, 0, secondRow(2), 0, 255, 0, countFades, NoEffect},
    {EffectGo, SheetReadyGo, 0, 0, 0, GoCell, 0, 255, 0, goFades, NoEffect},
    {EffectGoEchoLeft, SheetReadyGo, 0, 0, 0, GoCell, 0, 255, 0, echoLeft, NoEffect},
    {EffectGoEchoRight, SheetReadyGo, 0, 0, 0, GoCell, 0, 255, 0, echoRight, NoEffect},
    {EffectGoEchoUp, SheetReadyGo, 0, 0, 0, GoCell, 0, 255, 0, echoUp, NoEffect},
    {EffectGoEchoDown, SheetReadyGo, 0, 0, 0, GoCell, 0, 255, 0, echoDown, NoEffect},
    {EffectWinner, SheetResult, 0, 0, 0, Banner, 0, 255, 0, winnerLeavesLeft, NoEffect},
    {EffectUnused, NoSheet, 0, 0, 0, NoCell, 0, 255, 0, nullptr, NoEffect},
    {EffectDrawGame, SheetResult, 0, 0, 0, DrawGameCell, 0, 255, 0, resultSinks, NoEffect},
    {EffectDrawGameEchoLeft, SheetResult, 0, 0, 0, DrawGameCell, 0, 255, 0, echoLeft, NoEffect},
    {EffectDrawGameEchoRight, SheetResult, 0, 0, 0, DrawGameCell, 0, 255, 0, echoRight, NoEffect},
    {EffectDrawGameEchoUp, SheetResult, 0, 0, 0, DrawGameCell, 0, 255, 0, echoUp, NoEffect},
    {EffectDrawGameEchoDown, SheetResult, 0, 0, 0, DrawGameCell, 0, 255, 0, echoDown, NoEffect},
    {EffectVictory, SheetResult, 0, 0, 0, VictoryCell, 0, 255, 0, resultSinks, NoEffect},
    {EffectVictoryEchoLeft, SheetResult, 0, 0, 0, VictoryCell, 0, 255, 0, echoLeft, NoEffect},
    {EffectVictoryEchoRight, SheetResult, 0, 0, 0, VictoryCell, 0, 255, 0, echoRight, NoEffect},
    {EffectVictoryEchoUp, SheetResult, 0, 0, 0, VictoryCell, 0, 255, 0, echoUp, NoEffect},
    {EffectVictoryEchoDown, SheetResult, 0, 0, 0, VictoryCell, 0, 255, 0, echoDown, NoEffect},
    {EffectPortrait1, SheetResult, 0, 0, 0, secondRow(0), 0, 255, 0, portraitLeaves, NoEffect},
    {EffectPortrait2, SheetResult, 0, 0, 0, secondRow(1), 0, 255, 0, portraitLeaves, NoEffect},
    {EffectPortrait3, SheetResult, 0, 0, 0, secondRow(2), 0, 255, 0, portraitLeaves, NoEffect},
    {EffectPortrait4, SheetResult, 0, 0, 0, secondRow(3), 0, 255, 0, portraitLeaves, NoEffect},
    {EffectPuff, SheetSmallFx, 4, 8, 3, Small, 0, 255, 0, nullptr, NoEffect},
    {EffectDefeatSpin, SheetSmallFx, 5, 4, 1, Small, 20, 255, 0, handOverAtEnd, EffectDefeatSink},
    {EffectDefeatSink, SheetSmallFx, 6, 2, 8, Small, 2, 255, 0, handOverAtEnd, EffectDefeatFlash},
    {EffectDefeatFlash, SheetSmallFx, 7, 2, 4, Small, 5, 255, 0, puffsOnLastLoop, EffectPuff},
    {EffectNumber, SheetDigits, 0, 0, 0, NoCell, 0, 255, 0, numberRises, NoEffect},
    {EffectShellTrail, SheetLargeFx, 0, 8, 1, Large, 0, 255, 0, nullptr, NoEffect},
    {EffectLargeBurst, SheetLargeFx, 1, 8, 3, Large, 0, 255, 0, nullptr, NoEffect},
    {EffectRingBurst, SheetLargeFx, 2, 8, 4, Large, 0, 255, 0, nullptr, NoEffect},
    {EffectSmoke, SheetLargeFx, 3, 8, 4, Large, 6, 128, SmokeLoop, smokeRises, NoEffect},
    {EffectSprayFlame, SheetSmallFx, 0, 8, 1, Small, 0, 255, 4, nullptr, NoEffect},
    {EffectShotFlash, SheetSmallFx, 0, 8, 1, Small, 0, 255, 0, nullptr, NoEffect},
    {EffectNotesCyan, SheetLargeFx, 5, 8, 3, Large, 0, 255, 0, nullptr, NoEffect},
    {EffectNotesPink, SheetLargeFx, 6, 8, 3, Large, 0, 255, 0, nullptr, NoEffect},
    {EffectPurpleSmoke, SheetLargeFx, 4, 8, 4, Large, 6, 128, SmokeLoop, smokeRises, NoEffect},
    // Drawn from the item panels by its `panel` (effects/effect_draw.cpp).
    {EffectFallingPanel, NoSheet, 0, 0, 0, NoCell, 1, 255, 0, panelFalls, NoEffect},
    // Its row is drawn at random (spawnDecorations).
    {EffectStar, SheetStar, 0, 4, 8, Small, 0, 255, 0, nullptr, NoEffect},
};

namespace {
constexpr bool tableInKindOrder() {
  for (int kind = 0; kind < EffectKinds; ++kind) {
    if (effectKindTable[kind].kind != kind) return false;
  }
  return true;
}
static_assert(tableInKindOrder(), "one row per effect kind, in kind order");

const EffectKindRow* rowOf(int kind) {
  return kind >= 0 && kind < EffectKinds ? &effectKindTable[kind] : nullptr;
}
}  // namespace

void initEffectKind(Effect& e) {
  const EffectKindRow* k = rowOf(e.kind);
  if (k == nullptr) return;
  e.sheet = k->sheet == NoSheet ? 0 : pictures.effects[k->sheet];
  e.row = k->row;
  e.frameCount = k->frames;
  e.ticksPerFrame = k->ticksPerFrame;
  e.cellX = k->cell.x;
  e.cellY = k->cell.y;
  e.width = k->cell.width;
  e.height = k->cell.height;
  e.cycles = k->cycles;
  e.alpha = k->alpha;
  e.tick = k->randomTick > 0 ? showRandom(k->randomTick) : 0;
}

bool kindHasRule(int kind) {
  const EffectKindRow* k = rowOf(kind);
  return k != nullptr && k->rule != nullptr;
}

int applyEffectRule(Effect& e) {
  const EffectKindRow* k = rowOf(e.kind);
  if (k == nullptr || k->rule == nullptr) return NoEffect;
  return k->rule(e) ? k->next : NoEffect;
}

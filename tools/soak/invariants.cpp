// The checks, each walking one kind of thing in the arena and naming the
// first thing it finds out of place, with the values that show it.
#include "invariants.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "check_parts.h"

// Formats into a fixed buffer of 320 bytes; vsnprintf cuts a longer message to 319 characters and
// still ends it with a null, so an overlong description loses its tail and nothing is overrun.
std::string say(const char* format, ...) {
  char text[320];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string checkFrameState() {
  if (!inBattle()) return {};
  // Round setup is exempt, so a round number below 1 is accepted until that phase is over.
  if (phase != PhaseRoundSetup && roundNumber < 1) {
    return say("round under way without a round number: phase %d roundNumber %d", phase,
               roundNumber);
  }
  // The cast drops any fraction, so comparing back catches a value such as 120.5, which becomes
  // 120. Of the whole numbers only 90, 120, 150 and 180 pass: 100 is in range but leaves 10 when
  // divided by 30.
  const int seconds = (int)matchSeconds;
  if ((float)seconds != matchSeconds || !within(seconds, 90, 180) || seconds % 30 != 0) {
    return say("match length no menu offers: matchSeconds %.3f", (double)matchSeconds);
  }
  // Only the upper end is tested here; a clock below zero passes this check.
  if (timeLeft > matchSeconds) {
    return say("round time out of range: timeLeft %.3f, matchSeconds %.0f", (double)timeLeft,
               (double)matchSeconds);
  }
  return {};
}

std::string checkNothingOutsideBattle() {
  if (inBattle()) return {};
  for (int slot = 0; slot < 4; ++slot) {
    if (playerAt(slot) != nullptr) {
      return say("fighter left over outside a battle: scene %d slot %d", scene, slot);
    }
  }
  const int bombs = usedSlots(bombPool.pool);
  const int items = usedSlots(itemField.pool);
  if (bombs != 0 || items != 0) {
    return say("bombs or items left over outside a battle: scene %d bombs %d items %d", scene,
               bombs, items);
  }
  return {};
}

std::string checkStageGrid() {
  if (!inBattle()) return {};
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      const int tile = tileOfCell(column, row);
      const bool border =
          row == 0 || column == 0 || row == StageRows - 1 || column == StageColumns - 1;
      // Runs before the border test, so an unknown code on the border is reported as a bad code,
      // while a known code other than a wall there is reported as a hole.
      if (tile != TileFloor && tile != TileWall && tile != TileSoft && tile != bombCell) {
        return say("no such cell code: cell (%d, %d) tile %d", column, row, tile);
      }
      if (border && tile != TileWall) {
        return say("hole in the border wall: cell (%d, %d) tile %d", column, row, tile);
      }
    }
  }
  return {};
}

std::string checkItems() {
  for (int slot = 0; slot < ItemSlots; ++slot) {
    if (!slotInUse(itemField.pool, slot)) continue;
    const Item& item = itemField.pool.slots[slot];
    // Must come before the tile lookup: it proves that both coordinates are whole cells within the
    // grid, which keeps the index into stage.tiles in bounds.
    if (!onCellCorner(item.x, item.y)) {
      return say("item outside the arena: slot %d at (%d, %d)", slot, item.x, item.y);
    }
    if (tileOfCell(item.x / CellSize, item.y / CellSize) == TileWall) {
      return say("item inside a wall: slot %d at (%d, %d)", slot, item.x, item.y);
    }
  }
  return {};
}

std::string checkEffects() {
  for (int slot = 0; slot < EffectSlots; ++slot) {
    if (!slotInUse(effects.pool, slot)) continue;
    // An effect with a frameCount of 0 or less is not tested. With 4 frames of 3 ticks each, ticks
    // 0 to 12 pass and 13 is reported.
    const Effect& e = effects.pool.slots[slot];
    // Smoke starts anywhere from 0 to a whole loop, the end included: a
    // cloud spawned after the effects' pass shows that one tick once.
    if (e.frameCount > 0 &&
        (e.ticksPerFrame <= 0 || !within(e.tick, 0, e.frameCount * e.ticksPerFrame))) {
      return say(
          "effect animation out of range: slot %d kind %d tick %d ticksPerFrame %d frameCount %d",
          slot, e.kind, e.tick, e.ticksPerFrame, e.frameCount);
    }
  }
  return {};
}

// A negative result from a helper means that pool agrees, so one message covers all four pools and
// the entries of 0 or more point at the trouble. The words are compared only once the bits agree.
std::string checkPoolBits() {
  const int bombs = firstBitAstray(bombPool.pool), items = firstBitAstray(itemField.pool);
  const int shown = firstBitAstray(effects.pool), events = firstBitAstray(eventBoard.pool);
  if (bombs >= 0 || items >= 0 || shown >= 0 || events >= 0) {
    return say("a pool's used bit and flag disagree: bomb %d item %d effect %d event %d", bombs,
               items, shown, events);
  }
  const int bombWord = firstWordAstray(bombPool.pool), itemWord = firstWordAstray(itemField.pool);
  const int shownWord = firstWordAstray(effects.pool), eventWord = firstWordAstray(eventBoard.pool);
  if (bombWord < 0 && itemWord < 0 && shownWord < 0 && eventWord < 0) return {};
  return say("a pool's used words astray: bomb %d item %d effect %d event %d", bombWord, itemWord,
             shownWord, eventWord);
}

std::string checkMatchClock(ClockWatch& watch) {
  const bool playing = inBattle() && phase == PhasePlay;
  std::string found;
  // Two looks are compared only when both fall in play in the same scene and round; otherwise the
  // clock being set for a new round would look like a rise.
  if (playing && watch.playing && watch.scene == scene && watch.round == roundNumber) {
    if (timeLeft > watch.timeLeft) {
      found = say("round time rose during play: round %d timeLeft %.3f -> %.3f", roundNumber,
                  (double)watch.timeLeft, (double)timeLeft);
    } else if (watch.timeLeft - timeLeft > MostClockFallPerLook) {
      // The limit comes to 0.129 seconds: a fall from 60.000 to 59.872 passes, one to 59.870 is
      // reported.
      found = say("round time fell faster than a frame runs: round %d timeLeft %.3f -> %.3f",
                  roundNumber, (double)watch.timeLeft, (double)timeLeft);
    }
  }
  // Stored even after a fault or outside play, so the next look is measured from this one and a
  // single jump is not reported again on every later frame.
  watch = ClockWatch{playing, scene, roundNumber, timeLeft};
  return found;
}

std::string checkInvariants(LookBack& last) {
  // The order decides which fault is named when several hold at once, because the loop below stops
  // at the first message.
  std::string (*const checks[])() = {
      checkDescribedRanges,  checkFrameState, checkNothingOutsideBattle,
      checkStageGrid,        checkFighters,   checkRoundHasFighters,
      checkBombs,            checkBombsOut,   checkItems,
      checkEffects,          checkPoolBits,
  };
  std::string found;
  for (auto check : checks) {
    found = check();
    if (!found.empty()) break;
  }
  // The two that remember run every time, so that what they keep stays fresh.
  const std::string clock = checkMatchClock(last.clock);
  const std::string carried = checkCarriers(last.holds);
  // A fault from the loop outranks the clock's, and the clock's outranks the carriers'.
  if (found.empty()) found = clock;
  if (found.empty()) found = carried;
  // There is no break, but once something is found the remaining checks are not called. That is
  // harmless only because these three take no look-back state to keep up to date.
  for (auto check : {checkBombLists, checkItemLists, checkDangerLayer}) {
    if (found.empty()) found = check();
  }
  return found;
}

// The one description of every field of the match record: the digests, the
// byte-for-byte checks and the dumps all walk it, so a field added to a
// record and left out here shows at once (the coverage test adds up the
// described bytes against the size of the record).
//
// A walker `v` offers:
//   v.field(name, value, flags[, range])   one int, float, unsigned, byte or flag
//   v.array(name, values, flags[, range])  a fixed array of them
//   v.slots(name, records, used, folding, describe)
//                                          a fixed set of slots, each empty or
//                                          holding a record that `describe` walks
// InReplay marks what the replays' digest folds: the kept replays' end
// digests were taken over exactly these fields, in this order, so neither
// may change. Everything else is described without it.
//
// A field that has a valid range carries it: the values it may hold between
// two frames, both ends included (for an array, every element; for a slot's
// record, while the slot is used). The soak checks every one of them after
// every frame, so a field described with its range is checked from then on.
// A field without one holds any value, or a value that only other fields
// bound; the soak checks those relations by hand.
#pragma once

#include "core/match.h"
#include "core/names.h"

constexpr unsigned InReplay = 1;

struct ValidRange {
  double lo;
  double hi;
};
constexpr ValidRange AnyValue{-1e300, 1e300};
constexpr ValidRange AtLeast(double lo) { return {lo, AnyValue.hi}; }
constexpr ValidRange AtMost(double hi) { return {AnyValue.lo, hi}; }
constexpr ValidRange Flag{0, 1};
constexpr bool anyValue(ValidRange r) { return r.lo <= AnyValue.lo && r.hi >= AnyValue.hi; }

// How the replays' digest folds a set of slots: every slot's "filled" as 0
// or 1, then the record when filled; or only the used slots, each as its
// index followed by its record.
enum class SlotFolding { EveryFilled, UsedWithIndex };

template <typename V, typename P>
void describePlayer(V& v, P& p) {
  v.field("aiState", p.aiState, InReplay);
  v.field("aiWaited", p.aiWaited, InReplay);
  v.field("holding", p.holding, InReplay, Flag);
  v.field("aiming", p.aiming, InReplay, Flag);
  v.field("spare", p.spare, 0);
  v.field("hp", p.hp, InReplay, AtMost(10000));
  v.field("damageTaken", p.damageTaken, InReplay);
  v.field("wins", p.wins, InReplay, AtLeast(0));
  v.field("lockTimer", p.lockTimer, InReplay, {0, 60});
  v.field("prevInput", p.prevInput, InReplay);
  v.field("cellWidth", p.cellWidth, InReplay);
  v.field("cellHeight", p.cellHeight, InReplay);
  // Inside the hard walls round the border; a full-power match starts at (0, 0).
  v.field("x", p.x, InReplay, {0, 15 * CellSize});
  v.field("y", p.y, InReplay, {0, 13 * CellSize});
  v.field("heldBomb", p.heldBomb, InReplay);
  v.field("abilities", p.abilities, InReplay, {0, 7});
  v.field("dead", p.dead, InReplay, Flag);
  v.field("bombCapacity", p.bombCapacity, InReplay, {1, 8});
  v.field("bombKind", p.bombKind, InReplay, {BombKind::Plain, BombKind::Heavy});
  v.field("bombsOut", p.bombsOut, InReplay, {0, BombSlots});
  v.field("blastRange", p.blastRange, InReplay, {3, 16});
  v.field("speed", p.speed, InReplay, {1, 6});
  v.field("power", p.power, InReplay, AtLeast(0));
  v.field("shownPower", p.shownPower, InReplay);
  v.field("rockets", p.rockets, InReplay, AtLeast(0));
  v.field("invincibleTimer", p.invincibleTimer, InReplay, AtLeast(0));
  v.field("speedBonus", p.speedBonus, InReplay, {0, 10});
  v.field("sprayFuel", p.sprayFuel, InReplay, AtLeast(0));
  v.field("sniperShots", p.sniperShots, InReplay, AtLeast(0));
  v.field("fuse", p.fuse, InReplay, {60, 180});
  v.field("hurtTimer", p.hurtTimer, InReplay, {0, 180});
  v.field("slot", p.slot, InReplay, {0, 3});
  v.field("updateCount", p.updateCount, InReplay);
  v.field("cycle", p.cycle, InReplay, {0, 60});
  v.field("facing", p.facing, InReplay, {0, 3});
  v.field("animCounter", p.animCounter, InReplay);
  v.field("animTicks", p.animTicks, InReplay);
  v.field("animFrames", p.animFrames, InReplay);
}

template <typename V, typename B>
void describeBomb(V& v, B& b) {
  // Thrown bombs leave one edge and come back in at the other; with the arc
  // they reach up to a cell beyond the playfield.
  v.field("x", b.x, InReplay, {-32, 560});
  v.field("y", b.y, InReplay, {-32, 496});
  v.field("launchX", b.launchX, InReplay);
  v.field("launchY", b.launchY, InReplay);
  v.field("flownX", b.flownX, InReplay);
  v.field("flownY", b.flownY, InReplay);
  v.field("targetX", b.targetX, InReplay);
  v.field("targetY", b.targetY, InReplay);
  v.field("width", b.width, 0);
  v.field("height", b.height, 0);
  v.field("flightCells", b.flightCells, InReplay);
  v.field("direction", b.direction, InReplay, {0, 3});
  v.field("fuseRunning", b.fuseRunning, InReplay, Flag);
  v.field("pierce", b.pierce, InReplay, Flag);
  // Only the results read it: who gets the kill of a shell or a shot.
  v.field("firedBy", b.firedBy, 0, {0, 4});
  v.field("spare", b.spare, 0);
  v.field("owner", b.owner, InReplay);
  v.field("carrier", b.carrier, InReplay);
  v.field("kind", b.kind, InReplay, {BombKind::Spent, BombKind::Giant});
  v.field("motion", b.motion, InReplay, {BombMotion::Resting, BombMotion::Sliding});
  v.field("fuse", b.fuse, InReplay, {60, 300});
  v.field("range", b.range, InReplay);
  v.field("damage", b.damage, InReplay);
  v.field("elapsed", b.elapsed, InReplay, {0, 300});
  v.field("animRow", b.animRow, InReplay);
  v.field("animCounter", b.animCounter, InReplay);
  v.field("animTicks", b.animTicks, InReplay);
  v.field("animFrames", b.animFrames, InReplay);
}

template <typename V, typename I>
void describeItem(V& v, I& item) {
  v.field("x", item.x, InReplay, {0, (StageColumns - 1) * CellSize});
  v.field("y", item.y, InReplay, {0, (StageRows - 1) * CellSize});
  v.field("kind", item.kind, InReplay, {0, ItemKinds - 1});
  v.field("age", item.age, InReplay, AtLeast(0));
}

template <typename V, typename E>
void describeStageEvent(V& v, E& e) {
  v.field("timer", e.timer, InReplay, AtLeast(0));
  v.field("kind", e.kind, InReplay, {0, StageEventKinds - 1});
  v.field("eventPhase", e.eventPhase, InReplay, {EventPhase::Warning, EventPhase::Delivery});
}

template <typename V, typename R>
void describeRound(V& v, R& r) {
  v.field("scene", r.scene, InReplay, {SceneTitle, SceneEvent});
  v.field("phase", r.phase, InReplay, {0, 6});
  v.field("phaseTimer", r.phaseTimer, InReplay);
  v.field("roundNumber", r.roundNumber, InReplay, AtLeast(0));
  v.field("pauseState", r.pauseState, InReplay, {0, 4});
  v.field("fallingBombs", r.fallingBombs, InReplay, Flag);
  v.field("speedLimit", r.speedLimit, InReplay, {1, 6});
  v.field("timeLeft", r.timeLeft, InReplay, {0, 180});
  v.field("matchSeconds", r.matchSeconds, InReplay, {0, 180});
}

// The running battle's rules follow from the scene, so the replays need not fold them.
template <typename V, typename R>
void describeRules(V& v, R& r) {
  v.field("rules.battle", r.battle, 0);
  v.field("rules.hitPoints", r.hitPoints, 0);
  v.field("rules.damageNumbers", r.damageNumbers, 0);
  v.field("rules.rippleChains", r.rippleChains, 0);
  v.field("rules.aliveNeedsHp", r.aliveNeedsHp, 0);
  v.field("rules.easesPower", r.easesPower, 0);
  v.field("rules.firstPlayStep", r.firstPlayStep, 0);
  v.field("rules.panel", r.panel, 0);
  v.field("rules.hiddenItems", r.hiddenItems, 0);
  v.field("rules.openStage", r.openStage, 0);
}

// What the replays do not fold: the choices and counters around the match.
template <typename V, typename M>
void describeSettings(V& v, M& m) {
  v.array("playerSetup.source", m.playerSetup.source, 0, {-1, SourceAbsent});
  // Read by the computer fighters' play; no kept replay's digest folds it.
  v.array("playerSetup.strength", m.playerSetup.strength, 0, {StrengthNormal, StrengthHard});
  v.field("menu.mode", m.menu.mode, 0, {0, 2});
  v.array("menu.controls", m.menu.controls, 0, {0, SourceAbsent});
  v.field("menu.speedLimit", m.menu.speedLimit, 0, {1, 6});
  v.field("menu.fallingBombs", m.menu.fallingBombs, 0, Flag);
  v.field("menu.seconds", m.menu.seconds, 0, {90, 180});
  v.field("menu.row", m.menu.row, 0, {0, 8});
  v.field("menu.lastPad", m.menu.lastPad, 0);
  v.field("menu.goal", m.menu.goal, 0, {0, 10});
  v.array("menu.strength", m.menu.strength, 0, {StrengthNormal, StrengthHard});
  v.field("counters.skipState", m.counters.skipState, 0);
  v.field("counters.pauseFrames", m.counters.pauseFrames, 0);
  v.field("counters.eventSkipState", m.counters.eventSkipState, 0);
  v.field("counters.eventPauseFrames", m.counters.eventPauseFrames, 0);
  v.field("counters.pauseHeld", m.counters.pauseHeld, 0);
  v.field("remembered.mode", m.remembered.mode, 0, {0, 2});
  v.array("remembered.controls", m.remembered.controls, 0, {0, SourceAbsent});
  v.field("remembered.speedLimit", m.remembered.speedLimit, 0, {1, 6});
  v.field("remembered.fallingBombs", m.remembered.fallingBombs, 0, Flag);
  v.field("remembered.seconds", m.remembered.seconds, 0, {90, 180});
  v.field("remembered.goal", m.remembered.goal, 0, {0, 10});
  v.array("remembered.strength", m.remembered.strength, 0, {StrengthNormal, StrengthHard});
  v.field("remembered.menuVersion", m.remembered.menuVersion, 0, {MenuBeforeGoal, MenuOwnBack});
  v.array("remembered.lengths", m.remembered.lengths, 0, {90, 180});
}

// The goal and the results' figures: the rules never read the figures, and
// the goal ends a match only after its last round, so no kept replay folds them.
template <typename V, typename T>
void describeTally(V& v, T& t) {
  v.field("tally.goal", t.goal, 0, {0, 10});
  v.array("tally.kills", t.kills, 0, AtLeast(0));
  v.array("tally.ownBombDeaths", t.ownBombDeaths, 0, AtLeast(0));
  v.array("tally.itemsTaken", t.itemsTaken, 0, AtLeast(0));
  v.array("tally.downedBy", t.downedBy, 0, {NobodyToBlame, 3});
  v.array("tally.fallsToOthers", t.fallsToOthers, 0, AtLeast(0));
  v.array("tally.fallsToStage", t.fallsToStage, 0, AtLeast(0));
  v.field("tally.choice", t.choice, 0, Flag);
  v.field("tally.lastPad", t.lastPad, 0);
}

// `m` is a Match or a const Match.
template <typename V, typename M>
void describeMatch(V& v, M& m) {
  describeRound(v, m.round);
  v.array("stage.tiles", m.stage.tiles, InReplay, {0, bombCell});
  v.array("stage.hiddenItem", m.stage.hiddenItem, InReplay, {-1, ItemKinds - 1});
  v.array("stage.danger", m.stage.danger, 0);
  v.array("stage.hideCount", m.stage.hideCount, 0);
  v.field("stage.dangerFresh", m.stage.dangerFresh, 0, Flag);
  v.array("stage.dangerAll", m.stage.dangerAll, 0, AtLeast(0));
  v.array("stage.dangerLater", m.stage.dangerLater, 0, AtLeast(0));
  v.array("stage.dangerArms", m.stage.dangerArms, 0, {0, StageColumns - 1});
  v.array("stage.dangerReach", m.stage.dangerReach, 0, {0, StageColumns});
  v.array("stage.dangerDisc", m.stage.dangerDisc, 0);
  v.array("stage.dangerSpare", m.stage.dangerSpare, 0);
  v.array("stage.dangerBombsNoted", m.stage.dangerBombsNoted, 0);
  v.array("stage.dangerCellsNoted", m.stage.dangerCellsNoted, 0);
  v.slots("fighter", m.players.fighter, m.players.filled, SlotFolding::EveryFilled,
          [](V& w, auto& p) { describePlayer(w, p); });
  v.slots("bomb", m.bombs.pool.slots, m.bombs.pool.used, SlotFolding::UsedWithIndex,
          [](V& w, auto& b) { describeBomb(w, b); });
  // The used flags again as bits, for the pool's walks: no replay folds them.
  v.array("bomb.usedBits", m.bombs.pool.usedBits, 0);
  v.field("bomb.usedWords", m.bombs.pool.usedWords, 0);
  // The bombs by cell: they follow from the bombs, so the replays need not fold them.
  v.array("bombs.cellFirst", m.bombs.cellFirst, 0, {0, BombSlots});
  v.array("bombs.nextInCell", m.bombs.nextInCell, 0, {0, BombSlots});
  v.field("items.glintTimer", m.items.glintTimer, 0, {0, 180});
  v.slots("item", m.items.pool.slots, m.items.pool.used, SlotFolding::UsedWithIndex,
          [](V& w, auto& item) { describeItem(w, item); });
  v.array("item.usedBits", m.items.pool.usedBits, 0);
  v.field("item.usedWords", m.items.pool.usedWords, 0);
  // Follows from the items, so the replays need not fold it.
  v.array("items.cellFirst", m.items.cellFirst, 0, {0, ItemSlots});
  v.array("items.nextInCell", m.items.nextInCell, 0, {0, ItemSlots});
  v.slots("event", m.events.pool.slots, m.events.pool.used, SlotFolding::UsedWithIndex,
          [](V& w, auto& e) { describeStageEvent(w, e); });
  v.array("event.usedBits", m.events.pool.usedBits, 0);
  v.field("event.usedWords", m.events.pool.usedWords, 0);
  describeSettings(v, m);
  describeRules(v, m.rules);
  describeTally(v, m.tally);
}

template <typename V, typename E>
void describeEffect(V& v, E& e) {
  v.field("sheet", e.sheet, 0);
  // Effects drift, slide and rise well past the screen, but not without end.
  v.field("x", e.x, 0, {-1024, 1824});
  v.field("y", e.y, 0, {-1024, 1504});
  v.field("width", e.width, 0);
  v.field("height", e.height, 0);
  v.field("cellX", e.cellX, 0);
  v.field("cellY", e.cellY, 0);
  v.field("kind", e.kind, 0, {0, EffectKinds - 1});
  v.field("panel", e.panel, 0);
  v.field("age", e.age, 0);
  v.field("value", e.value, 0);
  v.field("alpha", e.alpha, 0, {0, 255});
  v.field("cycles", e.cycles, 0, AtLeast(0));
  v.field("row", e.row, 0);
  v.field("tick", e.tick, 0);
  v.field("ticksPerFrame", e.ticksPerFrame, 0);
  v.field("frameCount", e.frameCount, 0, AtLeast(0));
}

// `s` is a Show or a const Show.
template <typename V, typename S>
void describeShow(V& v, S& s) {
  v.slots("effect", s.effects.pool.slots, s.effects.pool.used, SlotFolding::UsedWithIndex,
          [](V& w, auto& e) { describeEffect(w, e); });
  v.array("effect.usedBits", s.effects.pool.usedBits, 0);
  v.field("effect.usedWords", s.effects.pool.usedWords, 0);
  v.array("music.played", s.music.played, 0, Flag);
  v.field("shake", s.shake, 0);
  v.field("shakeX", s.shakeX, 0);
  v.field("shakeY", s.shakeY, 0);
  v.field("menuSlide", s.menuSlide, 0);
  v.array("shiverX", s.shiverX, 0, {0, 6});
  v.array("shiverY", s.shiverY, 0, {0, 6});
  v.array("gaugeLit", s.gaugeLit, 0, AtLeast(0));
}

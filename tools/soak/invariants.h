// What must hold between any two update steps of the game, whatever the
// fighters did. Each check reads the game's shared objects and returns a
// one-line description of the first thing it finds wrong ("what: values"),
// or an empty string when all is well.
#pragma once

#include <string>

// What the clock check keeps from one look at a match to the next.
struct ClockWatch {
  bool playing = false;  // the last look found a round in play
  int scene = -1;
  int round = -1;
  float timeLeft = 0.0f;
};

// Which bomb slot each fighter was last seen carrying, and whether that bomb
// was really there, held by it.
struct HoldWatch {
  int slot[4] = {-1, -1, -1, -1};  // -1: not carrying
  bool real[4] = {};
  int round = -1;
};

// What the checks that compare one look with the last keep between looks.
struct LookBack {
  ClockWatch clock;
  HoldWatch holds;
};

// The most a round's clock may fall between two looks: one frame of
// fast-forward, eight steps of 0.016 seconds, and a little for rounding.
constexpr float MostClockFallPerLook = 8 * 0.016f + 0.001f;

// Every field that core/match_fields.h describes with a range, in the
// match and the show: the first one outside it, named as the description
// names it ("field out of range: bomb[3].fuse 20, allowed 60 to 300").
std::string checkDescribedRanges();
// In a battle: the round number, the match length the menu offered and a
// clock within it.
std::string checkFrameState();
// Outside the battles nobody is in a slot and no bomb or item is left.
std::string checkNothingOutsideBattle();
// Cell codes, and hard walls all round the border.
std::string checkStageGrid();
// Every filled slot: its place in the arena and the fields that the rules
// bound by other fields (speed by the limit, wins by the rounds, ...).
std::string checkFighters();
// During play at least two fighters are still in it; otherwise the round
// would have gone to the judge.
std::string checkRoundHasFighters();
// Every bomb: kind, motion, owner, fuse, and where it may be for its motion.
std::string checkBombs();
// Each fighter's bombsOut against the live bombs it owns in the pool.
std::string checkBombsOut();
// Held bombs and the fighters holding them point at each other, and a
// carried bomb stays in the pool until it is thrown. Updates `watch`.
std::string checkCarriers(HoldWatch& watch);
std::string checkItems();
// Every pool's used bits say what its used flags say, and its used words
// which words of bits hold any.
std::string checkPoolBits();
std::string checkEffects();
// The bombs and the items by cell (core/cell_lists.h) are what lists made
// afresh from their pools would be.
std::string checkBombLists();
std::string checkItemLists();
// While stage.dangerFresh says so, the danger layer, once the changes noted
// since its last refresh are followed, is what buildDanger makes of the
// bombs, cells and items as they now stand, and what it is counted from is
// what computeDanger makes. The match is left as it was.
std::string checkDangerLayer();
// The round's clock never rises during play, nor falls faster than one
// frame can make it. Updates `watch`.
std::string checkMatchClock(ClockWatch& watch);

// Every check above in turn: the first violation, or "". Meant to be
// called once a frame; `last` starts empty. The lists kept for look-ups
// come last: a rule broken by hand is named by its own check first.
std::string checkInvariants(LookBack& last);

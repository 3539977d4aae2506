// How the three battles differ, as one record: the scene that starts a
// match stores its battle's record in the match (`battleRules`), and the
// rules below the scenes read its fields instead of asking which scene runs.
// Plain ints, so the record copies and digests like the rest of the match.
#pragma once

#include "core/names.h"

// What the side panel shows beside the arena.
enum PanelLayout {
  NoPanel = 0,
  StandardPanel = 1,   // wins and powers under the standard battle's title
  FullPowerPanel = 2,  // the same under the full-power battle's title
  HitPointPanel = 3,   // wins, power and the hit-point gauges
};

// Which column of the item table's hidden counts a battle's stage hides.
enum HiddenItems {
  HidesNothing = -1,  // the open stage has no soft blocks
  HidesStandard = 0,
  HidesEvent = 1,
};
constexpr int HiddenItemColumns = 2;

struct BattleRules {
  int battle;          // the SceneId of the battle, 0 outside one
  int hitPoints;       // 1: a blast takes a random amount around its damage and
                       // pushes; otherwise it takes one point
  int damageNumbers;   // 1: every hit shows its amount rising
  int rippleChains;    // 1: a blast reaching a bomb leaves it ten steps to go
                       // instead of setting it off at once
  int aliveNeedsHp;    // 1: a fighter counts as alive only with hit points left
  int easesPower;      // 1: the shown power eases toward the power every update
  int firstPlayStep;   // the phase timer the play phase starts from
  int panel;           // a PanelLayout
  int hiddenItems;     // a HiddenItems column
  int openStage;       // 1: the open layout, no soft blocks; else the corner layout
};

// Outside the battles (title, menu): nothing differs, no panel.
constexpr BattleRules NoBattleRules{SceneTitle, 0, 0, 0, 0, 0, 0, NoPanel, HidesNothing, 0};
constexpr BattleRules StandardRules{SceneStandard, 0, 0, 0, 0, 0, 0, StandardPanel,
                                    HidesStandard, 0};
// The full-power battle plays by the standard rules on an open stage; the
// phases the two share may be handed either record.
constexpr BattleRules FullPowerRules{SceneFullPower, 0, 0, 0, 0, 0, 0, FullPowerPanel,
                                     HidesNothing, 1};
// The event battle updates its fighters before the bombs, so a fighter that
// a step's blasts brought to 0 hit points is not flagged dead until its next
// update; there a fighter also needs hit points left to count as alive, or
// it could win the round it has just lost. Its play starts with phase timer
// 1, which shifts its drop and event checks by a step.
constexpr BattleRules EventRules{SceneEvent, 1, 1, 1, 1, 1, 1, HitPointPanel, HidesEvent,
                                 0};

// The record of a scene: a battle's own, NoBattleRules for any other.
constexpr const BattleRules& rulesOfScene(int scene) {
  switch (scene) {
    case SceneStandard: return StandardRules;
    case SceneFullPower: return FullPowerRules;
    case SceneEvent: return EventRules;
    default: return NoBattleRules;
  }
}

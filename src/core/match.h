// Everything the rules read or write, in one record (`match`), and what only
// shows, in one beside it (`show`). A whole match is saved and restored as
// one copy of each, together with the state of its random generator: the
// records hold no pointers (slots and indexes instead) and no picture or
// sound handles (core/assets.h keeps those), so a byte copy is exact.
// The rules' headers name the parts (stage, bombPool, players, ...) as
// references into these two records.
#pragma once

#include <cstdint>

#include "core/battle_rules.h"
#include "core/bomb_record.h"
#include "core/effect_record.h"
#include "core/event_record.h"
#include "core/fighter_record.h"
#include "core/item_record.h"
#include "core/setup_choices.h"
#include "core/stage_grid.h"
#include "core/tally_record.h"

// Which scene runs, in which phase, for how long, and the match's settings.
struct RoundState {
  int scene;
  int phase;
  int phaseTimer;
  int roundNumber;
  int pauseState;
  int fallingBombs;
  int speedLimit;
  float timeLeft;
  float matchSeconds;
};

// The setup menu's choices; a match starts with them.
struct MenuChoices {
  int mode;         // 0 event, 1 standard, 2 full-power battle
  int controls[4];  // control source of fighters 1 to 4 (0 to 8)
  int speedLimit;   // 1 to 6
  int fallingBombs; // 0 falling bombs on, 1 off
  int seconds;      // 90, 120, 150 or 180
  int row;          // highlighted row of the options page, 0 to 8 (0 to 7 before the goal row)
  int lastPad;      // pad state of the previous menu frame
  int goal;         // wins that end the match: 3, 5, 10 or 0 (endless)
  int strength[4];  // each computer fighter's strength (StrengthNormal...)
};

// The battles' fast-forward states and pause-menu frames (scenes/battle.h).
struct SceneCounters {
  int skipState;
  int pauseFrames;
  int eventSkipState;
  int eventPauseFrames;
  int pauseHeld;  // the pause menu's last pad state, and an Enter pressed in it
};

struct Match {
  RoundState round;
  StageGrid stage;
  PlayerSlots players;
  PlayerSetup playerSetup;
  BombPool bombs;
  ItemField items;
  EventBoard events;
  MenuChoices menu;
  SceneCounters counters;
  // What the menu starts from: the defaults or the remembered settings.
  SetupChoices remembered;
  // The running battle's rules, stored with its scene (core/battle_rules.h).
  BattleRules rules;
  // The goal and the results' figures (core/tally_record.h).
  MatchTally tally;
};

// The shuffled cycle of battle tracks: 1 for a track played in this cycle.
struct MusicState {
  uint8_t played[8];
};

struct Show {
  EffectPool effects;
  MusicState music;
  int shake;        // the arena shakes by this many pixels, one less each picture
  int shakeX;       // where the shake puts the arena in the next picture
  int shakeY;
  float menuSlide;  // vertical offset of the whole menu picture
  // A giant bomb's shiver in the next picture, per bomb slot: the two rolls
  // of the presentation's generator, before centring.
  uint8_t shiverX[BombSlots];
  uint8_t shiverY[BombSlots];
  // The lit segment of each fighter's damage gauge in the next picture: the
  // damage taken as it stood before this picture's drain.
  int gaugeLit[4];
};

extern Match match;
extern Show show;

inline SetupChoices& rememberedSetup = match.remembered;
inline MatchTally& tally = match.tally;
// What the rules below the scenes read of the running battle; the scenes set
// it together with the scene (enterScene, core/match_state.h).
inline const BattleRules& battleRules = match.rules;

// A match as saved: the record and its random generator.
struct MatchSave {
  uint64_t random;
  Match match;
};

struct ShowSave {
  uint64_t random;
  Show show;
};

// The match as the program starts it: the title scene, nobody in a slot,
// nothing in any pool, the menu's default choices. The remembered choices
// are the settings' and stay. The random generator is left as seeded.
void resetMatch();
// Nothing shown: no effects, no track played, no shake.
void resetShow();

void saveMatch(MatchSave& out);
void restoreMatch(const MatchSave& in);
void saveShow(ShowSave& out);
void restoreShow(const ShowSave& in);

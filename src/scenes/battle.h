// What the battle scenes' files share: the fast-forward and pause counters,
// the walks over the fighter slots and the phases both battles run alike.
#pragma once

#include "core/battle_rules.h"
#include "core/match.h"

struct Player;

// During play: alive human fighters (1 or more), 0 when there are none and
// fast-forward has not been chosen, -1 once Space has chosen it. The event
// battle keeps a pair of its own (event_battle.h).
inline int& skipState = match.counters.skipState;
// Frames shown in the pause menu; drives the fade-out to the title.
inline int& pauseFrames = match.counters.pauseFrames;

// Where the fast-forward line stands: its strip centred in the arena's top wall.
constexpr int SkipLineX = 48, SkipLineY = 6;
// A fighter's marker, from the fighter's top-left: centred over it, its
// pointer just over the head.
constexpr int MarkerX = -16, MarkerY = -30;
// The small number under a fighter's feet: the marker's letters without their
// pointer at five eighths of their size, centred
// under the fighter and over the bottom of its cell.
constexpr int FootMarkW = 40, FootMarkH = 15, FootMarkX = (32 - FootMarkW) / 2, FootMarkY = 24;

int aliveFighters(const BattleRules& rules);
int aliveHumanFighters();
// The first alive fighter in slot order, or nullptr.
Player* firstAliveFighter(const BattleRules& rules);
// easePower: each fighter's shown power first eases toward its power.
void updateFighters(bool easePower);

// What a battle picture shows besides the arena and the side panel, and
// whether the fighters' shown power eases toward their power once a picture.
enum BattleLayer : unsigned {
  ShowItems = 1,
  ShowBombs = 2,
  ShowFighters = 4,
  ShowEffects = 8,
  ShowEvents = 16,
  EasePower = 32,
  ShowMarkers = 64,  // whose fighter is whose, while the round counts down
};
constexpr unsigned PlayLayers = ShowItems | ShowBombs | ShowFighters | ShowEffects;
// Once a picture, whether it is drawn or not: the changes that go with a
// picture (the shake, the giant bombs' shiver, the walk cycle, the shown
// power, the damage gauges), always in that order.
void animateBattle(Match& m, Show& s, unsigned layers);
// Moves the shown power toward the power by at most 2 per call, so the
// side panel counts up to a new power instead of jumping (the battles whose
// rules ease the power: EasePower above, and each play step of the event
// battle's fighters).
void easeShownPower(Player& p);
// Draws the picture; reads the records and changes nothing.
void drawBattle(const Match& m, const Show& s, unsigned layers);
// Both, for a frame that shows what it steps.
void showBattle(unsigned layers);
bool pausePressed();
// Opens the pause menu with the pause key counted as held, so that the same
// press of Enter does not confirm in it too.
void openPauseMenu();
// The pad state of the pause menu's last frame, and whether Enter was
// pressed in it.
inline int& pauseHeld = match.counters.pauseHeld;
// The pause menu's key line, centred in the arena under the choices.
constexpr int PauseKeysX = 48, PauseKeysY = 300;

// Start of every round: the round counted, the fighters reset for the
// battle (a SceneId) and back at their corners, no bombs and no items.
void beginRound(int battleScene);
// The stage of a round or a match's start: the open layout, or the corner
// layout with soft blocks scattered and the battle's items hidden under them.
void buildRoundStage(const BattleRules& rules);
void runReadyPhase(const BattleRules& rules, int& skip);

// What a battle scene brings to the round machine both battles share: its
// rules, its round set-up and play phase, and its own fast-forward and
// pause-menu counters.
struct BattlePhases {
  const BattleRules& rules;
  void (*setupRound)();
  void (*playPhase)();
  int& skip;
  int& pauseFrames;
};
// One frame of a battle: the music, then the pause menu or the phase's handler.
void runBattlePhases(const BattlePhases& battle);
// The fast-forward choice at the top of a play frame: recounts `skip`
// unless Space has already chosen it, and gives the update steps to run.
// One step's clock: 0.016 seconds off (the judge next frame once it runs
// out) and the phase timer on.
void tickMatchClock();
// After a play step: false once at most one fighter is left (the judge
// comes next and the frame's other steps are dropped); the pause key opens
// the pause menu.
bool roundGoesOn(const BattleRules& rules);
// After a round set-up: the stage and panel drawn, the clock full, the
// countdown next.
void enterReadyPhase();
int playStepsThisFrame(int& skip);
// The fast-forward line, while `skip` is 0.
void drawSkipText(int skip);
// "1P" to "4P" over the human fighters.
void drawFighterMarkers(const Match& m);
// Each fighter's number under its feet, drawn with the fighters in play.
void drawFighterMarks(const Match& m);
void runPlayPhase();
void runJudgePhase(const BattleRules& rules);
void runResultPhase(const BattleRules& rules);
void runPauseMenu(int& frames);
// The results screen, once a fighter has reached the match's goal.
void runResultsPhase();
// Draws it; reads the records and changes nothing.
void drawResults(const Match& m, const Show& s);
// The fighter slot that has reached the goal, or -1 (an endless match, or
// nobody yet).
int matchWinner(const Match& m);

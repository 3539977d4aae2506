// Names for the numbers the rules are written in. The values are fixed:
// they are stored in plain int fields and compared with numbers elsewhere.
#pragma once

// The `scene` frame-state value.
enum SceneId {
  SceneTitle = 0,      // logos and title
  SceneMenu = 1,       // setup menu
  SceneStandard = 2,   // standard battle
  SceneFullPower = 3,  // full-power battle
  SceneEvent = 4,      // event battle
};

// The `phase` of a battle scene.
enum BattlePhase {
  PhaseRoundSetup = 0,
  PhaseReady = 1,      // banners and countdown; nobody moves
  PhasePlay = 2,
  PhaseJudge = 3,
  PhaseWinner = 4,     // result with one winner
  PhaseNoWinner = 5,   // result without one
  PhaseResults = 6,    // a fighter has reached the match's goal: the results screen
};

// The `phase` of the title scene.
enum TitlePhase {
  TitleEntry = 0,
  TitleFirstLogo = 1,
  TitleSecondLogo = 2,
  TitleDarkPause = 3,
  TitleShow = 4,
  TitleClosing = 5,
  TitleHelp = 6,  // the help page, opened from the waiting title
};

// The `phase` of the setup menu.
enum MenuPhase {
  MenuEntry = 0,
  MenuFadeIn = 1,
  MenuModePage = 2,
  MenuOptionsPage = 3,
  MenuFadeOut = 4,
};

// The families below are written with their names (BombKind::Plain,
// BombMotion::Held, EventPhase::Warning): a namespace holding an unscoped
// enum, so that the names are whole numbers as the records keep them, and
// none of them stands alone in the global scope.

// A bomb's `kind`. Kind 7 exists in the numbering but is never made.
namespace BombKind {
enum : int {
  Spent = -1,  // gone off; its slot is freed on the pool's next pass
  Plain = 0,
  Pierce = 1,
  Shell = 2,   // bazooka shell
  Area = 3,
  Heavy = 4,
  Trail = 5,   // left behind by an invincible fighter
  Shot = 6,    // sniper shot
  Giant = 8,   // the stage event's giant bomb
};
}

// A bomb's `motion`.
namespace BombMotion {
enum : int {
  Resting = 0,
  Held = 1,
  Launching = 2,
  Flying = 3,
  Sliding = 5,
};
}

// Requests of setBombMotion: the motion values plus two that a bomb never keeps.
enum MotionRequest {
  RequestPickUp = 1,
  RequestThrow = 2,
  RequestToss = 4,
  RequestKick = 5,
  RequestRandomThrow = 6,
};

constexpr int NO_OWNER = 123456;  // the owner of a bomb laid by nobody

// An item's `kind`.
enum ItemKind {
  ItemRangeUp = 0,
  ItemBombUp = 1,
  ItemSpeedUp = 2,
  ItemCarry = 3,
  ItemPunch = 4,
  ItemKick = 5,
  ItemFullRange = 6,
  ItemPierceBomb = 7,
  ItemPower = 8,
  ItemQuickFuse = 9,
  ItemBazooka = 10,
  ItemAreaBomb = 11,
  ItemHeavyBomb = 12,
  ItemInvincible = 13,
  ItemBigPower = 14,
  ItemHeal = 15,
  ItemSniper = 16,
  ItemSpray = 17,
  ItemNoteAttack = 18,
};
constexpr int ItemKinds = 19;

// A stage event's `kind`; EventOver once it has delivered. Each kind's
// rarity, warning and delivery is one row of stage_events/event_table.cpp.
enum StageEventKind {
  EventOver = -1,
  BazookaGift = 0,      // every live fighter gets shells, loses spray and rifle
  GiantBombDrop = 1,    // one giant bomb on the centre cell
  RainBombUp = 2,       // kinds 2 to 7 rain items on the centre block
  RainPower = 3,
  RainRangeUp = 4,
  RainSpeedUp = 5,
  RainQuickFuse = 6,
  RainRandomItems = 7,
  RainBombs = 8,        // ownerless bombs on the centre block
};
constexpr int StageEventKinds = 9;

// A stage event's `eventPhase`.
namespace EventPhase {
enum : int {
  Warning = 0,   // the arena flashes
  Strike = 1,    // smoke bursts over the middle
  Delivery = 2,  // what falls lands
};
}

// An effect's `kind`: what it shows. Each kind's picture, timing and rule
// is one row of the effect kinds' table (effects/effect_kinds.cpp).
enum EffectKind {
  NoEffect = -1,            // an empty slot, or no hand-over
  EffectBlastFlame = 0,     // flame on a cell a blast crosses
  EffectBlastBurst = 1,     // the burst at a blast's centre
  EffectDebris = 2,         // a soft block or an item breaking up
  EffectFuseSpark = 3,      // sparks at a lying bomb's fuse
  EffectReadyFromRight = 4, // READY?'s rule sliding in from the right, leaving to the left
  EffectReadyFromLeft = 5,  // READY? sliding in from the left, leaving to the right
  EffectCountThree = 6,     // the countdown: 3, 2, 1
  EffectCountTwo = 7,
  EffectCountOne = 8,
  EffectGo = 9,             // the start signal, and its four drifting echoes
  EffectGoEchoLeft = 10,
  EffectGoEchoRight = 11,
  EffectGoEchoUp = 12,
  EffectGoEchoDown = 13,
  EffectWinner = 14,        // WINNER sliding in from the right
  EffectUnused = 15,        // shows nothing and never ends; nothing makes it
  EffectDrawGame = 16,      // DRAW GAME, and its four drifting echoes
  EffectDrawGameEchoLeft = 17,
  EffectDrawGameEchoRight = 18,
  EffectDrawGameEchoUp = 19,
  EffectDrawGameEchoDown = 20,
  EffectVictory = 21,       // VICTORY!, and its four drifting echoes
  EffectVictoryEchoLeft = 22,
  EffectVictoryEchoRight = 23,
  EffectVictoryEchoUp = 24,
  EffectVictoryEchoDown = 25,
  EffectPortrait1 = 26,     // the winner's picture sliding in from the left, by slot
  EffectPortrait2 = 27,
  EffectPortrait3 = 28,
  EffectPortrait4 = 29,
  EffectPuff = 30,          // a small puff of dust
  EffectDefeatSpin = 31,    // a defeated fighter spins round, then hands over to
  EffectDefeatSink = 32,    // its sinking ghost, then to
  EffectDefeatFlash = 33,   // a flashing burst that lets off puffs at the end
  EffectNumber = 34,        // a rising number (spawnNumber)
  EffectShellTrail = 35,    // rings behind a flying shell
  EffectLargeBurst = 36,    // a shell's burst
  EffectRingBurst = 37,     // a burst with a ring wave
  EffectSmoke = 38,         // slow grey smoke
  EffectSprayFlame = 39,    // a flame of the spray
  EffectShotFlash = 40,     // a quick flame where a sniper shot ends
  EffectNotesCyan = 41,     // a ring of notes, in two colours
  EffectNotesPink = 42,
  EffectPurpleSmoke = 43,   // slow purple smoke of a delivery
  EffectFallingPanel = 44,  // title decoration: an item panel falling
  EffectStar = 45,          // title decoration: a twinkling star
};
constexpr int EffectKinds = 46;

// Where a fighter's input comes from (PlayerSetup::source).
enum ControlSource {
  SourceKeys1 = 0,
  SourceKeys2 = 1,
  SourceKeys3 = 2,
  SourcePad1 = 3,  // joypads 1 to 4 are 3 to 6
  SourceComputer = 7,
  SourceAbsent = 8,
};

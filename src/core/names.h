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
};

// The `phase` of the title scene.
enum TitlePhase {
  TitleEntry = 0,
  TitleFirstLogo = 1,
  TitleSecondLogo = 2,
  TitleDarkPause = 3,
  TitleShow = 4,
  TitleClosing = 5,
};

// The `phase` of the setup menu.
enum MenuPhase {
  MenuEntry = 0,
  MenuFadeIn = 1,
  MenuModePage = 2,
  MenuOptionsPage = 3,
  MenuFadeOut = 4,
};

// A bomb's `kind`. Kind 7 exists in the numbering but is never made.
enum BombKind {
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

// A bomb's `motion`.
enum BombMotion {
  Resting = 0,
  Held = 1,
  Launching = 2,
  Flying = 3,
  Sliding = 5,
};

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

// Where a fighter's input comes from (PlayerSetup::source).
enum ControlSource {
  SourceKeys1 = 0,
  SourceKeys2 = 1,
  SourceKeys3 = 2,
  SourcePad1 = 3,  // joypads 1 to 4 are 3 to 6
  SourceComputer = 7,
  SourceAbsent = 8,
};

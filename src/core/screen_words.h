// The words the screens show besides the options page's: the key lines of
// the mode page and the pause menu, the title's pointer to the help page,
// the fast-forward line, the fighters' markers and the help page. The asset
// generator draws them as strips at the foot of the `select` sheet, under
// the words of networked play, and the screens pick the strips by this
// table, so a strip always holds the words the screen means.
#pragma once

#include <iterator>

#include "core/kind_rows.h"
#include "core/names.h"
#include "core/net_words.h"

enum ScreenLine {
  LineModeKeys,   // under the mode panels
  LinePauseKeys,  // under the pause menu's choices
  LineTitleHelp,  // under the title's prompt
  LineSkip,       // in the arena's top wall in a battle of computers alone
  LineHelpPads,   // the help page: the joypads, the two buttons and the way back
  LineHelpBomb,
  LineHelpCarry,
  LineHelpPunch,
  LineHelpBack,
  ScreenLineCount
};

struct ScreenLineWords {
  const char* words;
  bool centred;  // centred in the strip, which the screens centre; otherwise
                 // from its left edge, the column of the help page's lines
};

inline constexpr ScreenLineWords screenLines[ScreenLineCount] = {
    {"LEFT/RIGHT CHOOSES, Z OR ENTER CONFIRMS, ESC QUITS", true},
    {"UP/DOWN CHOOSES, Z OR ENTER CONFIRMS", true},
    {"H OR F1: KEYS AND ITEMS", true},
    {"PRESS SPACE TO SKIP", true},
    {"JOYPADS 1-4: STICK MOVES, BUTTON 3 BOMB, BUTTON 4 PUNCH", false},
    {"BOMB: LAY A BOMB, OR FIRE THE WEAPON YOU CARRY", false},
    {"BOMB ON YOUR BOMB WITH CARRY: LIFT IT, LET GO TO THROW", false},
    {"PUNCH: KNOCK THE BOMB AHEAD; HOLD IT NOT TO KICK", false},
    {"Z, X, C OR ENTER GOES BACK", true},
};

// What each item does, in a few words beside its icon on the help page.
inline constexpr const char* itemWords[] = {
    "BLAST ONE LONGER",        // RangeUp
    "ONE MORE BOMB",           // BombUp
    "WALK FASTER",             // SpeedUp
    "CARRY AND THROW BOMBS",   // Carry
    "PUNCH BOMBS AWAY",        // Punch
    "KICK BOMBS BY WALKING",   // Kick
    "THE LONGEST BLAST",       // FullRange
    "BLASTS PIERCE BLOCKS",    // PierceBomb
    "MORE POWER",              // Power
    "QUICKER FUSE",            // QuickFuse
    "BAZOOKA, 10 SHELLS",      // Bazooka
    "ROUND AREA BLAST",        // AreaBomb
    "HEAVY BOMB, 3X DAMAGE",   // HeavyBomb
    "INVINCIBLE A WHILE",      // Invincible
    "MUCH MORE POWER",         // BigPower
    "HIT POINTS BACK",         // Heal
    "SNIPER, 1 AIMED SHOT",    // Sniper
    "FLAME SPRAY",             // Spray
    "NOTES HURT THE OTHERS",   // NoteAttack
};
static_assert(oneRowPerKind<std::size(itemWords), ItemKinds>(),
              "itemWords (core/screen_words.h): one line per ItemKind, in its order");

// The strips, from the foot of the words of networked play: the lines, a
// row of the four markers ("1P" to "4P" in the fighters' colours), the help
// page's heading, and the item words two to a row.
constexpr int ScreenLineTop = NetWordEnd, ScreenLineW = 448, ScreenLineH = 20;
constexpr int screenLineY(int line) { return ScreenLineTop + ScreenLineH * line; }
constexpr int MarkerTop = screenLineY(ScreenLineCount), MarkerW = 64, MarkerH = 32;
// The top of a marker that holds its letters, without the pointer under them.
constexpr int MarkerLetterH = 24;
constexpr int HelpHeadingY = MarkerTop + MarkerH, HelpHeadingW = 448, HelpHeadingH = 32;
constexpr int ItemWordTop = HelpHeadingY + HelpHeadingH, ItemWordW = 224, ItemWordH = 20;
constexpr int itemWordX(int kind) { return ItemWordW * (kind % 2); }
constexpr int itemWordY(int kind) { return ItemWordTop + ItemWordH * (kind / 2); }
// Where the screens' words end; the online pages' follow (core/online_words.h).
constexpr int ScreenWordEnd = itemWordY(ItemKinds - 1) + ItemWordH;

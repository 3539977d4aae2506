// What each options row does, in a line, and which line of key help the options page shows: the keys of the fighter
// on the highlighted row (or that another machine plays it), or the menu's
// own on the other rows.
#include "core/key_help.h"
#include "core/names.h"
#include "core/net_view.h"
#include "scenes/menu.h"

int menuHintLine(int row) {
  if (slotPlayedElsewhere(netView, row)) return HelpElsewhereLine;
  if (row >= 0 && row <= 3) {
    const int source = menuControls[row];
    return source >= SourceKeys1 && source <= SourceAbsent ? source : int(SourceAbsent);
  }
  return row == MenuRowStart ? HelpStartLine : HelpSettingsLine;
}

const char* menuRowWords(int row) {
  static constexpr const char* fighters[4] = {
      "1P: WHO PLAYS FIGHTER 1 - KEYS, A JOYPAD, THE COMPUTER OR NOBODY",
      "2P: WHO PLAYS FIGHTER 2 - KEYS, A JOYPAD, THE COMPUTER OR NOBODY",
      "3P: WHO PLAYS FIGHTER 3 - KEYS, A JOYPAD, THE COMPUTER OR NOBODY",
      "4P: WHO PLAYS FIGHTER 4 - KEYS, A JOYPAD, THE COMPUTER OR NOBODY",
  };
  if (row >= 0 && row <= 3) return fighters[row];
  switch (row) {
    case MenuRowSpeed: return "SPEED LIMIT: THE FASTEST A FIGHTER CAN GET";
    case MenuRowFallingBombs: return "FALLING BOMBS: BOMBS RAIN DOWN IN THE LAST MINUTE";
    case MenuRowLength: return "MATCH LENGTH: THE SECONDS EACH ROUND LASTS";
    case MenuRowStart: return "START!: BEGINS THE MATCH WITH THESE CHOICES";
    case MenuRowGoal: return "MATCH GOAL: THE WINS THAT END THE MATCH (OR PLAY ON)";
    default: return "";
  }
}

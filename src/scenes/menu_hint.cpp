// Which line of key help the options page shows: the keys of the fighter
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

// The options page's warning: two fighters on one key set or one joypad, or
// a joypad that is not plugged in. The devices plugged in are this
// machine's, not a recording's, so the warning is laid over the picture
// rather than drawn with the scene.
#include <cstdio>

#include "core/match_state.h"
#include "core/names.h"
#include "core/net_view.h"
#include "platform/platform.h"
#include "scenes/menu.h"

namespace {

const char* sourceName(int source, char* out, int size) {
  if (source <= SourceKeys3) std::snprintf(out, (size_t)size, "KEYBOARD %d", source + 1);
  else std::snprintf(out, (size_t)size, "JOYPAD %d", source - SourcePad1 + 1);
  return out;
}

bool playedHere(int slot) { return !slotPlayedElsewhere(netView, slot) && menuControls[slot] < SourceComputer; }

}  // namespace

MenuWarning optionsWarning() {
  MenuWarning w{};
  char name[32];
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      if (!playedHere(a) || !playedHere(b) || menuControls[a] != menuControls[b]) continue;
      std::snprintf(w.text, sizeof w.text, "FIGHTERS %d AND %d BOTH PLAY ON %s", a + 1, b + 1,
                    sourceName(menuControls[a], name, sizeof name));
      return w;
    }
  }
  for (int slot = 0; slot < 4; ++slot) {
    const int source = menuControls[slot];
    if (!playedHere(slot) || source < SourcePad1 || joypadPlugged(source - SourcePad1 + 1)) continue;
    std::snprintf(w.text, sizeof w.text, "FIGHTER %d: %s IS NOT PLUGGED IN", slot + 1,
                  sourceName(source, name, sizeof name));
    return w;
  }
  return w;
}

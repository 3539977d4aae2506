// Key help lines built from the key map.
#include "scenes/key_lines.h"

#include <cstdio>

#include "core/names.h"
#include "fighters/key_names.h"
#include "platform/platform.h"

namespace {

// All four directions must match; a single changed one makes keySetLine spell out the whole set.
bool arrows(const KeySet& k) {
  return k.up == Key::Up && k.left == Key::Left && k.down == Key::Down && k.right == Key::Right;
}

}  // namespace

// The arrows read as one word; any other set is spelt out in the order a
// hand lies on it: up, left, down, right.
KeyLine keySetLine(int set, const KeySet& k) {
  KeyLine line{};
  char moves[40];
  if (arrows(k)) {
    std::snprintf(moves, sizeof moves, "ARROWS");
  } else {
    std::snprintf(moves, sizeof moves, "%s %s %s %s", shownKey(k.up), shownKey(k.left), shownKey(k.down),
                  shownKey(k.right));
  }
  // snprintf cuts a line that is too long for the 72 bytes of text and still ends it with a null,
  // so long key names lose the end of the line, not memory.
  std::snprintf(line.text, sizeof line.text, "KEYBOARD %d: %s MOVE, %s BOMB, %s PUNCH", set + 1, moves,
                shownKey(k.a), shownKey(k.b));
  return line;
}

KeyLine padLine(int pad, const PadButtons& b) {
  KeyLine line{};
  std::snprintf(line.text, sizeof line.text, "JOYPAD %d: STICK MOVES, BUTTON %d BOMB, BUTTON %d PUNCH", pad + 1,
                b.bomb, b.punch);
  return line;
}

KeyLine allPadsLine(const PadButtons (&pads)[4]) {
  KeyLine line{};
  // Comparing each joypad with the first is enough to show that all four are equal.
  const bool agree = pads[1] == pads[0] && pads[2] == pads[0] && pads[3] == pads[0];
  if (agree) {
    std::snprintf(line.text, sizeof line.text, "JOYPADS 1-4: STICK MOVES, BUTTON %d BOMB, BUTTON %d PUNCH",
                  pads[0].bomb, pads[0].punch);
  } else {
    // With two-digit buttons throughout this comes to 56 characters, which fits the line.
    std::snprintf(line.text, sizeof line.text, "JOYPADS 1-4, BOMB/PUNCH BUTTONS: %d/%d %d/%d %d/%d %d/%d",
                  pads[0].bomb, pads[0].punch, pads[1].bomb, pads[1].punch, pads[2].bomb, pads[2].punch,
                  pads[3].bomb, pads[3].punch);
  }
  return line;
}

bool sourceRemapped(int source) {
  // A key set's source number is used directly as its index, while a joypad's is counted from
  // SourcePad1: SourcePad1 + 2 compares pads[2]. The computer and an absent player have no keys,
  // so they give false.
  if (source >= SourceKeys1 && source <= SourceKeys3) return keyMap().sets[source] != defaultKeyMap.sets[source];
  if (source >= SourcePad1 && source < SourceComputer)
    return keyMap().pads[source - SourcePad1] != defaultKeyMap.pads[source - SourcePad1];
  return false;
}

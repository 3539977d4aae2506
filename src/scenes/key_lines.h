// The key help's words for key sets and joypads as the player has them, in
// the words of the pre-drawn lines (core/key_help.h): with the default keys
// each line is exactly the pre-drawn one, which the screens then show.
#pragma once

#include "fighters/controls.h"

struct KeyLine {
  char text[72];
};

// "KEYBOARD 2: W A S D MOVE, C BOMB, V PUNCH" for set 0 to 2.
KeyLine keySetLine(int set, const KeySet& keys);
// "JOYPAD 1: STICK MOVES, BUTTON 3 BOMB, BUTTON 4 PUNCH" for pad 0 to 3.
KeyLine padLine(int pad, const PadButtons& buttons);
// The help page's line for every joypad at once: the pre-drawn words while
// the four agree, each joypad's two buttons otherwise.
KeyLine allPadsLine(const PadButtons (&pads)[4]);
// Whether a control source (0 to 6) is read from other keys or buttons than
// the pre-drawn key help names.
bool sourceRemapped(int source);

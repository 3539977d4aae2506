// The key sets and joypad buttons in the settings file: one line a set,
// `keyset1 = up down left right z x` (the keys of up, down, left, right,
// bomb and punch, by the words of fighters/key_names.h) and one a joypad,
// `joypad1_buttons = 3 4` (its bomb and punch buttons).
#pragma once

#include <string>

#include "fighters/controls.h"

// "" when `value` names six different keys a set may use, put in `set`;
// else what is wrong, in a few words, and `set` is left alone.
std::string readKeySetWords(const std::string& value, KeySet& set);
// The same for a joypad's two buttons.
std::string readPadButtonWords(const std::string& value, PadButtons& pad);
// The first key set before `set` that shares a key with it, and the key
// (-1 and -1 when none does).
struct KeyClash {
  int set = -1, key = -1;
};
KeyClash earlierClash(const KeyMap& keys, int set);
// The words of a set's line and of a joypad's, as readKeySetWords and
// readPadButtonWords take them.
std::string keySetWords(const KeySet& set);
std::string padButtonWords(const PadButtons& pad);

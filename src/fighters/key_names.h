// The keys a player may give a key set, each with the word the settings
// file keeps and the few letters the screens show. Escape, the F keys,
// Enter, Backspace, Space and M belong to the game itself (quitting, help,
// pause, the menus' back, skipping, the sound) and are never a set's keys.
#pragma once

struct KeyName {
  int code;           // scan code
  const char* word;   // in the settings file
  const char* shown;  // on the screens
};

// nullptr when `scanCode` is not a key a set may use.
const KeyName* bindableKey(int scanCode);
// The key whose word is `word` (any case); nullptr for none.
const KeyName* keyByWord(const char* word);
// What the screens call the key: "?" for a key no set may use.
const char* shownKey(int scanCode);

// Who drives each fighter slot, and the input word of one update.
#pragma once

#include "core/match.h"
#include "core/names.h"

constexpr int InputDown = 0x01, InputLeft = 0x02, InputRight = 0x04, InputUp = 0x08,
              InputA = 0x40, InputB = 0x80;


// The keys of one keyboard set, as scan codes; `a` lays bombs, `b` punches.
struct KeySet {
  int up, down, left, right, a, b;
  bool operator==(const KeySet&) const = default;
};
// A key set's six keys by number, in this order: up, down, left, right,
// bomb, punch.
constexpr int KeyActions = 6;
int& keyOfAction(KeySet& keys, int action);
int keyOfAction(const KeySet& keys, int action);

// A joypad's buttons that give InputA and InputB (the pad's button n sets
// bit 0x10 << (n - 1), and the pad state is the input word as it is).
constexpr int PadButtonA = 3, PadButtonB = 4;
// The buttons a player may give a joypad's bomb and punch: the face
// buttons, the shoulders, Start and Back and the triggers.
constexpr int MostPadButton = 12;
struct PadButtons {
  int bomb = PadButtonA, punch = PadButtonB;
  bool operator==(const PadButtons&) const = default;
};

// Every key set and joypad as the player has them.
struct KeyMap {
  KeySet sets[3];
  PadButtons pads[4];
  bool operator==(const KeyMap&) const = default;
};
extern const KeyMap defaultKeyMap;
// The keys in use: the defaults until start-up reads the player's.
const KeyMap& keyMap();
void useKeyMap(const KeyMap& keys);

inline PlayerSetup& playerSetup = match.playerSetup;

// The key set of a keyboard source (0 to 2); nullptr for any other source.
const KeySet* keySetOf(int source);
// Whether `scanCode` is one of any set's keys.
bool battleKey(int scanCode);
// The input word for sources 0 to 6; -1 for the computer (7); 0 otherwise.
int readControls(int source);
// The same, with every joypad read through this machine's buttons even while
// the fighters' joypad words come over the network as they were sent.
int readLocalControls(int source);
// In a networked match every fighter's joypad word is already an input word
// (the machine that plays it read its own buttons): on, readControls takes
// joypad words as they are.
void takePadWordsAsSent(bool on);

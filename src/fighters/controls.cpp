// Turning a control source into the input word of one update.
#include "fighters/controls.h"

#include "platform/platform.h"


namespace {

// Builds one word of Input bits per call from keys polled at that moment or from a pad's state
// word. The key map and the pad switch are the only state kept here, shared by all readers, so a
// change to either shows at the next read. The assert pins the default buttons to the input bits:
// 0x10 << 2 is 0x40, InputA, and 0x10 << 3 is 0x80, InputB.
static_assert(InputA == 0x10 << (PadButtonA - 1) && InputB == 0x10 << (PadButtonB - 1),
              "a joypad's default state is its fighter's input word");

KeyMap keys = defaultKeyMap;
bool padWordsAsSent = false;

// Opposite directions may both be set; walking decides which one wins.
int readKeySet(const KeySet& set) {
  int input = 0;
  if (keyHeld(set.up)) input |= InputUp;
  if (keyHeld(set.down)) input |= InputDown;
  if (keyHeld(set.right)) input |= InputRight;
  if (keyHeld(set.left)) input |= InputLeft;
  if (keyHeld(set.a)) input |= InputA;
  if (keyHeld(set.b)) input |= InputB;
  return input;
}

int buttonBit(int button) { return 0x10 << (button - 1); }

// Every bit as it is but bomb and punch, which come from the player's buttons.
int readPad(int pad, const PadButtons& buttons) {
  const int state = padState(pad);
  // Both action bits are cleared first, or the default buttons would still act after a rebind.
  // With bomb on button 1, state 0x11 becomes 0x51.
  int input = state & ~(InputA | InputB);
  if (state & buttonBit(buttons.bomb)) input |= InputA;
  if (state & buttonBit(buttons.punch)) input |= InputB;
  return input;
}

int readSource(int source, bool padsAsSent) {
  if (source >= SourceKeys1 && source <= SourceKeys3) return readKeySet(keys.sets[source]);
  if (source >= SourcePad1 && source < SourceComputer) {
    const int pad = source - SourcePad1 + 1;
    // Pads are numbered from 1 for padState but from 0 in the map.
    return padsAsSent ? padState(pad) : readPad(pad, keys.pads[pad - 1]);
  }
  if (source == SourceComputer) return -1;
  return 0;
}

}  // namespace

const KeyMap defaultKeyMap = {
    {
        {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z, Key::X},
        {Key::W, Key::S, Key::A, Key::D, Key::C, Key::V},
        {Key::O, Key::L, Key::K, Key::Semicolon, Key::Slash, Key::Backslash},
    },
    {},
};

int& keyOfAction(KeySet& set, int action) {
  int* const fields[KeyActions] = {&set.up, &set.down, &set.left, &set.right, &set.a, &set.b};
  // An action outside 0 to 5 falls back to the up key, so writing through the result then changes
  // `up`.
  return *fields[action < 0 || action >= KeyActions ? 0 : action];
}

int keyOfAction(const KeySet& set, int action) { return keyOfAction(const_cast<KeySet&>(set), action); }

const KeyMap& keyMap() { return keys; }

void useKeyMap(const KeyMap& map) { keys = map; }

// The pointer leads into the live map, so a later useKeyMap changes what it shows.
const KeySet* keySetOf(int source) {
  if (source >= SourceKeys1 && source <= SourceKeys3) return &keys.sets[source];
  return nullptr;
}

bool battleKey(int scanCode) {
  for (const KeySet& set : keys.sets) {
    for (int action = 0; action < KeyActions; ++action) {
      if (keyOfAction(set, action) == scanCode) return true;
    }
  }
  return false;
}

int readControls(int source) { return readSource(source, padWordsAsSent); }

int readLocalControls(int source) { return readSource(source, false); }

void takePadWordsAsSent(bool on) { padWordsAsSent = on; }

// Turning a control source into the input word of one update.
#include "fighters/controls.h"

#include "platform/platform.h"


namespace {

static_assert(InputA == 0x10 << (PadButtonA - 1) && InputB == 0x10 << (PadButtonB - 1),
              "a joypad's state is its fighter's input word");

constexpr KeySet keySets[3] = {
    {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z, Key::X},
    {Key::W, Key::S, Key::A, Key::D, Key::C, Key::V},
    {Key::O, Key::L, Key::K, Key::Semicolon, Key::Slash, Key::Backslash},
};

// Opposite directions may both be set; walking decides which one wins.
int readKeySet(const KeySet& keys) {
  int input = 0;
  if (keyHeld(keys.up)) input |= InputUp;
  if (keyHeld(keys.down)) input |= InputDown;
  if (keyHeld(keys.right)) input |= InputRight;
  if (keyHeld(keys.left)) input |= InputLeft;
  if (keyHeld(keys.a)) input |= InputA;
  if (keyHeld(keys.b)) input |= InputB;
  return input;
}

}  // namespace

const KeySet* keySetOf(int source) {
  if (source >= SourceKeys1 && source <= SourceKeys3) return &keySets[source];
  return nullptr;
}

int readControls(int source) {
  if (source >= SourceKeys1 && source <= SourceKeys3) return readKeySet(keySets[source]);
  // A joypad's direction bits and its third and fourth buttons already are
  // the input word.
  if (source >= SourcePad1 && source < SourceComputer) return padState(source - 2);
  if (source == SourceComputer) return -1;
  return 0;
}

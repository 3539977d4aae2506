// The line under the options page that tells a new player which keys to
// use: those of the fighter on the highlighted row, or the menu's own. The
// names come from the key sets the fighters are read from, so the line
// cannot drift from the controls.
#include <cstdio>

#include "core/names.h"
#include "fighters/controls.h"
#include "platform/platform.h"
#include "scenes/menu.h"

namespace {

struct KeyLabel {
  int scanCode;
  const char* label;
};

constexpr KeyLabel keyLabels[] = {
    {Key::Up, "UP"}, {Key::Down, "DOWN"}, {Key::Left, "LEFT"}, {Key::Right, "RIGHT"},
    {Key::W, "W"},   {Key::A, "A"},       {Key::S, "S"},       {Key::D, "D"},
    {Key::O, "O"},   {Key::K, "K"},       {Key::L, "L"},       {Key::Semicolon, ";"},
    {Key::Z, "Z"},   {Key::X, "X"},       {Key::C, "C"},       {Key::V, "V"},
    {Key::Slash, "/"}, {Key::Backslash, "\\"},
};

const char* keyLabel(int scanCode) {
  for (const KeyLabel& k : keyLabels) {
    if (k.scanCode == scanCode) return k.label;
  }
  return "?";
}

// The four arrows read as one word; any other set is spelt out in the
// order a hand lies on it: up, left, down, right.
void describeMoves(const KeySet& k, char* out, int size) {
  if (k.up == Key::Up && k.left == Key::Left && k.down == Key::Down && k.right == Key::Right) {
    std::snprintf(out, size, "ARROWS");
    return;
  }
  std::snprintf(out, size, "%s %s %s %s", keyLabel(k.up), keyLabel(k.left), keyLabel(k.down),
                keyLabel(k.right));
}

void describeSource(int slot, int source, char* out, int size) {
  if (const KeySet* k = keySetOf(source)) {
    char moves[24];
    describeMoves(*k, moves, sizeof moves);
    std::snprintf(out, size, "%dP  KEYBOARD %d: %s MOVE, %s BOMB, %s PUNCH", slot + 1, source + 1, moves,
                  keyLabel(k->a), keyLabel(k->b));
  } else if (source >= SourcePad1 && source < SourceComputer) {
    std::snprintf(out, size, "%dP  JOYPAD %d: STICK MOVES, BUTTON %d BOMB, BUTTON %d PUNCH", slot + 1,
                  source - SourcePad1 + 1, PadButtonA, PadButtonB);
  } else if (source == SourceComputer) {
    std::snprintf(out, size, "%dP  COMPUTER: PLAYS BY ITSELF", slot + 1);
  } else {
    std::snprintf(out, size, "%dP  NO FIGHTER", slot + 1);
  }
}

}  // namespace

MenuHint menuHint(int row) {
  MenuHint hint{};
  if (row >= 0 && row <= 3) {
    describeSource(row, menuControls[row], hint.text, sizeof hint.text);
  } else if (row == MenuRowStart) {
    std::snprintf(hint.text, sizeof hint.text, "Z STARTS THE MATCH, C GOES BACK");
  } else {
    std::snprintf(hint.text, sizeof hint.text, "LEFT/RIGHT CHANGES, UP/DOWN MOVES, C GOES BACK");
  }
  return hint;
}

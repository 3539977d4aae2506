// Drawing the keys page with the game's text.
#include "scenes/keys_page_draw.h"

#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "fighters/controls.h"
#include "fighters/key_names.h"
#include "platform/platform.h"

namespace {

// Half the width of a letter of the game's text.
constexpr int TextHalfW = 5;

// The order must follow the action numbers of keyOfAction, because drawKeySet uses one index for
// the word, the key and the row.
const char* const actionWords[KeyActions] = {"UP", "DOWN", "LEFT", "RIGHT", "BOMB", "PUNCH"};

void write(int x, int y, const char* text, bool chosen) {
  const uint32_t colour = chosen ? colorRGB(255, 220, 64) : colorRGB(235, 235, 235);
  drawText(x, y, text, colour, colorRGB(0, 0, 0));
}

// Each letter is taken as 10 pixels wide, so the 4 letters of "KEYS" start 20 pixels left of the
// middle.
void writeCentred(int y, const char* text) {
  write(ScreenWidth / 2 - TextHalfW * (int)std::strlen(text), y, text, false);
}

// One row: the marker before the chosen one, the action and its key (or
// the question while the page waits for it).
void writeRow(int column, int row, const char* action, const char* key, bool chosen, bool waiting) {
  char text[40];
  // The action is padded to seven characters, the length of "4 PUNCH", so the keys line up below
  // each other. A space stands in for the marker on the other rows, and only the chosen row can
  // show the question.
  std::snprintf(text, sizeof text, "%s %-7s %s", chosen ? ">" : " ", action, chosen && waiting ? "PRESS..." : key);
  write(KeysColumnX[column], KeysRowsTop + KeysRowH * row, text, chosen);
}

void drawKeySet(int set, int column, int row, bool waiting) {
  char head[24];
  std::snprintf(head, sizeof head, "KEYBOARD %d", set + 1);
  write(KeysColumnX[set] + 16, KeysHeadY, head, false);
  for (int action = 0; action < KeyActions; ++action) {
    const bool chosen = column == set && row == action;
    // The key is read from the current map on every draw, so a key that takeKey has just stored
    // shows in the same frame.
    writeRow(set, action, actionWords[action], shownKey(keyOfAction(keyMap().sets[set], action)), chosen, waiting);
  }
}

void drawPads(int column, int row, bool waiting) {
  write(KeysColumnX[KeysPadColumn] + 16, KeysHeadY, "JOYPADS", false);
  for (int r = 0; r < 8; ++r) {
    // Two rows belong to each joypad, bomb on the even one and punch on the odd: row 5 is pads[2],
    // shown as "3 PUNCH". takeKey splits the row number the same way, so the two must change
    // together.
    const PadButtons& pad = keyMap().pads[r / 2];
    char action[12], button[12];
    std::snprintf(action, sizeof action, "%d %s", r / 2 + 1, r % 2 ? "PUNCH" : "BOMB");
    std::snprintf(button, sizeof button, "B%d", r % 2 ? pad.punch : pad.bomb);
    writeRow(KeysPadColumn, r, action, button, column == KeysPadColumn && row == r, waiting);
  }
}

}  // namespace

// The stretched backdrop covers the whole screen and has to come first, or it would hide the text.
void drawKeysPage(int column, int row, bool waiting) {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, true);
  writeCentred(28, "KEYS");
  for (int set = 0; set < 3; ++set) drawKeySet(set, column, row, waiting);
  drawPads(column, row, waiting);
  // The column matters only while the page waits, because a joypad row takes a button and a key
  // set row takes a key.
  const char* foot = !waiting ? "ARROWS CHOOSE, Z OR ENTER CHANGES, BACKSPACE OR F2 GOES BACK"
                     : column == KeysPadColumn ? "PRESS A BUTTON ON THAT JOYPAD, ANY KEY TO KEEP IT"
                                               : "PRESS THE NEW KEY; BACKSPACE KEEPS THE OLD ONE";
  writeCentred(400, foot);
  writeCentred(428, "ESCAPE, F KEYS, ENTER, BACKSPACE, SPACE AND M ARE THE GAME'S OWN");
}

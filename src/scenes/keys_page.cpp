// The keys page's rules: moving between rows, taking the next key or button,
// going back.
#include "scenes/keys_page.h"

#include "core/assets.h"
#include "core/net_view.h"
#include "fighters/controls.h"
#include "fighters/key_names.h"
#include "platform/platform.h"
#include "scenes/keys_page_draw.h"

namespace {

constexpr int Choose = PadButton1 | PadButton2 | PadPause;
constexpr int PadBack = PadButton3 | PadButton4;

struct Page {
  bool offered = false, open = false, waiting = false;
  int column = 0, row = 0;
  bool held[256] = {};  // the keys held in the frame before
  int padBefore = 0;    // the keyboard-and-joypad-1 bits of the frame before
  int buttonsBefore[4] = {};
};

Page page;

int rowsIn(int column) { return column == KeysPadColumn ? 8 : KeyActions; }

// The key first pressed this frame, or -1.
int freshKey() {
  int fresh = -1;
  for (int code = 0; code < 256; ++code) {
    const bool down = keyHeld(code) != 0;
    if (down && !page.held[code] && fresh < 0) fresh = code;
  }
  return fresh;
}

void noteHeld() {
  for (int code = 0; code < 256; ++code) page.held[code] = keyHeld(code) != 0;
  for (int pad = 0; pad < 4; ++pad) page.buttonsBefore[pad] = padState(pad + 1);
  page.padBefore = padState(PadKeyboardAndPad1);
}

// The key goes to the chosen row; the row that had it takes the chosen
// row's old key.
void giveKey(KeyMap& keys, int set, int action, int key) {
  int& chosen = keyOfAction(keys.sets[set], action);
  for (KeySet& other : keys.sets) {
    for (int a = 0; a < KeyActions; ++a) {
      if (keyOfAction(other, a) == key) keyOfAction(other, a) = chosen;
    }
  }
  chosen = key;
}

void giveButton(PadButtons& pad, bool punch, int button) {
  int& chosen = punch ? pad.punch : pad.bomb;
  int& other = punch ? pad.bomb : pad.punch;
  if (other == button) other = chosen;
  chosen = button;
}

// The first of a joypad's buttons 1 to 12 pressed this frame, or 0.
int freshButton(int pad) {
  const int fresh = padState(pad + 1) & ~page.buttonsBefore[pad];
  for (int button = 1; button <= MostPadButton; ++button) {
    if (fresh & (0x10 << (button - 1))) return button;
  }
  return 0;
}

void playOk() { playSound(sounds.ok, PlayBackground); }

// Waiting for a key: a key a set may use is taken, any other ends the wait.
void takeKey() {
  KeyMap keys = keyMap();
  if (page.column == KeysPadColumn) {
    const int pad = page.row / 2, button = freshButton(pad);
    if (button > 0) giveButton(keys.pads[pad], page.row % 2 == 1, button);
    if (button > 0 || freshKey() >= 0) page.waiting = false;
  } else if (const int key = freshKey(); key >= 0) {
    if (bindableKey(key)) giveKey(keys, page.column, page.row, key);
    page.waiting = false;
  }
  if (!page.waiting) {
    useKeyMap(keys);
    playOk();
  }
}

void moveOrChoose() {
  const int pressed = padState(PadKeyboardAndPad1) & ~page.padBefore;
  const int back = (padState(1) & ~page.buttonsBefore[0] & PadBack) != 0;
  const int key = freshKey();
  if (back || key == Key::Backspace || key == Key::F2) {
    page.open = false;
    playSound(sounds.bombset, PlayBackground);
    return;
  }
  if (pressed & PadUp) page.row -= 1;
  if (pressed & PadDown) page.row += 1;
  if (pressed & PadLeft) page.column -= 1;
  if (pressed & PadRight) page.column += 1;
  if (pressed & (PadUp | PadDown | PadLeft | PadRight)) playOk();
  page.column = page.column < 0 ? 0 : (page.column > KeysPadColumn ? KeysPadColumn : page.column);
  const int last = rowsIn(page.column) - 1;
  page.row = page.row < 0 ? 0 : (page.row > last ? last : page.row);
  if (pressed & Choose) {
    page.waiting = true;
    playOk();
  }
}

}  // namespace

void offerKeysPage(bool on) { page.offered = on; }

bool keysPageOpen() { return page.open; }

void closeKeysPage() {
  page.open = false;
  page.waiting = false;
}

bool runKeysPage(bool optionsShown) {
  if (!page.open) {
    const bool f2 = keyHeld(Key::F2) != 0 && !page.held[Key::F2];
    if (f2 && optionsShown && page.offered && !netView.active) {
      page = Page{page.offered, true};
      playOk();
    }
    noteHeld();
    if (!page.open) return false;
  } else if (page.waiting) {
    takeKey();
  } else {
    moveOrChoose();
  }
  drawKeysPage(page.column, page.row, page.waiting);
  noteHeld();
  return true;
}

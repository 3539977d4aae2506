// The sound page's rules and picture.
#include "scenes/sound_page.h"

#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "core/net_view.h"
#include "core/sight_choice.h"
#include "core/sound_choice.h"
#include "platform/platform.h"

namespace {

constexpr int PadBack = PadButton3 | PadButton4;
constexpr int RowsTop = 170, RowH = 40, LabelX = 240, ValueX = 460;

// Kept from frame to frame; the Before fields hold the last frame's keys and buttons, so that one
// held down counts as a single press.
struct Page {
  bool offered = false, open = false;
  int row = 0;
  bool f4Before = false, backspaceBefore = false;
  int padBefore = 0;  // the keyboard-and-joypad-1 bits of the frame before
  int buttonsBefore = 0;  // joypad 1's, for its back buttons
};

Page page;

// Keeps a level within 0 to 100: stepped(95, 10) gives 100, not 105.
int stepped(int level, int by) {
  const int next = level + by;
  return next < 0 ? 0 : (next > 100 ? 100 : next);
}

// Left or right on a row: the level moves a step (and the sound comes on,
// as with the keys), or the sound goes on or off.
SoundChoice changed(SoundChoice c, int row, int by) {
  // The direction is ignored here, so left and right both toggle the sound.
  if (row == SoundRowOn) {
    c.muted = !c.muted;
    return c;
  }
  // Any row but music lands on the effects level, so the caller must keep the contrast row out.
  int& level = row == SoundRowMusic ? c.music : c.effects;
  level = stepped(level, by * SoundStep);
  c.muted = false;
  return c;
}

void write(int x, int y, const char* text, bool chosen) {
  const uint32_t colour = chosen ? colorRGB(255, 220, 64) : colorRGB(235, 235, 235);
  drawText(x, y, text, colour, colorRGB(0, 0, 0));
}

// Five pixels a character is half of a ten-pixel letter: the 15 characters of "SOUND AND SIGHT"
// start 75 pixels left of the middle.
void writeCentred(int y, const char* text) { write(ScreenWidth / 2 - 5 * (int)std::strlen(text), y, text, false); }

void drawSoundPage() {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, true);
  writeCentred(120, "SOUND AND SIGHT");
  static const char* const labels[SoundRows] = {"MUSIC", "EFFECTS", "SOUND", "HIGH CONTRAST"};
  for (int row = 0; row < SoundRows; ++row) {
    char value[16];
    if (row == SoundRowOn || row == SoundRowContrast) {
      const bool on = row == SoundRowOn ? !soundChoice.muted : sightChoice.highContrast;
      std::snprintf(value, sizeof value, "%s", on ? "ON" : "OFF");
    } else {
      std::snprintf(value, sizeof value, "%d%%", row == SoundRowMusic ? soundChoice.music : soundChoice.effects);
    }
    const bool chosen = row == page.row;
    char label[24];
    std::snprintf(label, sizeof label, "%s %s", chosen ? ">" : " ", labels[row]);
    write(LabelX, RowsTop + RowH * row, label, chosen);
    write(ValueX, RowsTop + RowH * row, value, chosen);
  }
  writeCentred(400, "UP/DOWN CHOOSE, LEFT/RIGHT CHANGES, BACKSPACE OR F4 GOES BACK");
  writeCentred(428, "ANYWHERE: M SOUND ON/OFF, F5/F6 MUSIC, F7/F8 EFFECTS");
}

// One frame of the open page: moving, changing, going back.
void runOpenPage(bool f4, bool backspace) {
  const int pad = padState(PadKeyboardAndPad1), pressed = pad & ~page.padBefore;
  const int buttons = padState(1);
  const bool back = (buttons & ~page.buttonsBefore & PadBack) != 0;
  // Going back comes first and returns, so an arrow pressed in the same frame changes nothing.
  if (back || f4 || backspace) {
    page.open = false;
    playSound(sounds.bombset, PlayBackground);
    return;
  }
  if (pressed & PadUp) page.row = page.row > 0 ? page.row - 1 : 0;
  if (pressed & PadDown) page.row = page.row < SoundRows - 1 ? page.row + 1 : SoundRows - 1;
  // Up and down have already moved the row, so a left or right pressed with them changes the new
  // row.
  const int by = (pressed & PadRight) ? 1 : ((pressed & PadLeft) ? -1 : 0);
  if (by != 0 && page.row == SoundRowContrast) sightChoice.highContrast = !sightChoice.highContrast;
  if (by != 0 && page.row != SoundRowContrast) applySoundChoice(changed(soundChoice, page.row, by));
  if (pressed & (PadUp | PadDown | PadLeft | PadRight)) playSound(sounds.ok, PlayBackground);
}

// Takes the keys as they are down, not as fresh presses: storing fresh presses would make a held
// F4 count again every second frame.
void noteHeld(bool f4, bool backspace) {
  page.f4Before = f4;
  page.backspaceBefore = backspace;
  page.padBefore = padState(PadKeyboardAndPad1);
  page.buttonsBefore = padState(1);
}

}  // namespace

// Withdrawing the offer stops later openings but does not close a page already open.
void offerSoundPage(bool on) { page.offered = on; }

bool soundPageOpen() { return page.open; }

void closeSoundPage() { page.open = false; }

bool runSoundPage(bool optionsShown) {
  const bool f4Down = keyHeld(Key::F4) != 0, backspaceDown = keyHeld(Key::Backspace) != 0;
  const bool f4 = f4Down && !page.f4Before, backspace = backspaceDown && !page.backspaceBefore;
  if (!page.open) {
    if (f4 && optionsShown && page.offered && !netView.active) {
      // Starts on the first row again and keeps the offer; the cleared Before fields are filled by
      // noteHeld below, so the F4 that opened the page does not close it in the next frame.
      page = Page{page.offered, true};
      playSound(sounds.ok, PlayBackground);
    }
    // Noted while closed too, so an F4 held since before the options page showed does not open
    // this one.
    noteHeld(f4Down, backspaceDown);
    if (!page.open) return false;
  } else {
    // When this closes the page, the frame is still drawn and true returned, which keeps the menu
    // from reading the same press.
    runOpenPage(f4, backspace);
  }
  drawSoundPage();
  noteHeld(f4Down, backspaceDown);
  return true;
}

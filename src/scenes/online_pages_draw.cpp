// The online pages' pictures: the night blue of the network pages, the
// pages' words from the `select` sheet's strips (core/online_words.h), the
// invite code in its big letters, and in plain text what changes from game
// to game: the step, names, addresses, a failure and the keys.
#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "core/draw.h"
#include "core/online_view.h"
#include "platform/platform.h"
#include "scenes/online_pages.h"

namespace {

// Edge is the last colour handed to drawText throughout; the others tell plain lines, quiet hints,
// the host's step and failures apart.
const uint32_t Light = colorRGB(235, 235, 235), Dim = colorRGB(150, 150, 175), Warm = colorRGB(255, 220, 120),
               Alarm = colorRGB(255, 120, 100), Edge = colorRGB(0, 0, 0);

// Covers the whole screen, so drawOnlinePage calls it before any page draws.
void drawBackdrop() {
  drawRectStretched(0, 0, ScreenWidth, ScreenHeight, 256, 160, 32, 32, images.logo, false);
}

void drawWordStrip(int word, int y) {
  drawRect(OnlineStripX, y, 0, onlineWordY(word), OnlineWordW, OnlineWordH, images.select, true);
}

void drawPointer(int x, int y) { drawRect(x, y, 192, 0, 32, 32, images.select, true); }

// Text centred on the screen: the game's font is 10 pixels a character.
void drawCentred(int y, const char* text, uint32_t colour) {
  // Half of 10 pixels a letter: the 17 letters of "ESC STOPS HOSTING" start 85 pixels left of the
  // middle.
  drawText(ScreenWidth / 2 - 5 * (int)std::strlen(text), y, text, colour, Edge);
}

// A long sentence over two lines, broken at the last space that fits.
void drawWrapped(int y, const char* text, uint32_t colour) {
  // In letters, so a full line is 760 pixels wide.
  constexpr int Fits = 76;
  const int length = (int)std::strlen(text);
  if (length <= Fits) return drawCentred(y, text, colour);
  // The search starts one past the last letter that fits, so a space at index 76 still leaves a
  // full line of 76. The text is longer than that here, so the index is inside it.
  int cut = Fits;
  while (cut > 0 && text[cut] != ' ') --cut;
  // No space to break at: the line is cut after 76 letters, and the next one starts with the very
  // next letter.
  if (cut == 0) cut = Fits;
  char first[Fits + 1];
  std::snprintf(first, sizeof first, "%.*s", cut, text);
  drawCentred(y, first, colour);
  // The space at the break is dropped, as it would push the second line off centre; a letter there
  // is kept.
  drawCentred(y + 22, text + cut + (text[cut] == ' ' ? 1 : 0), colour);
}

void drawChoosePage(const OnlineView& v) {
  drawWordStrip(OnlineWordPlayOnline, OnlineHeadingY);
  drawWordStrip(OnlineWordHost, OnlineRowsY);
  drawWordStrip(OnlineWordJoin, OnlineRowsY + OnlineRowStep);
  drawWordStrip(OnlineWordNearby, OnlineNearbyY - 44);
  if (v.nearbyCount == 0) drawCentred(OnlineNearbyY + 6, "LOOKING FOR GAMES ON THIS NETWORK...", Dim);
  char line[64];
  // Bounded by the array's size as well as by the count.
  for (int i = 0; i < v.nearbyCount && i < OnlineNearbyMost; ++i) {
    const OnlineNearby& n = v.nearby[i];
    std::snprintf(line, sizeof line, "%-15s  %s:%d", n.name[0] ? n.name : "A HOST", n.address, n.port);
    drawCentred(OnlineNearbyY + 6 + OnlineNearbyStep * i, line, Light);
  }
  // Rows 0 and 1 are hosting and joining by code, later ones the nearby games: row 3 is entry 1,
  // at y 248 + 28 = 276. In runOnlinePage, chooseKeys has already pulled the row back if the list
  // shrank.
  if (v.row < 2) drawPointer(OnlinePointerX, OnlineRowsY + OnlineRowStep * v.row);
  else drawPointer(OnlineNearbyPointerX, OnlineNearbyY + OnlineNearbyStep * (v.row - 2));
  drawCentred(OnlineKeysY, "UP/DOWN CHOOSES, Z OR ENTER CONFIRMS, ESC GOES BACK", Dim);
}

void drawGuests(const OnlineView& v) {
  char line[64];
  // Counts lines drawn, not places in the list, so an absent guest leaves no gap: with only the
  // first and third present, they stand at y 256 and 280.
  int shown = 0;
  for (const OnlineGuestLine& g : v.guests) {
    if (!g.present) continue;
    // Whether the path is relayed counts only once the guest is linked.
    const char* path = !g.linked ? "FINDING A PATH..." : (g.relayed ? "JOINED THROUGH THE RELAY" : "JOINED DIRECTLY");
    std::snprintf(line, sizeof line, "%-15s  %s", g.name[0] ? g.name : "A PLAYER", path);
    drawCentred(OnlineGuestsY + 24 * shown++, line, g.linked ? Light : Dim);
  }
  // Held back until there is a code to show.
  if (shown == 0 && v.shownCode[0]) drawCentred(OnlineGuestsY, "NOBODY HAS JOINED YET", Dim);
}

void drawHostPage(const OnlineView& v) {
  drawWordStrip(OnlineWordHost, OnlineHeadingY);
  drawWordStrip(OnlineWordInviteCode, OnlineCodeY - 40);
  // No place is marked, since the host only reads this code out; an empty one shows as blank
  // cells.
  drawCodeCells(v.shownCode, (int)std::strlen(v.shownCode), -1, OnlineCodeY);
  drawCentred(OnlineStepY, v.step, Warm);
  drawGuests(v);
  // The same flag lets pageKeys answer a confirm with OnlineAskStart, so the prompt and the key
  // come together.
  if (v.ready) {
    drawWordStrip(OnlineWordStart, OnlineKeysY - 56);
    drawPointer(OnlineStartPointerX, OnlineKeysY - 56);
    drawCentred(OnlineKeysY, "Z OR ENTER: ON TO THE MATCH'S OPTIONS, ESC STOPS HOSTING", Dim);
  } else {
    drawCentred(OnlineKeysY, "ESC STOPS HOSTING", Dim);
  }
}

void drawCodePage(const OnlineView& v) {
  drawWordStrip(OnlineWordJoin, OnlineHeadingY);
  drawWordStrip(OnlineWordTypeCode, OnlineCodeY - 40);
  drawCodeCells(v.code, v.length, v.place, OnlineCodeY);
  drawCentred(OnlineStepY + 16, "LETTERS A-Z AND DIGITS 2-9; THERE IS NO 0, O, 1 OR I", Dim);
  drawCentred(OnlineKeysY - 48, "KEYBOARD: TYPE THE CODE, BACKSPACE RUBS OUT, ENTER JOINS", Dim);
  drawCentred(OnlineKeysY - 24, "JOYPAD: UP/DOWN CHANGES A LETTER, LEFT/RIGHT MOVES, BUTTON 1 JOINS", Dim);
  drawCentred(OnlineKeysY, "ESC OR BUTTON 2 GOES BACK", Dim);
}

void drawFailedPage(const OnlineView& v) {
  drawWordStrip(OnlineWordCantPlay, OnlineHeadingY + 80);
  drawWrapped(OnlineHeadingY + 140, v.failure, Alarm);
  drawWrapped(OnlineHeadingY + 196, v.hint, Light);
  drawCentred(OnlineKeysY, "Z, ENTER OR ESC GOES BACK", Dim);
}

}  // namespace

// Draws OnlineCodeLength cells whatever the length, so the row keeps its place while a code is
// typed. A negative markedPlace draws no mark.
void drawCodeCells(const char* code, int length, int markedPlace, int y) {
  const int left = ScreenWidth / 2 - CodeCellW * OnlineCodeLength / 2;
  for (int place = 0; place < OnlineCodeLength; ++place) {
    // The length is tested first, so nothing past the typed letters is read; a character outside
    // the alphabet also gives a blank cell.
    const int letter = place < length ? codeLetterIndex(code[place]) : -1;
    const int cell = letter < 0 ? CodeCellBlank : letter;
    drawRect(left + CodeCellW * place, y, codeCellX(cell), codeCellY(cell), CodeCellW, CodeCellH, images.select,
             true);
  }
  if (markedPlace >= 0) drawText(left + CodeCellW * markedPlace + 16, y + CodeCellH + 2, "^", Warm, Edge);
}

void drawOnlinePage() {
  const OnlineView& v = onlineView;
  drawBackdrop();
  switch (v.page) {
    case OnlinePageChoose: drawChoosePage(v); break;
    case OnlinePageHosting: drawHostPage(v); break;
    case OnlinePageCode: drawCodePage(v); break;
    case OnlinePageFailed: drawFailedPage(v); break;
    // Any other page shows the backdrop alone.
    default: break;
  }
}

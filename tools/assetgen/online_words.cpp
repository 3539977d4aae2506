// The online pages' words, one centred strip each in the menu's lettering,
// the entry of the title in the title prompt's warm colours; then the code's
// letters big enough to read out across a room, one cell each, and the cell
// of a place not typed yet: a plate with a bar where the letter will stand.
#include "core/online_words.h"

#include "palette.h"
#include "sheets.h"
#include "text.h"

namespace {

WordStyle onlineWordStyle(int word) {
  if (word == OnlineWordPlayOnline || word == OnlineWordStart) return accentStyle(24, pal::Cream, pal::Amber);
  if (word == OnlineWordCantPlay) return accentStyle(24, pal::Coral, pal::Red);
  return menuStyle(24);
}

void drawCodeCell(Canvas& c, int cell) {
  const int x = codeCellX(cell), y = codeCellY(cell);
  fillRect(c, x + 2, y + 2, CodeCellW - 4, CodeCellH - 4, pal::Ink);
  outline(c, Box{x + 2, y + 2, CodeCellW - 4, CodeCellH - 4}, pal::Dusk);
  if (cell == CodeCellBlank) {
    fillRect(c, x + 8, y + CodeCellH - 12, CodeCellW - 16, 3, pal::Grey);
    return;
  }
  const char letter[2] = {onlineCodeAlphabet[cell], '\0'};
  WordStyle st = accentStyle(34, pal::White, pal::Ice);
  st.face = Face::Mono;
  drawWord(c, Box{x + 4, y + 4, CodeCellW - 8, CodeCellH - 8}, letter, st);
}

}  // namespace

void drawOnlineWords(Canvas& c) {
  for (int word = 0; word < OnlineWordCount; ++word) {
    drawOnBase(c, 2, onlineWordY(word) + RowBase, OnlineWordW - 4, onlineWordLines[word], onlineWordStyle(word),
               Align::Centre);
  }
  for (int cell = 0; cell <= CodeCellBlank; ++cell) drawCodeCell(c, cell);
}

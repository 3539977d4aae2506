// The arena grid during play: the screen shake, drawing, and the cell
// operations that fighters, bombs and items use.
#include "arena/stage.h"

#include "core/assets.h"
#include "core/draw.h"
#include "platform/platform.h"

namespace {

// Resting bombs mark their cell every step: only a real change is news.
void writeTile(int x, int y, int code) {
  const int i = cellIndexAt(x, y);
  if (i < 0 || stage.tiles[i] == code) return;
  stage.tiles[i] = code;
  noteDangerCell(i);
}

}  // namespace

void markBombCell(int x, int y) { writeTile(x, y, bombCell); }

void clearCell(int x, int y) { writeTile(x, y, TileFloor); }

int takeHiddenItem(int x, int y) {
  const int i = cellIndexAt(x, y);
  if (i < 0) return -1;
  const int item = stage.hiddenItem[i];
  stage.hiddenItem[i] = -1;
  return item;
}

void shakeStage(Show& s) {
  const int amplitude = s.shake;
  s.shakeX = showRandom(amplitude) - amplitude / 2;
  s.shakeY = showRandom(amplitude) - amplitude / 2;
  if (amplitude > 0) s.shake -= 1;
}

void drawStage(const Match& m, const Show& s) {
  if (pictures.stageTiles == 0) return;
  // The floor changes a cell at a time, and the shake moves it whole.
  beginLayer(StageLayer, s.shakeX, s.shakeY);
  for (int row = 0; row < StageRows; ++row) {
    for (int column = 0; column < StageColumns; ++column) {
      const int code = m.stage.tiles[row * StageColumns + column];
      drawRect(s.shakeX + column * CellSize, s.shakeY + row * CellSize, CellSize * (code % 8),
               CellSize * (code / 8), CellSize, CellSize, pictures.stageTiles, true);
    }
  }
  endLayer();
}

// The danger layer kept from step to step. Each bomb it counts keeps its
// disc and the length of each of its arms with the stage (core/stage_grid.h),
// so a change is followed where it reaches: a bomb that came, went or changed
// on a corner is taken out and counted again, and a cell whose tile or items
// changed cuts short the arms that now stop there and lets on the arms that
// stopped there before. The layer then says what a rebuild (danger.cpp)
// would.
//
// A bomb's own cell reads 2 and what the bombs on later cells add, however
// much the earlier ones added (the rebuild goes cell by cell, setting each
// bomb's cell as it comes): so the counts on each cell are kept twice, from
// every bomb and from the later ones only.
#include <cstring>

#include "computer/computer.h"
#include "computer/danger_shape.h"

namespace {

void showCount(int cell) {
  stage.danger[cell] = stage.dangerReach[cell] != 0 ? 2 + stage.dangerLater[cell]
                                                    : stage.dangerAll[cell];
}

// One count more or less on `cell` from the bomb counted on `from`.
void count(int cell, int from, int delta) {
  stage.dangerAll[cell] = (int16_t)(stage.dangerAll[cell] + delta);
  if (from > cell) stage.dangerLater[cell] = (int16_t)(stage.dangerLater[cell] + delta);
  showCount(cell);
}

uint8_t& armOf(int cell, int arm) { return stage.dangerArms[cell * Arms + arm]; }

// The cells an arm counts, counted once more or once less.
void countArm(int from, int arm, int delta) {
  const int step = armDy(arm) * StageColumns + armDx(arm);
  for (int h = 1; h <= armOf(from, arm); ++h) count(from + h * step, from, delta);
}

void countDisc(int from, int delta) {
  forEachDiscCell(from % StageColumns, from / StageColumns, stage.dangerDisc[from],
                  [&](int cell) { count(cell, from, delta); });
}

// The arm runs from the cell's bomb as far as it reaches.
void runArm(int from, int arm) {
  armOf(from, arm) = (uint8_t)armLength(from % StageColumns, from / StageColumns, arm,
                                        stage.dangerReach[from] - 1);
  countArm(from, arm, 1);
}

// Takes out whatever the cell's bomb counted.
void uncountBomb(int cell) {
  if (stage.dangerReach[cell] == 0) return;
  countDisc(cell, -1);
  for (int arm = 0; arm < Arms; ++arm) {
    countArm(cell, arm, -1);
    armOf(cell, arm) = 0;
  }
  stage.dangerDisc[cell] = 0;
  stage.dangerReach[cell] = 0;
  showCount(cell);
}

// Counts the bomb now on the cell's corner, if any.
void countBomb(int cell) {
  const int slot = lowestOnCorner(cell);
  if (slot < 0) return;
  const Bomb& b = bombPool.pool.slots[slot];
  stage.dangerReach[cell] = (uint8_t)(1 + armLimit(b));
  stage.dangerDisc[cell] = (uint8_t)discCells(b);
  showCount(cell);
  countDisc(cell, 1);
  for (int arm = 0; arm < Arms; ++arm) runArm(cell, arm);
}

bool noted(const uint32_t (&bits)[CellBitWords], int cell) {
  return (bits[cell / 32] >> (cell % 32) & 1u) != 0;
}

// Calls visit(cell) for each cell whose bit is set. Few words hold a bit:
// which do is worked out first, without a branch a word.
template <typename Visit>
void forEachNoted(const uint32_t (&bits)[CellBitWords], Visit visit) {
  unsigned words = 0;
  for (int i = 0; i < CellBitWords; ++i) words |= static_cast<unsigned>(bits[i] != 0) << i;
  for (; words != 0; words &= words - 1) {
    const int w = __builtin_ctz(words);
    for (uint32_t word = bits[w]; word != 0; word &= word - 1) visit(w * 32 + __builtin_ctz(word));
  }
}

// One bit for each cell `apart` cells from the next, `count` cells from
// `first` on, that counts a bomb.
unsigned bombsAlong(int first, int apart, int count) {
  unsigned bits = 0;
  for (int k = 0; k < count; ++k) bits |= (stage.dangerReach[first + k * apart] != 0 ? 1u : 0u) << k;
  return bits;
}

// The arm of the bomb counted on `from` that runs `h` cells on to `cell`,
// whose tile or items changed: it ends before the cell if the cell now
// stops it, and runs on from the cell if it stopped there and the cell
// no longer stops it. A bomb counted afresh in this refresh already ran its
// arms over the cells as they now are.
void followArmTo(int from, int arm, int h, bool stops) {
  if (noted(stage.dangerBombsNoted, from)) return;
  uint8_t& cells = armOf(from, arm);
  const int step = armDy(arm) * StageColumns + armDx(arm);
  if (stops) {
    for (; cells >= h; --cells) count(from + cells * step, from, -1);
  } else if (h == cells + 1) {
    // On from its old end only: a cell nearer that now stops the arm is
    // noted too, and cuts it short in its turn.
    const int limit = stage.dangerReach[from] - 1;
    const int column = from % StageColumns, row = from / StageColumns;
    for (; cells < limit; ++cells) {
      const int c = column + (cells + 1) * armDx(arm), r = row + (cells + 1) * armDy(arm);
      if (c < 0 || c >= StageColumns || r < 0 || r >= StageRows) break;
      if (stopsArm(r * StageColumns + c)) break;
      count(r * StageColumns + c, from, 1);
    }
  }
}

// Every arm along the cell's row and column, from the bombs counted there.
void followArmsTo(int cell) {
  const int column = cell % StageColumns, row = cell / StageColumns;
  const bool stops = stopsArm(cell);
  unsigned across = bombsAlong(row * StageColumns, 1, StageColumns) & ~(1u << column);
  for (; across != 0; across &= across - 1) {
    const int c = __builtin_ctz(across);
    followArmTo(row * StageColumns + c, c < column ? ArmRight : ArmLeft,
                c < column ? column - c : c - column, stops);
  }
  unsigned down = bombsAlong(column, StageColumns, StageRows) & ~(1u << row);
  for (; down != 0; down &= down - 1) {
    const int r = __builtin_ctz(down);
    followArmTo(r * StageColumns + column, r < row ? ArmDown : ArmUp, r < row ? row - r : r - row,
                stops);
  }
}

void forgetNotes() {
  std::memset(stage.dangerBombsNoted, 0, sizeof stage.dangerBombsNoted);
  std::memset(stage.dangerCellsNoted, 0, sizeof stage.dangerCellsNoted);
}

bool anyNoted() {
  uint32_t any = 0;
  for (int w = 0; w < CellBitWords; ++w) any |= stage.dangerBombsNoted[w] | stage.dangerCellsNoted[w];
  return any != 0;
}

void followNotes() {
  if (!anyNoted()) return;
  forEachNoted(stage.dangerBombsNoted, [](int cell) {
    uncountBomb(cell);
    countBomb(cell);
  });
  forEachNoted(stage.dangerCellsNoted, followArmsTo);
  forgetNotes();
}

}  // namespace

void computeDanger() {
  std::memset(stage.danger, 0, sizeof stage.danger);
  std::memset(stage.dangerAll, 0, sizeof stage.dangerAll);
  std::memset(stage.dangerLater, 0, sizeof stage.dangerLater);
  std::memset(stage.dangerArms, 0, sizeof stage.dangerArms);
  std::memset(stage.dangerReach, 0, sizeof stage.dangerReach);
  std::memset(stage.dangerDisc, 0, sizeof stage.dangerDisc);
  forgetNotes();
  for (int cell = 0; cell < StageCells; ++cell) countBomb(cell);
  stage.dangerFresh = 1;
}

void refreshDanger() {
  if (stage.dangerFresh != 1) {
    computeDanger();
  } else {
    followNotes();
  }
}

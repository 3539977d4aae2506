// What the rules keep to look things up faster, against the same made
// afresh: the bombs and the items by cell, and the danger layer while it is
// marked fresh. They are representations, not rules: a difference means a
// way into, across or out of a pool, or a change the layer reads, that
// forgot them.

#include <cstddef>
#include <cstring>

#include "check_parts.h"
#include "computer/computer.h"
#include "invariants.h"
#include "items/item_cells.h"

namespace {

// The first list (cell, or StageCells for the shared list off the grid) or
// slot whose link differs, named.
template <int Slots>
std::string firstListAstray(const char* what, const int16_t (&keptFirst)[CellLists],
                            const int16_t (&keptNext)[Slots], const int16_t (&madeFirst)[CellLists],
                            const int16_t (&madeNext)[Slots]) {
  for (int list = 0; list < CellLists; ++list) {
    if (keptFirst[list] == madeFirst[list]) continue;
    return say("%s by cell astray: list %d starts with slot %d, made afresh %d", what, list,
               keptFirst[list] - 1, madeFirst[list] - 1);
  }
  for (int slot = 0; slot < Slots; ++slot) {
    if (keptNext[slot] == madeNext[slot]) continue;
    return say("%s by cell astray: after slot %d comes slot %d, made afresh %d", what, slot,
               keptNext[slot] - 1, madeNext[slot] - 1);
  }
  return {};
}

}  // namespace

std::string checkBombLists() {
  static BombPool fresh;  // a pool's copy is large: kept off the stack
  fresh = bombPool;
  rebuildBombIndex(fresh);
  return firstListAstray("bombs", bombPool.cellFirst, bombPool.nextInCell, fresh.cellFirst,
                         fresh.nextInCell);
}

std::string checkItemLists() {
  static ItemField fresh;
  fresh = itemField;
  rebuildItemIndex(fresh);
  return firstListAstray("items", itemField.cellFirst, itemField.nextInCell, fresh.cellFirst,
                         fresh.nextInCell);
}

namespace {

// The first part of the kept layer that differs from the same made whole.
std::string firstPartAstray(const StageGrid& followed, const StageGrid& rebuilt) {
  const struct {
    const char* name;
    size_t offset, size;
  } parts[] = {
      {"counts from every bomb", offsetof(StageGrid, dangerAll), sizeof rebuilt.dangerAll},
      {"counts from later bombs", offsetof(StageGrid, dangerLater), sizeof rebuilt.dangerLater},
      {"arms", offsetof(StageGrid, dangerArms), sizeof rebuilt.dangerArms},
      {"reach", offsetof(StageGrid, dangerReach), sizeof rebuilt.dangerReach},
      {"discs", offsetof(StageGrid, dangerDisc), sizeof rebuilt.dangerDisc},
  };
  const char* a = reinterpret_cast<const char*>(&followed);
  const char* b = reinterpret_cast<const char*>(&rebuilt);
  for (const auto& part : parts) {
    if (std::memcmp(a + part.offset, b + part.offset, part.size) == 0) continue;
    return say("danger layer's %s astray after following the changes noted", part.name);
  }
  return {};
}

}  // namespace

// The refresh the next play step would make is made here, on the match
// itself, and undone: the stage is put back byte for byte.
std::string checkDangerLayer() {
  if (stage.dangerFresh != 1) return {};
  static StageGrid kept, followed, rebuilt;  // kept off the stack
  kept = stage;
  refreshDanger();
  followed = stage;
  computeDanger();
  rebuilt = stage;
  stage = kept;
  int made[StageCells];
  buildDanger(made);
  for (int cell = 0; cell < StageCells; ++cell) {
    if (made[cell] == followed.danger[cell]) continue;
    return say("danger layer marked fresh but astray: cell (%d, %d) danger %d, made afresh %d",
               cell % StageColumns, cell / StageColumns, followed.danger[cell], made[cell]);
  }
  return firstPartAstray(followed, rebuilt);
}

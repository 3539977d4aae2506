// The stage events, one row a kind (StageEventRow in stage_events/stage_events.h).
// Adding an event is a name in StageEventKind (core/names.h), StageEventKinds
// one larger and a row here, with its delivery in stage_events/deliveries.cpp
// when it is new. A kind left without its row stops the build here.
#include "core/kind_rows.h"
#include "core/names.h"
#include "stage_events/stage_events.h"

namespace {
// The item rains of one kind are kept rare: each of them gets one eighth of
// the chance of the gift, the giant bomb and the other rains.
constexpr int Rare = 7;
constexpr int Warn = 180;  // the warning lasts 182 updates
}  // namespace

// clang-format off
constexpr StageEventRow stageEventTable[StageEventKinds] = {
  //                   rarity warning smoke     deliver         rain item
  /* BazookaGift     */ {0,    Warn,   0,   0,   giveBazookas,   RandomRain},
  // The giant bomb's smoke is tighter and thinner than a rain's.
  /* GiantBombDrop   */ {0,    Warn,   24, 128,  dropGiantBomb,  RandomRain},
  /* RainBombUp      */ {Rare, Warn,   32, 256,  rainItems,      ItemBombUp},
  /* RainPower       */ {Rare, Warn,   32, 256,  rainItems,      ItemPower},
  /* RainRangeUp     */ {Rare, Warn,   32, 256,  rainItems,      ItemRangeUp},
  /* RainSpeedUp     */ {Rare, Warn,   32, 256,  rainItems,      ItemSpeedUp},
  /* RainQuickFuse   */ {Rare, Warn,   32, 256,  rainItems,      ItemQuickFuse},
  /* RainRandomItems */ {0,    Warn,   32, 256,  rainItems,      RandomRain},
  /* RainBombs       */ {0,    Warn,   32, 256,  rainBombs,      RandomRain},
};
// clang-format on

namespace {

// Every row warns for a while; a row left out would be all zeros.
constexpr int firstKindWithoutItsRow() {
  for (int kind = 0; kind < StageEventKinds; ++kind) {
    if (stageEventTable[kind].warningSteps <= 0) return kind;
  }
  return -1;
}
static_assert(everyKindHasItsRow<firstKindWithoutItsRow()>(),
              "stageEventTable (stage_events/event_table.cpp): one row per StageEventKind");

}  // namespace

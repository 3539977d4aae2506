// The bomb fixture's open arena in the event battle, with an empty event
// board, a fake warning panel and distinct handles for the events' sounds.
#pragma once

#include "bombs/bomb_fixture.h"
#include "stage_events/stage_events.h"

class StageEventFixture : public BombFixture {
 public:
  void SetUp() override { resetStageEvents(); }
  void TearDown() override {
    clearStageEvents();
    BombFixture::TearDown();
  }

  static constexpr int SoundDanger = 301, SoundPushoo = 302, SoundItemset = 303;
  static constexpr int FakePanel = 77;

  // Also called between the rows of a table of cases.
  static void resetStageEvents() {
    resetArena();
    enterScene(SceneEvent);
    clearStageEvents();
    sounds.danger = SoundDanger;
    sounds.pushoo = SoundPushoo;
    sounds.itemset = SoundItemset;
    images.stagepanel = FakePanel;
  }

  static int eventCount() { return usedSlots(eventBoard.pool); }
  static StageEvent* eventIn(int slot) { return recordAt(eventBoard.pool, slot); }

  // An event of `kind` that strikes or delivers on its next update.
  static void placeEvent(int kind, int eventPhase) {
    occupySlot(eventBoard.pool, StageEvent{1, kind, eventPhase});
  }

  static void updates(int n) {
    for (int i = 0; i < n; ++i) updateStageEvents();
  }

  static int plays(int handle) {
    int n = 0;
    for (int h : soundsPlayed()) n += h == handle;
    return n;
  }

  static int effectsOfKind(int kind) {
    int n = 0;
    forEachUsed(effects.pool, [&](int, Effect& e) { n += e.kind == kind; });
    return n;
  }

  static int bombCount() { return usedSlots(bombPool.pool); }
  static int itemCount() { return usedSlots(itemField.pool); }
};

// The match record and its description: every byte described once, every
// byte seen by the full digest, and a save that restores the very match.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "computer/computer.h"
#include "computer/play_step.h"
#include "core/assets.h"
#include "core/match_fields.h"
#include "core/match_state.h"
#include "core/match_walk.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/controls.h"
#include "fighters/player.h"
#include "items/items.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "fighter_step/fighter_update.h"
#include "scenes/battle.h"
#include "scenes/menu.h"
#include "scenes/scenes.h"

namespace {

// Counts how often each byte of the record is described.
struct Coverage {
  const char* base;
  std::vector<int> times;
  // Turns an address into an offset from the start of the record and counts `n` bytes from there.
  // Bytes outside the record are dropped, so a description that points elsewhere shows up as
  // record bytes counted 0 times.
  void mark(const void* at, size_t n) {
    const size_t from = (size_t)(static_cast<const char*>(at) - base);
    for (size_t i = from; i < from + n && i < times.size(); ++i) times[i] += 1;
  }
  template <typename T>
  void field(const char*, const T& value, unsigned, ValidRange = AnyValue) {
    mark(&value, sizeof value);
  }
  template <typename T, int N>
  void array(const char*, const T (&values)[N], unsigned, ValidRange = AnyValue) {
    // The array is taken by reference, so `sizeof` covers all N elements and not just a pointer.
    mark(values, sizeof values);
  }
  template <typename R, int N, typename D>
  void slots(const char*, const R (&records)[N], const bool (&used)[N], SlotFolding, D describe) {
    // Free slots are described like used ones, because their bytes belong to the record too. The
    // folding argument is ignored here.
    for (int i = 0; i < N; ++i) {
      mark(&used[i], 1);
      describe(*this, records[i]);
    }
  }
};

// Returns the first byte not described exactly once, or an empty string if there is none. Padding
// between fields counts as undescribed, so a new field has to be added to the description and must
// not leave a gap.
template <typename T, typename Describe>
std::string coverageFault(const T& record, Describe describe) {
  Coverage c{reinterpret_cast<const char*>(&record), std::vector<int>(sizeof(T), 0)};
  describe(c, record);
  for (size_t i = 0; i < c.times.size(); ++i) {
    if (c.times[i] != 1) {
      return "byte " + std::to_string(i) + " described " + std::to_string(c.times[i]) + " times";
    }
  }
  return "";
}

TEST(MatchRecord, DescriptionCoversEveryByteExactlyOnce) {
  // The contents do not matter here, since only addresses and sizes are counted.
  static Match m;
  static Show s;
  EXPECT_EQ(coverageFault(m, [](Coverage& c, const Match& r) { describeMatch(c, r); }), "");
  EXPECT_EQ(coverageFault(s, [](Coverage& c, const Show& r) { describeShow(c, r); }), "");
}

// A standard round of four computer fighters, `steps` steps in.
void computerRound(int steps) {
  // The match, the show and both asset banks are put back first, so a round does not start from
  // what an earlier test left in these globals.
  headlessReset(31);
  resetMatch();
  resetShow();
  images = ImageBank{};
  sounds = SoundBank{};
  enterScene(SceneStandard);
  for (int slot = 0; slot < 4; ++slot) {
    createFighter(0, slot);
    playerSetup.source[slot] = SourceComputer;
  }
  setupStandardRound();
  for (int i = 0; i < steps; ++i) playStep();
}

TEST(MatchRecord, FlippingAnyByteChangesTheFullDigest) {
  computerRound(300);
  auto save = std::make_unique<MatchSave>();
  saveMatch(*save);
  // Without a bomb in play, the flips would reach only unused bomb slots.
  ASSERT_GT(usedSlots(save->match.bombs.pool), 0);
  const uint64_t before = fullDigest(*save);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&save->match);
  int unchanged = 0;
  for (size_t i = 0; i < sizeof(Match); ++i) {
    // Flipping with the same mask twice gives the byte back (0x00 becomes 0x5A, then 0x00 again),
    // so each digest sees a single changed byte.
    bytes[i] ^= 0x5Au;
    unchanged += fullDigest(*save) == before ? 1 : 0;
    bytes[i] ^= 0x5Au;
  }
  EXPECT_EQ(unchanged, 0);
  // The random state is saved beside the match, out of reach of the loop above, so one of its bits
  // is flipped separately.
  save->random ^= 1u << 20;
  EXPECT_NE(fullDigest(*save), before);
}

TEST(MatchRecord, RestoreGivesBackTheMatchAndWhatItDrawsNext) {
  computerRound(200);
  auto save = std::make_unique<MatchSave>();
  auto shown = std::make_unique<ShowSave>();
  saveMatch(*save);
  saveShow(*shown);
  for (int i = 0; i < 150; ++i) playStep();
  auto later = std::make_unique<MatchSave>();
  saveMatch(*later);
  // Only the digest of the later show is kept for the comparison at the end.
  const uint64_t laterShow = [] {
    ShowSave s;
    saveShow(s);
    return fullDigest(s);
  }();
  // If 150 steps changed nothing, the restore below would prove nothing.
  ASSERT_NE(fullDigest(*later), fullDigest(*save));

  restoreMatch(*save);
  restoreShow(*shown);
  EXPECT_EQ(firstDifference(match, save->match), "");
  for (int i = 0; i < 150; ++i) playStep();
  auto again = std::make_unique<MatchSave>();
  saveMatch(*again);
  EXPECT_EQ(firstDifference(again->match, later->match), "");
  // The digest also takes in the random state, which comparing the two matches alone would miss.
  EXPECT_EQ(fullDigest(*again), fullDigest(*later));
  ShowSave s;
  saveShow(s);
  EXPECT_EQ(fullDigest(s), laterShow);
}

TEST(MatchRecord, FirstDifferenceNamesTheSlotAndField) {
  auto a = std::make_unique<Match>();
  auto b = std::make_unique<Match>();
  EXPECT_EQ(firstDifference(*a, *b), "");
  // Slot 3 is not marked used, yet its difference is reported. The changes pile up from here on,
  // each new one lying earlier in the description than the last, so each check must name the
  // newest.
  b->bombs.pool.slots[3].fuse = 7;
  EXPECT_EQ(firstDifference(*a, *b), "bomb[3].fuse 0 / 7");
  b->stage.tiles[20] = 2;
  EXPECT_EQ(firstDifference(*a, *b), "stage.tiles[20] 0 / 2");
  // A float is reported by its bit pattern: 1.0f is 0x3F800000, which is 1065353216.
  b->round.timeLeft = 1.0f;
  EXPECT_EQ(firstDifference(*a, *b), "timeLeft 0 / 1065353216");
}

TEST(MatchRecord, ResetStartsAsTheProgramStartsAndKeepsTheRememberedChoices) {
  computerRound(50);
  // The remembered seconds must survive the reset. That is also why the test has to put them back
  // itself at the end, or 90 would leak into later tests.
  rememberedSetup.seconds = 90;
  menuMode = 0;
  skipState = 3;
  resetMatch();
  // Starts from a value-initialised match and then lists the starting values that differ from it.
  // A new field that starts with another value needs a line here too.
  auto fresh = std::make_unique<Match>();
  fresh->round.fallingBombs = 1;
  fresh->round.speedLimit = 4;
  fresh->menu = MenuChoices{1, {0, 7, 7, 7}, 4, 0, 180, 0, 0, GoalEndless, {0, 0, 0, 0}};
  fresh->playerSetup = PlayerSetup{{-1, -1, -1, -1}, {0, 0, 0, 0}};
  for (int& by : fresh->tally.downedBy) by = NobodyToBlame;
  fresh->remembered.seconds = 90;
  fresh->rules = NoBattleRules;
  EXPECT_EQ(firstDifference(match, *fresh), "");
  rememberedSetup = SetupChoices{};
}

}  // namespace

// An easy computer fighter: the normal computer, slower to act and now and
// then wrong. Its slips are drawn from the match generator, so an easy
// fighter plays the same in a replay and after going back.
#include "computer/computer.h"
#include "computer/computer_parts.h"
#include "computer/hard_parts.h"
#include "fighters/player.h"
#include "platform/platform.h"

namespace {

// It stands still one update in this many, its lock still running down.
constexpr int RestEvery = 3;
// One update in (MisjudgeOdds + 1) it sets off a way at random, danger or not.
constexpr int MisjudgeOdds = 23;

}  // namespace

void updateEasyFighter(Player& p) {
  if (p.updateCount % RestEvery == 0) {
    p.aiWaited = 0;
    if (p.lockTimer > 0) p.lockTimer -= 1;
    return;
  }
  if (matchRandom(MisjudgeOdds) == 0) turnToOpenSide(p);
  updateNormalFighter(p);
}

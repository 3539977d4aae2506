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
constexpr int RestEvery = 2;
// On the others, one in (odds + 1) each: it sets off a way at random,
// danger or not; it lays a bomb where it stands for no reason.
constexpr int WrongWayOdds = 23;
constexpr int StrayBombOdds = 150;
// It attacks, kicks and punches on only one of its updates in (odds + 1).
constexpr int AttackOdds = 9;

}  // namespace

void updateEasyFighter(Player& p) {
  if (p.updateCount % RestEvery == 0) {
    p.aiWaited = 0;
    if (p.lockTimer > 0) p.lockTimer -= 1;
    return;
  }
  if (matchRandom(WrongWayOdds) == 0) turnToOpenSide(p);
  if (matchRandom(StrayBombOdds) == 0 && p.bombCapacity > p.bombsOut) layOwnBomb(p);
  updateNormalFighter(p, matchRandom(AttackOdds) == 0);
}

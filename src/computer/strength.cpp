// Which computer drives a computer fighter: the strength playerSetup gives
// its slot.
#include "computer/computer.h"
#include "computer/hard_parts.h"
#include "fighters/controls.h"
#include "fighters/player.h"

void updateComputerFighter(Player& p) {
  const int strength = (p.slot >= 0 && p.slot <= 3) ? playerSetup.strength[p.slot] : StrengthNormal;
  if (strength == StrengthHard) {
    updateHardFighter(p);
  } else if (strength == StrengthEasy) {
    updateEasyFighter(p);
  } else {
    updateNormalFighter(p, true);
  }
}

// The match's goal and the figures its results screen shows, counted as the
// rounds are played. The rules never read the figures, so the replays'
// digest leaves them out (core/match_fields.h); rollback carries them with
// the rest of the match.
#pragma once

constexpr int NobodyToBlame = -1;  // a hit from a falling bomb or a stage event

struct MatchTally {
  int goal;            // wins that end the match; 0 plays on until the players leave
  int kills[4];        // fighters each slot's bombs, shells, shots, flames and notes finished
  int ownBombDeaths[4];  // times each fighter fell to a blast of its own bomb
  int itemsTaken[4];   // items each fighter picked up from the stage
  int downedBy[4];     // who dealt the hit that took each fighter's last hit point
  int fallsToOthers[4];  // times each fighter fell to another fighter's hit
  int fallsToStage[4];   // times each fighter fell to a falling bomb or a stage event
  int choice;          // the results screen's highlighted choice: 0 rematch, 1 back to menu
  int lastPad;         // the results screen's pad state of its previous frame
};

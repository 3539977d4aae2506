// The rules check (rules_check.h).
#include "net/rules_check.h"

#include <string>

#include "loop/frame_loop.h"
#include "replay/replay.h"
#include "settings/settings.h"
#include "core/match.h"
#include "platform/platform.h"

uint64_t rulesCheck() {
  ReplayTape tape;
  if (!readReplayText(rulesTapeText, tape).empty()) return 0;
  const RememberingNow before = rememberingNow();
  // As a replay is played: the menu starts from the tape's choices, and the
  // matches it starts change them in memory only.
  rememberInMemory(tape.header.setup);
  seedMatchRandom(tape.header.matchSeed);
  seedShowRandom(tape.header.showSeed);
  resetMatch();
  resetShow();
  // Unseen and unheard even in a window: the check only needs the match.
  beginPlayedFrame(-1, true);
  const TapePlayed played = playTape(tape, true);
  beginPlayedFrame(-1, false);
  resetMatch();
  resetShow();
  rememberAgain(before);
  return played.digest;
}

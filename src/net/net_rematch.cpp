/*
 * Builds the names and text lines used between networked matches and checks whether a replay feed
 * still has input, all from its arguments alone.
 */
#include "net/net_rematch.h"

#include <cstdio>
#include <cstring>

std::string matchRecordingPath(const char* path, int number) {
  const std::string whole = path;
  if (number <= 1) return whole;
  const size_t slash = whole.rfind('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  // A dot in a folder name doesn't count: for "runs.d/m" the dot at 4 lies before nameAt 7, so
  // match 2 becomes "runs.d/m-2".
  size_t dot = whole.rfind('.');
  // A name that only begins with a dot (".replay") has no extension.
  if (dot == std::string::npos || dot <= nameAt) dot = whole.size();
  return whole.substr(0, dot) + "-" + std::to_string(number) + whole.substr(dot);
}

bool feedPressesFrom(const ReplayTape& feed, int from) {
  int at = 0;
  for (const ReplayRun& run : feed.runs) {
    at += run.frames;
    // `at` is now the frame just past this run, so a run straddling `from` counts: after runs of
    // 10 and 5, `from` 12 still reaches the second.
    if (at > from && run.frames > 0 && !(run.input == InputFrame{})) return true;
  }
  return false;
}

void lobbyChoicesLine(const LobbyPacket& lobby, char* line, int size) {
  static const char* const modes[] = {"EVENT BATTLE", "STANDARD BATTLE", "FULL-POWER BATTLE"};
  const SetupChoices& s = lobby.setup;
  char goal[24] = "ENDLESS";
  if (s.goal > 0) std::snprintf(goal, sizeof goal, "FIRST TO %d", s.goal);
  // fallingBombs is inverted, 0 meaning ON; an unknown mode reads as STANDARD BATTLE.
  std::snprintf(line, (size_t)size, "%s  SPEED %d  FALLING BOMBS %s  %d SEC  %s  DELAY %d",
                modes[s.mode >= 0 && s.mode <= 2 ? s.mode : 1], s.speedLimit, s.fallingBombs == 0 ? "ON" : "OFF",
                s.seconds, goal, lobby.inputDelay);
}

void backInLobbyLine(const LobbyPacket& lobby, char* line, int size) {
  char choices[112];
  lobbyChoicesLine(lobby, choices, sizeof choices);
  char slots[16] = {};
  for (int slot = 0; slot < NetSlots; ++slot) {
    const uint8_t owner = lobby.owners[slot];
    // Each pass overwrites the previous terminator; owner 0 shows as 1.
    std::snprintf(slots + 2 * slot, sizeof slots - (size_t)(2 * slot), " %c",
                  owner < NetSlots ? (char)('1' + owner) : '-');
  }
  std::snprintf(line, (size_t)size, "back in the lobby: %s; slots%s", choices, slots);
}

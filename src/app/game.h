// Program entry, start-up and the frame loop.
#pragma once

#include <cstdint>

#include "platform/net.h"

// --fullscreen and --windowed win over the window remembered from last time.
enum WindowRequest { WindowAsLeft = 0, WindowFullscreen = 1, WindowWindowed = 2 };

struct ReplayTape;

// Networked play: hosting a match, or joining one.
enum NetRole { NetAlone = 0, NetHosting = 1, NetJoining = 2 };
constexpr int MaxHostNameText = 63;
constexpr int MaxLocalPlayers = 3;

struct GameOptions {
  bool seeded = false;  // --seed N: the match generator starts from N
  int seed = 0;
  int window = WindowAsLeft;
  bool answered = false;  // --help or --version was answered: nothing to run
  const char* recordPath = nullptr;  // --record FILE
  const char* replayPath = nullptr;  // --replay FILE (main reads it into `replay`)
  const ReplayTape* replay = nullptr;
  bool unseen = false;  // --headless: no window, no sound, no waiting
  int netRole = NetAlone;             // --host [PORT] or --join HOST[:PORT]
  int netPort = NetDefaultPort;    // with --host, 0 picks a free port
  char hostAddress[16] = "0.0.0.0";  // --host ADDRESS:PORT: where the host listens
  int startWith = 0;  // --start-with N: the host starts once N machines are in
  char joinHost[MaxHostNameText + 1] = {};  // a name or a numeric IPv4 address
  // --players: the control sources (ControlSource, core/names.h) played on
  // this machine, in slot order.
  int localSources[MaxLocalPlayers] = {0, 0, 0};
  int localPlayers = 1;
  int inputDelay = 2;        // --delay: frames, 0..4
  int predictionWindow = 8;  // --window: frames guessed ahead, 0..8; 0 is lockstep
  bool netStats = false;     // --netstats
  char playerName[16] = {};  // --name: printable, up to 15; "" when not given
  const char* feedPath = nullptr;  // --feed FILE: local input from a replay
};

// Start-up, the frame loop until Escape or a closed window, shut-down.
// Returns 0 after a normal end, -1 when the platform cannot start, 2 when
// the recording cannot be written, and after a replay 0 when it ended as
// recorded or the player left it, 1 when it went otherwise.
int runGame(const GameOptions& options = {});
// Reads the command line into `options`. Returns 0, or 2 after printing a
// one-line message on stderr for an option it does not know or a bad value.
// --help and --version print their answer on stdout and set `answered`.
int parseOptions(int argc, char** argv, GameOptions& options);
// Start-up steps after the platform is up: assets and shared objects.
void createSharedObjects();
struct ReplayHeader;
struct InputFrame;
// After platformInit: the generators seeded from `header`, the shared
// objects created, the pause key bound; the first frame comes next.
void startFromSeeds(const ReplayHeader& header);
// One recorded frame through the frame loop; false when the replay ends
// here (its recorded Escape, or the player leaving it). `unseen`: no window
// to leave it from and no waiting.
// `computer`: the slots the computer has taken over (a networked recording).
bool replayFrame(const InputFrame& input, bool unseen, uint8_t computer = 0);
struct TapePlayed {
  int frames;       // played, the one that ended it included
  uint64_t digest;  // of the match, folded after every frame played whole
  bool left;        // the player ended it (Escape here, or the window closed)
};
// Every frame of `tape` through replayFrame, from wherever the game is now
// (the caller has seeded it from the tape's header); the input is handed
// back to the devices after.
TapePlayed playTape(const ReplayTape& tape, bool unseen);
// The game on this machine alone, from wherever it stands, until Escape or a
// closed window; 0.
int playUntilQuit();
// One frame: clear, dispatch on the scene, present (no pacing).
void runFrame();
// The same without presenting: what networked play shows gets more on top.
void composeFrame();
// Waits until at least 16.666 ms have passed since `frameStartMs`.
void paceFrame(int64_t frameStartMs);

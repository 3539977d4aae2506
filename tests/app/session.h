// Whole sessions played headless from program start with scripted keys.
// Every 50 frames a readable state line (scene, phase, round, time, each
// fighter's cell, hit points and powers, a digest of the stage cells) and a
// digest of everything drawn and played since the last line are written
// down; compareWithGolden checks them against tests/golden/. After a
// deliberate change of behaviour, record anew with QUENTARISO_RECORD=1 and
// review the difference.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/game.h"

struct Hold {
  int from, to;  // frames, `to` excluded
  int key;       // a scan code, or the pad bits when `pad` is set
  int pad = 0;   // 1 to 4: a joypad's buttons
};

struct SessionLine {
  std::string state;  // what the rules decided
  std::string draws;  // digest of the draw and sound record
  std::string text() const { return state + " draws " + draws; }
};

struct Session {
  std::vector<Hold> holds;
  int lastFrame = 0;
  GameOptions options;
  // Called at the top of every frame, after the keys are set.
  std::function<void(int)> everyFrame;
};

constexpr int SessionLineEvery = 50;

// Frame numbers count processMessages calls from program start.
std::vector<SessionLine> playSession(const Session& session);
// The menu presses from the title to the start of a match of `mode`
// (0 event, 1 standard, 2 full power), beginning at `frame`. `sources`
// chooses the control source of each slot; the menu's default is keyboard 1
// and three computer fighters.
std::vector<Hold> titleToMatch(int frame, int mode, const std::vector<int>& sources = {0, 7, 7, 7});
void compareWithGolden(const std::string& name, const std::vector<SessionLine>& lines);

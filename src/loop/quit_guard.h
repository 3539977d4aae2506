// Escape in the frame loop. On the title and in the menus it ends the game
// at once; on the help page it closes the page (as the help key does). In a battle the first press pauses the match (as the pause key
// would) and asks for a second; a second press within two seconds ends the
// game. The guard rewrites the frame's input before the game and the
// recording see it: a pausing Escape becomes a press of the pause key and
// only the quitting Escape stays, so a recording ends where the game did.
#pragma once

#include "platform/platform.h"

// Two seconds of steps.
constexpr int QuitAgainSteps = 120;

struct QuitGuard {
  bool escapeWasDown = false;
  int armedSteps = 0;  // steps left in which a second Escape quits
};

// One step's input; true when this step ends the game.
bool guardEscape(QuitGuard& guard, InputFrame& input);
// Whether Escape, down or not in this step, is pressed a second time
// within two seconds; a first press opens the question.
bool escapeAgain(QuitGuard& guard, bool down);
// On a shown frame, over the picture: the question while it is open.
void drawQuitQuestion(const QuitGuard& guard, const char* question = "ESC AGAIN TO QUIT");

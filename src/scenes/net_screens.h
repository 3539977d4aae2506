// The screens of networked play, drawn from the record `netView`
// (core/net_view.h) that the frame loop fills. Drawing only: none of these
// changes a record or draws a random number.
#pragma once

#include "core/net_view.h"

// A joined machine before the match: "WAITING FOR THE HOST TO START" over
// the four fighter slots and whose they are, this machine's marked YOU; or
// the line saying the host has gone or refused this machine; only the
// backdrop while the host has not answered yet.
void drawNetWaitingPage();
// Over the match's last picture while it waits for `slot`'s input:
// "WAITING FOR PLAYER n". Nothing for a slot outside 0 to 3.
void drawNetWaiting(int slot);
// One small line of network figures in the screen's lower left corner,
// when netView.showStats is on.
void drawNetStats();

// In a networked match's pause menu: "PAUSED BY " and the player name of
// the machine that paused (netView.pausedBy), else the first fighter it
// plays ("2P"), else the machine ("MACHINE 3"). Nothing outside networked
// play or with nobody named.
void drawPausedBy();
constexpr int PausedByY = 340;

// Machine `machine`'s player name in plain text from (x, y); nothing for a
// machine without one. Names are up to 15 letters of NetNameLetterW.
void drawMachineName(int x, int y, int machine);
// drawMachineName centred on x, moved in where it would leave the arena.
void drawMachineNameCentred(int x, int y, int machine);
// A line of plain text centred on the screen from y: a waiting page's words.
void drawCentredLine(const char* text, int y);

// Where the waiting page puts things, for the tests and the page's look.
constexpr int NetTitleX = (800 - 448) / 2, NetTitleY = 88, NetRowsY = 168, NetRowStep = 40;
constexpr int NetSlotX = 216, NetOwnerX = 296, NetYouX = 512, NetMarkX = 176, NetNameX = 600;
// Where the host's options page names the player of a row another machine plays.
constexpr int OptionsNameX = 616;

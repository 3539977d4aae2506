// The online pages: choosing to host, join with a code or join a game of
// this network; the host's page with its invite code; typing a code; what
// went wrong (a code's join under way shows on the joined machine's page).
// They read the keys and draw from the record `onlineView`
// (core/online_view.h); the net floor fills it, acts on what a page asks and
// moves between the pages that wait on the network.
#pragma once

#include "core/online_view.h"

// One frame of the page shown: its keys, then its picture. Returns what the
// player asked for in this frame (OnlineAskNothing most frames). Choosing
// JOIN WITH A CODE opens the code page by itself.
OnlineAsk runOnlinePage();
// The keys held now count as held before: a key that led into the pages
// (or back to them) does nothing there until it is pressed again.
void holdOnlineKeys();
// The page's picture alone; changes nothing.
void drawOnlinePage();
// The code's places as big letters, the place a joypad changes marked.
void drawCodeCells(const char* code, int length, int markedPlace, int y);

// The keys the code page reads as letters (the scan code of each letter
// and digit), and Backspace.
constexpr int KeyBackspace = 0x0E;
int scanCodeOfCharacter(char c);  // -1 for a character no key types

// Where the pages put things, for their tests and their look.
constexpr int OnlineHeadingY = 36, OnlineRowsY = 112, OnlineRowStep = 40, OnlineStripX = 176;
constexpr int OnlinePointerX = 232, OnlineStartPointerX = 316, OnlineNearbyPointerX = 168, OnlineNearbyY = 248, OnlineNearbyStep = 28;
constexpr int OnlineCodeY = 148, OnlineStepY = 216, OnlineGuestsY = 256, OnlineKeysY = 444;

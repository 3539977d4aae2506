// Networked play from the command line: --host or --join. The host's title
// and setup menu are the lobby; a joined machine waits on its own page until
// the host starts. Each match is played by the rollback session; afterwards
// everyone is back in the lobby.
#pragma once

#include "loop/run_options.h"
#include "net/net_options.h"
#include "net/online_link.h"

// Returns 0 after a normal end, 1 when this machine was refused or lost the
// host before a match, -1 when the platform or the network cannot start.
int runNetGame(const NetOptions& options, const RunOptions& run);

// What the online pages (net/online_pages_run.cpp) add to a networked game
// they start: a call each frame, before the scenes, handed the online link
// and the game port; on the host it may show a page of its own in place of
// the title and menu, or end the lobby. And a last look at the link, before
// it is stopped, to say how it ended.
enum NetHookSays { NetHookScenes, NetHookPage, NetHookLeave };
struct NetPlayHook {
  void* context = nullptr;
  int (*frame)(void* context, const OnlineLink& link, int gamePort) = nullptr;  // a NetHookSays
  void (*ended)(void* context, const OnlineLink& link) = nullptr;
};

// The same with the platform already open (the game's own window), from the
// scene it stands in; the platform stays open after.
int runNetGameOpen(const NetOptions& options, const RunOptions& run, const NetPlayHook& hook);

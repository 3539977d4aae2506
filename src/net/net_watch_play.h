// What --watch runs: a networked match seen live from the host's confirmed
// input, on the waiting page until it begins and while catching up; then
// back to the title (a headless spectator ends with a line saying why).
#pragma once

#include "loop/run_options.h"
#include "net/net_lobby.h"
#include "net/net_options.h"
#include "net/online_link.h"
#include "platform/net.h"

// 0 after the match's end or the host's leaving, or once the player leaves
// (Escape or the window closed); 1 when the host refused, could not be
// reached or was lost.
// `link`: online play's helper, whose lines are read each frame, or nullptr.
int watchNetGame(Transport& net, const NetOptions& o, const RunOptions& run, const LobbyIdentity& me,
                 OnlineLink* link = nullptr);

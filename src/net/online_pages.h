// The online pages from the net floor: what the title's PLAY ONLINE runs.
// The scenes draw the pages and read their keys (scenes/online_pages.h);
// this drives them: the search of this network, the online link to the
// helper program, the host's lobby and the joined machine's page they lead to.
#pragma once

#include "core/online_view.h"
#include "loop/run_options.h"
#include "net/net_options.h"
#include "net/online_link.h"

// From the online page until the player goes back to the title (0) or the
// window is closed (1). The platform is open and stays open.
int runOnlinePages(const NetOptions& net, const RunOptions& run, const OnlineConfig& config);

// What the pages show of a link: its step in words, who has joined the
// host and how, whether START can show; on a failure, the failed page with
// what went wrong and what the player can do.
void showOnlineLink(const OnlineLink& link, OnlineView& v);
// The failed page's words for one of the helper's failure words (the
// helper's own sentence is kept for a word these pages do not know).
void showOnlineFailure(const char* word, const char* sentence, OnlineView& v);

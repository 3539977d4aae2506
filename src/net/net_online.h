// Online play around the lobby: the helper started beside the host's
// transport or before a joining machine's, followed a frame at a time. The
// command line (net_play.cpp) and the menus drive the same calls.
#pragma once

#include "net/net_options.h"
#include "net/online_link.h"

// Hosting: once the transport listens on 127.0.0.1:`gamePort`, starts the
// helper with o.onlineConfig and o.playerName. False after one line on stderr.
bool beginOnlineHost(OnlineLink& link, const NetOptions& o, int gamePort);
// Each frame of the host's lobby: reads the helper and prints
// "invite code: CODE" on stdout once it is known (`codeTold` remembers that).
// False once the link has failed, after one line on stderr.
bool followOnlineHost(OnlineLink& link, bool& codeTold);

// Joining (or watching, with the role NetWatching): starts the helper for
// o.joinCode. False after one line on stderr.
bool beginOnlineJoin(OnlineLink& link, const NetOptions& o);
enum class OnlineJoin { Waiting, Ready, Failed };
// Each frame until Ready: then `o` joins 127.0.0.1 at the helper's bridge,
// as --join 127.0.0.1:PORT does. Failed after one line on stderr.
OnlineJoin followOnlineJoin(OnlineLink& link, NetOptions& o);

// "quentariso: " and the failure's sentence, on stderr.
void sayOnlineFailure(const OnlineLink& link);

// The transport over UDP, by ENet: channel 0 reliable, channel 1 unreliable
// and unsequenced, a 32-bit connect data (the game's protocol number).
#pragma once

#include "platform/net.h"

// A new transport with nothing bound yet; its close frees it. The self
// pointer is null when ENet cannot start.
Transport enetTransport();

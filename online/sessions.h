// The two ways the program runs; each returns the exit status.
#pragma once

#include "options.h"
#include "rendezvous.h"

namespace online {

int runHost(const Options& options);
int runGuest(const Options& options);

// Prints the failure's status line; the exit status that goes with it.
int failWith(const Failure& failure);


constexpr int kLinkTimeoutSeconds = 30;
constexpr int kCloseBoundMs = 2000;

}  // namespace online

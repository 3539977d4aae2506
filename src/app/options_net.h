// The options of networked play on the command line (options.cpp reads the
// rest).
#pragma once

#include "app/options.h"

enum class OptionRead { NotOurs, Taken, Bad };

// Reads argv[i] (and the values after it, moving `i` past them) when it is
// an option of networked play; Bad after one line on stderr.
OptionRead readNetOption(int argc, char** argv, int& i, NetOptions& net);
// What no single option can see: options that cannot go together. Returns
// false after one line on stderr.
bool netOptionsAgree(const GameOptions& options);

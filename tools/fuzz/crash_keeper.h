// Leaves behind the input a reader crashed on. A sanitizer's report, an
// uncaught exception or a failed assertion ends the program through abort,
// and a build without sanitizers may also end through a fatal signal; each
// writes the input being checked to a file named beforehand.
#pragma once

#include <string>

// From now on a crash writes to `path`, creating `folder` first.
void keepCrashesIn(const std::string& folder, const std::string& path);
// The input about to be checked; it must live until the next call.
void keepForCrash(const std::string& input);

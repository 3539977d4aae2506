// The status lines the game reads, one event a line, flushed at once.
#pragma once

#include <string>
#include <string_view>

namespace online {

// Text from outside (a player's name, a server's sentence) on one line:
// control characters become spaces, at most 80 bytes.
std::string oneLine(std::string_view text);

void say(const std::string& line);
void sayStep(const char* word);
// Prints `error WORD SENTENCE`; the caller then exits non-zero.
void sayError(const std::string& word, const std::string& sentence);

}  // namespace online

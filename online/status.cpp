/*
 * Writes status lines to stdout, flushing each so a reader on a pipe need not wait.
 */
#include "status.h"

#include <cstdio>

namespace online {

std::string oneLine(std::string_view text) {
  std::string out;
  // The cast keeps UTF-8 bytes from looking negative, and so below 0x20.
  for (char c : text.substr(0, 80)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  return out;
}

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void sayStep(const char* word) { say(std::string("step ") + word); }

void sayError(const std::string& word, const std::string& sentence) {
  say("error " + word + " " + oneLine(sentence));
}

}  // namespace online

// What ends the program cleanly: SIGTERM, SIGINT, or the end of standard
// input (the game closes the pipe when it stops).
#pragma once

#include "main_loop.h"

namespace online {

class Ending {
 public:
  explicit Ending(MainLoop& loop);
  ~Ending();
  Ending(const Ending&) = delete;
  Ending& operator=(const Ending&) = delete;
  bool requested() const { return requested_; }

 private:
  void readInput();
  MainLoop& loop_;
  bool requested_ = false;
};

}  // namespace online

// The member's inbox, read by a thread of its own: a long poll that would
// stop the loop for seconds. What it reads waits here until the loop takes
// it; a byte on wakeFd() says something came.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "rendezvous.h"

namespace online {

class InboxReader {
 public:
  InboxReader(const RendezvousAddress& address, const Room& room);
  ~InboxReader();  // stops the thread (ends its call in progress)
  InboxReader(const InboxReader&) = delete;
  InboxReader& operator=(const InboxReader&) = delete;

  int wakeFd() const { return pipe_[0]; }
  // The messages that came since the last take; `failure` is set once the
  // inbox can no longer be read (the room is gone, or the token).
  std::vector<Message> take(Failure& failure);

 private:
  void run();
  void loop();
  Rendezvous client_;
  Room room_;
  int pipe_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::vector<Message> waiting_;
  Failure failure_;
  std::thread thread_;
};

}  // namespace online

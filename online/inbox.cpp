#include "inbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace online {

InboxReader::InboxReader(const RendezvousAddress& address, const Room& room) : client_(address), room_(room) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
  thread_ = std::thread([this] { run(); });
}

InboxReader::~InboxReader() {
  stopping_ = true;
  // The thread may be just about to start a call: stop again until it ends.
  for (int i = 0; i < 100 && !done_; ++i) {
    client_.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  thread_.join();
  for (int fd : pipe_)
    if (fd >= 0) close(fd);
}

void InboxReader::run() {
  loop();
  done_ = true;
}

void InboxReader::loop() {
  int unreachable = 0;
  while (!stopping_) {
    std::vector<Message> got;
    Failure f = client_.inbox(room_, 20, got);
    if (stopping_) return;
    bool gone = f && f.status != 0 && f.status != 429 && f.status != 503;
    // A server that cannot be reached for a minute is as good as gone.
    unreachable = f && !gone ? unreachable + 1 : 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Message& m : got) waiting_.push_back(std::move(m));
      if (gone || unreachable > 30) failure_ = f;
    }
    char byte = 1;
    (void)!write(pipe_[1], &byte, 1);
    if (gone || unreachable > 30) return;
    // After an error, wait a little before asking again (stop still heard).
    for (int i = 0; f && i < 20 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::vector<Message> InboxReader::take(Failure& failure) {
  char drain[64];
  while (read(pipe_[0], drain, sizeof drain) > 0) {
  }
  std::lock_guard<std::mutex> lock(mutex_);
  failure = failure_;
  std::vector<Message> out;
  out.swap(waiting_);
  return out;
}

}  // namespace online

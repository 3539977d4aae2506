// The program's own loop: one poll() over GLib's sources (libnice's sockets
// and timers) and the program's descriptors (bridges, stdin, wake-ups).
#pragma once

#include <functional>
#include <vector>

typedef struct _GMainContext GMainContext;

namespace online {

class MainLoop {
 public:
  MainLoop();
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  GMainContext* context() const { return context_; }
  void watch(int fd, std::function<void()> readable);
  void unwatch(int fd);
  // Waits at most maxWaitMs for anything, then runs what became ready.
  void runOnce(int maxWaitMs);

 private:
  struct Watch {
    int fd;
    unsigned id;
    std::function<void()> readable;
  };
  bool watching(unsigned id) const;
  unsigned nextId_ = 1;
  GMainContext* context_;
  std::vector<Watch> watches_;
};

}  // namespace online

/*
 * Runs GLib's sources and the program's own descriptors from one poll() on one thread. Each
 * runOnce asks GLib what it waits for, appends the watches, polls, then dispatches GLib first and
 * the watches after it. Callbacks may add or remove watches at any time, so the pass works on a
 * copy and checks each entry again before calling it.
 */
#include "main_loop.h"

#include <glib.h>
#include <poll.h>

#include <algorithm>

namespace online {

// The thread's default context too: libnice's closing answers through a
// GTask, which calls back in the context that was the default at its start.
MainLoop::MainLoop() : context_(g_main_context_new()) {
  g_main_context_acquire(context_);
  g_main_context_push_thread_default(context_);
}

MainLoop::~MainLoop() {
  g_main_context_pop_thread_default(context_);
  g_main_context_release(context_);
  g_main_context_unref(context_);
}

void MainLoop::watch(int fd, std::function<void()> readable) {
  unwatch(fd);
  watches_.push_back({fd, nextId_++, std::move(readable)});
}

// Asks by id, not descriptor: a number closed and reused during the pass would otherwise pass for
// the old watch.
bool MainLoop::watching(unsigned id) const {
  return std::any_of(watches_.begin(), watches_.end(), [id](const Watch& w) { return w.id == id; });
}

void MainLoop::unwatch(int fd) {
  std::erase_if(watches_, [fd](const Watch& w) { return w.fd == fd; });
}

void MainLoop::runOnce(int maxWaitMs) {
  gint priority = 0;
  g_main_context_prepare(context_, &priority);
  std::vector<GPollFD> glibFds(16);
  gint timeout = 0;
  gint count = g_main_context_query(context_, priority, &timeout, glibFds.data(), gint(glibFds.size()));
  // GLib returns how many entries it needs; beyond 16 the query is repeated with room for all.
  if (count > gint(glibFds.size())) {
    glibFds.resize(size_t(count));
    count = g_main_context_query(context_, priority, &timeout, glibFds.data(), count);
  }
  glibFds.resize(size_t(count));
  std::vector<pollfd> fds;
  for (const GPollFD& g : glibFds) fds.push_back({g.fd, short(g.events), 0});
  std::vector<Watch> mine = watches_;  // a callback may change the list
  for (const Watch& w : mine) fds.push_back({w.fd, POLLIN, 0});
  // A negative timeout means GLib has no deadline. With 500 from GLib and 250 allowed, the wait is
  // 250.
  int wait = timeout < 0 ? maxWaitMs : std::min(timeout, maxWaitMs);
  poll(fds.data(), nfds_t(fds.size()), wait);
  for (size_t i = 0; i < glibFds.size(); ++i) glibFds[i].revents = gushort(fds[i].revents);
  if (g_main_context_check(context_, priority, glibFds.data(), count)) g_main_context_dispatch(context_);
  for (size_t i = 0; i < mine.size(); ++i)
    if ((fds[glibFds.size() + i].revents & (POLLIN | POLLHUP | POLLERR)) && watching(mine[i].id))
      mine[i].readable();
}

}  // namespace online

// quentariso-rendezvous: the HTTPS service where online rooms meet (invite
// codes, the swap of connection descriptions, TURN credentials).
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include "memory_store.h"
#include "options.h"
#include "redis_store.h"
#include "service.h"

namespace {

int fail(const std::string& line) {
  std::fprintf(stderr, "quentariso-rendezvous: %s\n", line.c_str());
  return 2;
}

std::unique_ptr<rdv::Store> open_store(const rdv::Options& o, std::string& error) {
  if (o.redis_host.empty()) return rdv::memory_store(o.limits);
  return rdv::redis_store(o.redis_host, o.redis_port, o.limits, error);
}

void tune(httplib::Server& server, const rdv::Options& o) {
  // Every connection holds a thread of the pool while it lives, so the pool
  // has room for every held long poll and as many calls again besides.
  int threads = o.threads ? o.threads : o.service.max_waiting + 32;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server.set_tcp_nodelay(true);  // answers leave at once, not after a delayed ACK
  server.set_payload_max_length(32 * 1024);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(2);
  server.set_keep_alive_max_count(1000);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = rdv::read_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return fail(error);
  const rdv::Options& o = *options;

  // SIGTERM and SIGINT are taken by a thread of their own, which stops the
  // server; every other thread has them blocked.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  auto store = open_store(o, error);
  if (!store) return fail(error);
  httplib::SSLServer server(o.cert.c_str(), o.key.c_str());
  if (!server.is_valid()) return fail("cannot use the certificate " + o.cert + " with the key " + o.key);
  tune(server, o);
  rdv::Service service(*store, o.service);
  service.install(server);

  int port = o.listen_port;
  if (port == 0) port = server.bind_to_any_port(o.listen_host);
  else if (!server.bind_to_port(o.listen_host, port)) port = -1;
  if (port <= 0) return fail("cannot listen on " + o.listen_host + ":" + std::to_string(o.listen_port));
  bool v6 = o.listen_host.find(':') != std::string::npos;
  std::printf("listening on %s%s%s:%d\n", v6 ? "[" : "", o.listen_host.c_str(), v6 ? "]" : "", port);
  std::fflush(stdout);

  std::atomic<bool> stopping{false};
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stops, &sig);
    stopping = true;
    store->close();  // the held long polls answer, so the pool's threads end
    server.stop();
  });
  bool served = server.listen_after_bind();
  // listen ended by itself (not by a signal): wake the stopper to finish.
  if (!stopping) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served || stopping ? 0 : 1;
}

// udp_relay: a bad network between UDP clients and one host, on loopback,
// for the tests of networked play (kernel traffic shaping is not to be had
// in a test run). It listens on 127.0.0.1, gives each client address its own
// upstream socket (so the host sees each client as an address of its own)
// and forwards both ways, dropping each datagram with the given odds and
// delivering the rest after delay + uniform 0..jitter milliseconds. Clients
// reach each other the same way: what one sends to the address the host sees
// another at reaches that other, from the address the host sees the sender
// at, after the same delay (as behind routers that keep one outside address
// for each inside one).
//
//   udp_relay --listen PORT --to 127.0.0.1:PORT [--delay-ms N] [--jitter-ms N]
//             [--loss-percent P] [--seed N] [--port-file FILE] [--seconds N]
//             [--queue N]
//
// Port 0 listens on a free port; the bound port is written to --port-file
// and to standard output as the line `relay port N`. It runs until SIGTERM
// or SIGINT, or for --seconds, then prints its counters to standard error,
// with the bytes of the datagrams that came from the clients to the host
// (up), from the host (down) and from one client to another (across), lost
// ones included.
// A test tool: plain POSIX sockets, one thread, ppoll(), fixed memory.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int MaxClients = 16;
constexpr int MaxQueue = 2048;
constexpr int MaxDatagram = 1500;

struct Options {
  int listenPort = 0;
  sockaddr_in to{};
  int delayMs = 0, jitterMs = 0;
  double lossPercent = 0;
  uint64_t seed = 1;
  std::string portFile;
  int seconds = 0;  // 0: until a signal
  int queue = MaxQueue;
};

// One datagram waiting for its moment: sent from socket `fd` to `to`.
struct InFlight {
  int64_t dueMs;
  int fd;
  sockaddr_in to;
  int size;
  uint8_t bytes[MaxDatagram];
};

struct Client {
  sockaddr_in address;
  int upstream;  // the socket the host sees this client on
};

struct Counters {
  long forwarded = 0, dropped = 0, queueFull = 0, tooBig = 0, noRoom = 0;
  long bytesUp = 0, bytesDown = 0, bytesAcross = 0;
};

struct Relay {
  Options opt;
  int listenFd = -1;
  Client clients[MaxClients];
  int clientCount = 0;
  InFlight queue[MaxQueue];  // the first opt.queue slots are used
  bool used[MaxQueue] = {};
  int inFlight = 0;
  uint64_t random = 0;
  Counters counts;
};

volatile sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

int64_t nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// splitmix64: the relay's own numbers, independent of anything it carries.
uint64_t nextRandom(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "udp_relay: %s\nusage: udp_relay --listen PORT --to ADDRESS:PORT [--delay-ms N] "
               "[--jitter-ms N] [--loss-percent P] [--seed N] [--port-file FILE] [--seconds N] "
               "[--queue N]\n",
               why);
  std::exit(2);
}

long number(const char* text, long lo, long hi, const char* name) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != 0 || v < lo || v > hi)
    usage((std::string("bad value for ") + name).c_str());
  return v;
}

sockaddr_in parseTarget(const char* text) {
  const char* colon = std::strrchr(text, ':');
  if (colon == nullptr) usage("--to wants ADDRESS:PORT");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(number(colon + 1, 1, 65535, "--to port")));
  const std::string host(text, size_t(colon - text));
  if (inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) usage("--to wants a numeric IPv4 address");
  return a;
}

double percent(const char* text) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != 0 || !(v >= 0 && v <= 100)) usage("bad value for --loss-percent");
  return v;
}

void readOption(Options& o, const std::string& name, const char* value) {
  if (name == "--listen") o.listenPort = int(number(value, 0, 65535, "--listen"));
  else if (name == "--to") o.to = parseTarget(value);
  else if (name == "--delay-ms") o.delayMs = int(number(value, 0, 60000, "--delay-ms"));
  else if (name == "--jitter-ms") o.jitterMs = int(number(value, 0, 60000, "--jitter-ms"));
  else if (name == "--loss-percent") o.lossPercent = percent(value);
  else if (name == "--seed") o.seed = uint64_t(number(value, 0, 0x7FFFFFFF, "--seed"));
  else if (name == "--port-file") o.portFile = value;
  else if (name == "--seconds") o.seconds = int(number(value, 1, 86400, "--seconds"));
  else if (name == "--queue") o.queue = int(number(value, 1, MaxQueue, "--queue"));
  else usage(("unknown option " + name).c_str());
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) usage((std::string(argv[i]) + " wants a value").c_str());
    readOption(o, argv[i], argv[i + 1]);
  }
  if (o.to.sin_family != AF_INET) usage("--to is required");
  return o;
}

// A non-blocking UDP socket bound to 127.0.0.1:port, or -1.
int loopbackSocket(int port) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int boundPort(int fd) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return 0;
  return ntohs(a.sin_port);
}

// Written whole under another name and renamed, so a reader never sees half.
bool writePortFile(const std::string& path, int port) {
  const std::string part = path + ".part";
  FILE* f = std::fopen(part.c_str(), "w");
  if (f == nullptr) return false;
  const bool ok = std::fprintf(f, "%d\n", port) > 0;
  if (std::fclose(f) != 0 || !ok) return false;
  return std::rename(part.c_str(), path.c_str()) == 0;
}

bool sameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// The slot of the client at `from`, -1 for none.
int knownClient(const Relay& r, const sockaddr_in& from) {
  for (int i = 0; i < r.clientCount; ++i)
    if (sameAddress(r.clients[i].address, from)) return i;
  return -1;
}

// The client's slot, opened on its first datagram; -1 when all are taken.
int clientFor(Relay& r, const sockaddr_in& from) {
  if (const int known = knownClient(r, from); known >= 0) return known;
  if (r.clientCount == MaxClients) return -1;
  const int fd = loopbackSocket(0);
  if (fd < 0) return -1;
  r.clients[r.clientCount] = Client{from, fd};
  return r.clientCount++;
}

// Drops the datagram or puts it in the queue for its moment.
void schedule(Relay& r, int fd, const sockaddr_in& to, const uint8_t* bytes, int size) {
  const uint64_t roll = nextRandom(r.random) % 1000000;
  if (double(roll) < r.opt.lossPercent * 10000.0) {
    ++r.counts.dropped;
    return;
  }
  const int jitter = r.opt.jitterMs > 0 ? int(nextRandom(r.random) % uint64_t(r.opt.jitterMs + 1)) : 0;
  if (r.inFlight == r.opt.queue) {
    ++r.counts.queueFull;
    return;
  }
  int slot = 0;
  while (r.used[slot]) ++slot;
  InFlight& f = r.queue[slot];
  f.dueMs = nowMs() + r.opt.delayMs + jitter;
  f.fd = fd;
  f.to = to;
  f.size = size;
  std::memcpy(f.bytes, bytes, size_t(size));
  r.used[slot] = true;
  ++r.inFlight;
}

// Reads every datagram waiting on `fd`. On the listening socket they come
// from clients and go to the host; on an upstream socket they come from the
// host, or from another client, and go to that socket's client (from a
// stranger they are ignored).
void drain(Relay& r, int fd, int client) {
  uint8_t buf[MaxDatagram + 1];
  for (;;) {
    sockaddr_in from{};
    socklen_t n = sizeof from;
    const ssize_t got = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &n);
    if (got < 0) return;
    if (got > MaxDatagram) {
      ++r.counts.tooBig;
      continue;
    }
    if (client < 0) {
      const int c = clientFor(r, from);
      if (c < 0) {
        ++r.counts.noRoom;
        continue;
      }
      r.counts.bytesUp += got;
      schedule(r, r.clients[c].upstream, r.opt.to, buf, int(got));
    } else if (sameAddress(from, r.opt.to)) {
      r.counts.bytesDown += got;
      schedule(r, r.listenFd, r.clients[client].address, buf, int(got));
    } else if (const int sender = knownClient(r, from); sender >= 0 && sender != client) {
      r.counts.bytesAcross += got;
      schedule(r, r.clients[sender].upstream, r.clients[client].address, buf, int(got));
    }
  }
}

// Sends what is due; returns the milliseconds until the next is, or -1.
int deliverDue(Relay& r) {
  const int64_t now = nowMs();
  int64_t next = -1;
  for (int i = 0; i < r.opt.queue; ++i) {
    if (!r.used[i]) continue;
    InFlight& f = r.queue[i];
    if (f.dueMs > now) {
      if (next < 0 || f.dueMs - now < next) next = f.dueMs - now;
      continue;
    }
    sendto(f.fd, f.bytes, size_t(f.size), 0, reinterpret_cast<const sockaddr*>(&f.to), sizeof f.to);
    ++r.counts.forwarded;
    r.used[i] = false;
    --r.inFlight;
  }
  return int(next);
}

// Waits for a datagram, at most `waitMs` (-1: no limit). The stop signals
// are blocked everywhere else, so one cannot slip in between the check of
// the flag and the wait.
int waitForInput(pollfd* fds, int count, int waitMs, const sigset_t& open) {
  timespec t{waitMs / 1000, long(waitMs % 1000) * 1000000};
  return ppoll(fds, nfds_t(count), waitMs < 0 ? nullptr : &t, &open);
}

void run(Relay& r, const sigset_t& open) {
  const int64_t endMs = r.opt.seconds > 0 ? nowMs() + 1000 * int64_t(r.opt.seconds) : -1;
  pollfd fds[MaxClients + 1];
  while (!stopRequested) {
    int wait = deliverDue(r);
    if (endMs >= 0) {
      const int64_t left = endMs - nowMs();
      if (left <= 0) return;
      if (wait < 0 || left < wait) wait = int(left);
    }
    fds[0] = pollfd{r.listenFd, POLLIN, 0};
    for (int i = 0; i < r.clientCount; ++i) fds[i + 1] = pollfd{r.clients[i].upstream, POLLIN, 0};
    const int ready = waitForInput(fds, r.clientCount + 1, wait, open);
    if (ready <= 0) continue;  // a timeout, or a signal that ends the loop
    const int polled = r.clientCount;
    if (fds[0].revents & POLLIN) drain(r, r.listenFd, -1);
    for (int i = 0; i < polled; ++i)
      if (fds[i + 1].revents & POLLIN) drain(r, r.clients[i].upstream, i);
  }
}

// Blocks the stop signals and returns the mask to wait with, which lets
// them in.
sigset_t catchSignals() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigset_t stop, open;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  sigprocmask(SIG_BLOCK, &stop, &open);
  sigdelset(&open, SIGTERM);
  sigdelset(&open, SIGINT);
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  static Relay r;  // the queue of a few megabytes stays off the stack
  r.opt = parseOptions(argc, argv);
  r.random = r.opt.seed;
  const sigset_t open = catchSignals();
  r.listenFd = loopbackSocket(r.opt.listenPort);
  if (r.listenFd < 0) {
    std::fprintf(stderr, "udp_relay: cannot bind 127.0.0.1:%d: %s\n", r.opt.listenPort, std::strerror(errno));
    return 1;
  }
  const int port = boundPort(r.listenFd);
  if (!r.opt.portFile.empty() && !writePortFile(r.opt.portFile, port)) {
    std::fprintf(stderr, "udp_relay: cannot write %s\n", r.opt.portFile.c_str());
    return 1;
  }
  std::printf("relay port %d\n", port);
  std::fflush(stdout);
  run(r, open);
  const Counters& c = r.counts;
  std::fprintf(stderr,
               "udp_relay: forwarded %ld, dropped %ld, queue-full %ld, too-big %ld, clients %d, "
               "turned away %ld, bytes-up %ld, bytes-down %ld, bytes-across %ld\n",
               c.forwarded, c.dropped, c.queueFull, c.tooBig, r.clientCount, c.noRoom, c.bytesUp, c.bytesDown,
               c.bytesAcross);
  for (int i = 0; i < r.clientCount; ++i) close(r.clients[i].upstream);
  close(r.listenFd);
  return 0;
}

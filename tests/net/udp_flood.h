// A flood of strangers' datagrams for the network tests: 8 bytes each, not
// the game's nor ENet's, sent from one loopback socket at a bounded rate for
// a bounded time. Plus what /proc tells of a loopback UDP socket: which port
// a process holds, and how many datagrams the kernel dropped at a port
// because its queue was full.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/relay_process.h"

namespace floodtest {

struct Flooded {
  long sent = 0;     // taken by the kernel
  long refused = 0;  // our own socket was full
};

// Sends `perSecond` datagrams a second to each of `ports` for `ms`
// milliseconds, a millisecond's share at a time.
inline Flooded floodUdp(const std::vector<int>& ports, int perSecond, int ms) {
  Flooded f;
  relaytest::Udp out;
  if (out.fd < 0) return f;
  std::vector<sockaddr_in> to;
  for (int p : ports) to.push_back(relaytest::loopback(p));
  const uint8_t junk[8] = {0xF1, 0x00, 0xD5, 0x7A, 0x6E, 0x60, 0x12, 0x9C};
  const auto start = std::chrono::steady_clock::now();
  long due = 0;
  for (int tick = 1; tick <= ms; ++tick) {
    // Late ticks catch up, so the rate holds when a sleep runs long.
    const long now = (long)perSecond * tick / 1000;
    for (; due < now; ++due) {
      for (const sockaddr_in& a : to) (out.sendTo(a, junk, sizeof junk) ? f.sent : f.refused) += 1;
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(tick));
  }
  return f;
}

// The lines of /proc/net/udp: local port, inode and drops of each socket.
struct UdpSocket {
  int port = 0;
  long inode = 0, drops = 0;
};

inline std::vector<UdpSocket> udpSockets() {
  std::vector<UdpSocket> all;
  std::FILE* f = std::fopen("/proc/net/udp", "r");
  if (f == nullptr) return all;
  char line[512];
  if (std::fgets(line, sizeof line, f) == nullptr) line[0] = '\0';  // the titles
  while (std::fgets(line, sizeof line, f) != nullptr) {
    unsigned addr = 0, port = 0, uid = 0;
    long inode = 0, drops = 0;
    // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ref pointer drops
    if (std::sscanf(line, " %*d: %x:%x %*x:%*x %*x %*x:%*x %*x:%*x %*x %u %*d %ld %*d %*x %ld", &addr, &port, &uid,
                    &inode, &drops) == 5)
      all.push_back(UdpSocket{(int)port, inode, drops});
  }
  std::fclose(f);
  return all;
}

// The datagrams dropped at `port` for a full queue so far, -1 when no socket holds it.
inline long dropsAt(int port) {
  for (const UdpSocket& s : udpSockets())
    if (s.port == port) return s.drops;
  return -1;
}

// The port of a UDP socket that process `pid` holds, 0 for none (yet).
inline int udpPortOf(pid_t pid) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  std::vector<long> inodes;
  if (DIR* d = opendir(fds.c_str())) {
    while (dirent* e = readdir(d)) {
      char link[64] = {};
      const std::string path = fds + "/" + e->d_name;
      if (readlink(path.c_str(), link, sizeof link - 1) > 0 && std::string(link).rfind("socket:[", 0) == 0)
        inodes.push_back(std::atol(link + 8));
    }
    closedir(d);
  }
  for (const UdpSocket& s : udpSockets())
    if (s.port != 0 && std::find(inodes.begin(), inodes.end(), s.inode) != inodes.end()) return s.port;
  return 0;
}

// The processor time a process has had so far, in clock ticks (utime + stime).
inline long cpuTicksOf(pid_t pid) {
  const std::string text = relaytest::readAll("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  long utime = 0, stime = 0;
  // After the name: state and eleven fields before utime and stime.
  if (std::sscanf(text.c_str() + close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2)
    return -1;
  return utime + stime;
}

}  // namespace floodtest

// The UDP relay (udp_relay.cpp) run as a child process of a test: started
// with its output in files, found by the port it writes, stopped by
// SIGTERM. Plus a small non-blocking UDP socket on loopback to talk through it.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace relaytest {

inline std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RelayProcess {
  pid_t pid = -1;
  int port = 0;
  std::string dir, portFile, out, err;

  // Starts the relay with `args` after the ones it always gets (--listen 0
  // and --port-file) and waits for its port; false when it never tells one.
  bool start(const std::vector<std::string>& args) {
    char name[] = "/tmp/udp_relay_test.XXXXXX";
    if (mkdtemp(name) == nullptr) return false;
    dir = name;
    portFile = dir + "/port", out = dir + "/stdout", err = dir + "/stderr";
    std::vector<std::string> all = {UDP_RELAY, "--listen", "0", "--port-file", portFile};
    all.insert(all.end(), args.begin(), args.end());
    if (!spawn(all)) return false;
    for (int i = 0; i < 1000 && port == 0; ++i) {
      port = std::atoi(readAll(portFile).c_str());
      if (port == 0 && exited()) return false;
      if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port > 0;
  }

  bool spawn(const std::vector<std::string>& all) {
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rc = posix_spawn(&pid, UDP_RELAY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) pid = -1;
    return rc == 0;
  }

  int status = -1;
  bool exited() {
    if (pid < 0) return true;
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) != pid) return false;
    status = s, pid = -1;
    return true;
  }

  // Waits up to ten seconds for the relay to end by itself; its exit code,
  // or -1 when it did not end normally.
  int waitForExit() {
    for (int i = 0; i < 1000 && !exited(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (pid >= 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Asks the relay to stop; its exit code, as waitForExit.
  int stop() {
    if (pid >= 0) kill(pid, SIGTERM);
    return waitForExit();
  }

  // One counter of the line the relay prints on exit, -1 when missing.
  long counter(const std::string& label) const {
    const std::string text = readAll(err);
    const size_t at = text.find(label + " ");
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + label.size() + 1);
  }

  ~RelayProcess() {
    if (pid >= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!dir.empty()) {
      for (const std::string& f : {portFile, out, err}) std::remove(f.c_str());
      rmdir(dir.c_str());
    }
  }
};

inline sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A non-blocking UDP socket bound to a free loopback port.
struct Udp {
  int fd = -1;
  int port = 0;
  Udp() {
    fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a = loopback(0);
    socklen_t n = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port = ntohs(a.sin_port);
  }
  ~Udp() {
    if (fd >= 0) close(fd);
  }
  Udp(const Udp&) = delete;
  Udp& operator=(const Udp&) = delete;

  bool sendTo(const sockaddr_in& to, const void* bytes, size_t size) const {
    return sendto(fd, bytes, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == ssize_t(size);
  }
  // One waiting datagram into `buf`: its size, or -1 when none waits.
  int receive(uint8_t* buf, size_t size, sockaddr_in& from) const {
    socklen_t n = sizeof from;
    return int(recvfrom(fd, buf, size, 0, reinterpret_cast<sockaddr*>(&from), &n));
  }
};

}  // namespace relaytest

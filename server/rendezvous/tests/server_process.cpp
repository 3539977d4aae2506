/*
 * Starts the rendezvous and redis-server as child processes and cleans up after them. Process
 * forks a program with its output and errors on pipes, and status_ stays -2 until wait has reaped
 * the child. Rendezvous passes the files from test_keys and learns its port from the first line
 * printed, while Redis takes a port from free_port and retries a connection until one succeeds.
 */
#include "server_process.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace rdv::testkit {

using namespace std::chrono;

TempDir::TempDir() {
  char name[] = "/tmp/rendezvous-test-XXXXXX";
  if (!mkdtemp(name)) throw std::runtime_error("no temporary folder");
  path = name;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// Both statics are built on the first call, dir first because the key files go into it, and the
// folder lasts until the program exits.
const Keys& test_keys() {
  static TempDir dir;
  static Keys keys = [] {
    Keys k{dir.path + "/cert.pem", dir.path + "/key.pem", dir.path + "/turn-secret",
           "a-test-secret-for-turn"};
    std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1"
                       " -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
                       " -keyout " + k.key + " -out " + k.cert + " 2>/dev/null";
    if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl req failed");
    std::ofstream(k.secret_file) << k.secret << "\n";
    return k;
  }();
  return keys;
}

// Binding to port 0 makes the kernel pick a port, which getsockname reads back. Nothing holds it
// after close.
int free_port() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0)
    throw std::runtime_error("no free port");
  close(s);
  return ntohs(a.sin_port);
}

Process::Process(const std::vector<std::string>& argv) {
  int out[2], err[2];
  // The copies made by dup2 lose O_CLOEXEC, so the program gets them as 1 and 2, while the
  // original ends close on exec and cannot delay end of file.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips static destructors, which in the child could delete the parent's test_keys
    // folder. wait then reports 127.
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

Process::~Process() {
  if (status_ == -2) stop(SIGKILL, seconds(5));
  close(out_);
  close(err_);
}

// The deadline covers the whole call, and bytes past the newline stay in pending_: having read
// "ab\ncd", it returns "ab" and keeps "cd" for the next call.
std::string Process::read_line(milliseconds timeout) {
  auto until = steady_clock::now() + timeout;
  for (;;) {
    size_t nl = pending_.find('\n');
    if (nl != std::string::npos) {
      std::string line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return line;
    }
    auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
    pollfd p{out_, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return {};
    char buf[512];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return {};
    pending_.append(buf, static_cast<size_t>(n));
  }
}

std::string Process::read_error() {
  std::string all;
  char buf[512];
  ssize_t n;
  while ((n = read(err_, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
  return all;
}

// A child can be reaped only once, so status_ keeps the result for later calls. Exit codes are 0
// to 255 and never clash with -1 or -2.
int Process::wait(milliseconds timeout) {
  auto until = steady_clock::now() + timeout;
  while (status_ == -2) {
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
      break;
    }
    if (steady_clock::now() >= until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &st, 0);
      status_ = -1;
      break;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  return status_;
}

int Process::stop(int signal, milliseconds timeout) {
  // Once reaped, the pid may belong to another process, so no signal is sent.
  if (status_ == -2) kill(pid_, signal);
  return wait(timeout);
}

std::vector<std::string> Rendezvous::command(const std::vector<std::string>& extra) {
  const Keys& k = test_keys();
  std::vector<std::string> argv = {RENDEZVOUS_PROGRAM, "--listen", "127.0.0.1:0", "--cert", k.cert,
                                   "--key", k.key, "--turn", "turn:127.0.0.1:3478",
                                   "--turn-secret-file", k.secret_file};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

Rendezvous::Rendezvous(const std::vector<std::string>& extra) : process(command(extra)) {
  std::string line = process.read_line(seconds(20));
  const std::string lead = "listening on 127.0.0.1:";
  if (line.rfind(lead, 0) != 0)
    throw std::runtime_error("the rendezvous did not start: " + line + process.read_error());
  port = std::stoi(line.substr(lead.size()));
}

Redis::Redis() {
  port = free_port();
  process = new Process({"redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1",
                         "--save", "", "--appendonly", "no", "--dir", dir.path});
  for (int tries = 0; tries < 200; ++tries) {
    timeval t{0, 200000};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, t);
    bool up = c && !c->err;
    if (c) redisFree(c);
    if (up) return;
    std::this_thread::sleep_for(milliseconds(20));
  }
  throw std::runtime_error("redis-server did not start");
}

Redis::~Redis() {
  // The server has to end before dir, destroyed after this body, removes its working folder.
  process->stop(SIGTERM, seconds(5));
  delete process;
}

}  // namespace rdv::testkit

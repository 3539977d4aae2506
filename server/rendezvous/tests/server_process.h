// Running the rendezvous and redis-server as programs of their own, on
// loopback and free ports, for the tests and the benchmark.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace rdv::testkit {

// A folder of its own under /tmp, removed with everything in it.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;
};

// A self-signed certificate for 127.0.0.1 with its key, a TURN secret file
// beside them, made once a run.
struct Keys {
  std::string cert, key, secret_file, secret;
};
const Keys& test_keys();

int free_port();

class Process {
public:
  explicit Process(const std::vector<std::string>& argv);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // The next line on its standard output; empty once it ended or time ran out.
  std::string read_line(std::chrono::milliseconds timeout);
  std::string read_error();  // everything on its standard error, once it ended
  // Sends the signal and waits for the end: its exit status, -1 when it died
  // of a signal or did not end in time (then it is killed).
  int stop(int signal, std::chrono::milliseconds timeout);
  int wait(std::chrono::milliseconds timeout);
  pid_t pid() const { return pid_; }

private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string pending_;
  int status_ = -2;
};

// The rendezvous on 127.0.0.1 with the test keys and these extra options.
struct Rendezvous {
  explicit Rendezvous(const std::vector<std::string>& extra = {});
  Process process;
  int port = 0;
  static std::vector<std::string> command(const std::vector<std::string>& extra);
};

// redis-server with nothing kept on disk, stopped with the test.
struct Redis {
  Redis();
  ~Redis();
  int port = 0;
  TempDir dir;
  Process* process = nullptr;
  std::string address() const { return "127.0.0.1:" + std::to_string(port); }
};

}  // namespace rdv::testkit

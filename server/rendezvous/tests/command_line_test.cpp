// The command line's refusals (one line on stderr, exit 2) and a clean end
// on SIGTERM.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "rooms.h"

namespace rdv::testkit {
namespace {

using namespace std::chrono;

// The test's command line with one option's value changed, or the option
// left out when the value is empty.
std::vector<std::string> with(const std::string& option, const std::string& value) {
  // Starts from a command that already carries working options, so a case differs from a good
  // start only by the option it names.
  std::vector<std::string> argv = Rendezvous::command({});
  auto at = std::find(argv.begin(), argv.end(), option);
  if (at == argv.end()) {
    // An option the base command does not carry goes on the end with its value: "--frobnicate" and
    // "yes" become the last two words.
    argv.push_back(option);
    argv.push_back(value);
  } else if (value.empty()) {
    // Takes out two words, the option and the value behind it; an option without a value at the
    // end of the list would put at + 2 past the end.
    argv.erase(at, at + 2);
  } else {
    at[1] = value;
  }
  return argv;
}

TEST(RendezvousCommandLine, RefusesWithOneLineAndExitTwo) {
  TempDir dir;
  std::string empty = dir.path + "/empty", folder = dir.path;
  // The temporary stream closes at the end of the statement, so the file exists with no bytes in
  // it before a process is started on it.
  std::ofstream(empty).flush();
  std::string closed = "127.0.0.1:" + std::to_string(free_port());
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    const char* says;
  } cases[] = {
      {"missing certificate option", with("--cert", ""), "missing --cert"},
      {"missing certificate file", with("--cert", dir.path + "/none.pem"), "cannot read the certificate"},
      {"a certificate that is none", with("--cert", empty), "cannot use the certificate"},
      {"missing key file", with("--key", dir.path + "/none.pem"), "cannot read the key"},
      {"unreadable secret file", with("--turn-secret-file", dir.path + "/none"), "cannot read a secret"},
      {"empty secret file", with("--turn-secret-file", empty), "cannot read a secret"},
      {"a folder as secret file", with("--turn-secret-file", folder), "cannot read a secret"},
      {"listen address without port", with("--listen", "127.0.0.1"), "bad listen address"},
      {"listen port too big", with("--listen", "127.0.0.1:70000"), "bad listen address"},
      {"listen address not ours", with("--listen", "192.0.2.1:0"), "cannot listen on"},
      {"bad TURN server", with("--turn", "stun:127.0.0.1:3478"), "bad TURN server"},
      {"unknown option", with("--frobnicate", "yes"), "unknown option --frobnicate"},
      {"option without value", {RENDEZVOUS_PROGRAM, "--listen"}, "--listen wants a value"},
      {"room seconds not a number", with("--room-seconds", "soon"), "--room-seconds wants"},
      {"Redis not there", with("--redis", closed), "cannot reach Redis"},
  };
  for (const Case& c : cases) {
    Process p(c.argv);
    EXPECT_EQ(p.wait(seconds(20)), 2) << c.what;
    std::string err = p.read_error();
    EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
    // Exactly one line break means the message is a whole line and nothing follows it, such as a
    // usage text.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    EXPECT_EQ(p.read_line(milliseconds(10)), "") << c.what;
  }
}

TEST(RendezvousCommandLine, SigtermEndsItCleanlyWithALongPollHeld) {
  Rendezvous r;
  // The held poll has a Caller of its own, since its connection stays busy until the answer comes.
  Caller c(r.port), waiting(r.port);
  Member host = create(c);
  std::thread poll([&] { inbox(waiting, host, 20); });
  // Gives the poll time to reach the server; a signal sent sooner could end a process that holds
  // nothing.
  std::this_thread::sleep_for(milliseconds(200));
  auto start = steady_clock::now();
  EXPECT_EQ(r.process.stop(SIGTERM, seconds(10)), 0);
  // The poll asked for 20 seconds, so an end within 5 shows that it was cut short and not waited
  // out.
  EXPECT_LT(steady_clock::now() - start, seconds(5));  // idle keep-alive connections close within 2 s
  // The thread uses waiting and host by reference, so it must end before they go out of scope.
  poll.join();
  EXPECT_EQ(r.process.read_error(), "");  // nothing said, the secret least of all
}

}  // namespace
}  // namespace rdv::testkit

/*
 * Turns the command line into an Options value, or into one line of error text. Arguments are
 * first paired into a map of names and values; the required names are checked next, then
 * addresses, numbers and files are read from that map in turn. The first problem ends the work
 * with error set. The certificate and key are opened just to see that they can be read, while the
 * secret's text is kept.
 */
#include "options.h"

#include <fstream>
#include <map>
#include <sstream>

namespace rdv {

namespace {

// Nine digits at most keeps std::stoi within int, as 999999999 still fits. Signs and spaces are
// refused too. An out-of-range number has already been written to out when this returns false, so
// the caller must drop it.
bool whole_number(const std::string& text, int lo, int hi, int& out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(text);
  return out >= lo && out <= hi;
}

bool readable(const std::string& path) {
  std::ifstream f(path);
  return f.good();
}

// The secret's first line, without its line ending or trailing spaces.
bool read_secret(const std::string& path, std::string& secret) {
  std::ifstream f(path);
  if (!f.good()) return false;
  std::getline(f, secret);
  while (!secret.empty() && (secret.back() == '\r' || secret.back() == ' ' || secret.back() == '\t'))
    secret.pop_back();
  // An empty file or a blank first line ends here as a failure, even when later lines hold text.
  return !secret.empty();
}

const char* kUsage =
    " (usage: quentariso-rendezvous --listen ADDRESS:PORT --cert FILE --key FILE"
    " --turn turn:HOST:PORT --turn-secret-file FILE [--redis HOST:PORT] [--room-seconds N]"
    " [--max-rooms N] [--rate N] [--max-waiting N] [--threads N])";

// An option left out keeps the default already in its field. Both bounds are allowed values, so
// --max-waiting 0 is accepted, while --threads 0 is refused: that setting comes from leaving the
// option out.
bool numbers(std::map<std::string, std::string>& v, Options& o, std::string& error) {
  struct Number {
    const char* name;
    int lo, hi;
    int* into;
  } table[] = {{"--room-seconds", 1, 3600, &o.limits.room_seconds},
               {"--max-rooms", 1, 10000000, &o.limits.max_rooms},
               {"--rate", 1, 1000000000, &o.limits.rate_per_minute},
               {"--max-waiting", 0, 100000, &o.service.max_waiting},
               {"--threads", 4, 100000, &o.threads}};
  for (const Number& n : table)
    if (v.count(n.name) && !whole_number(v[n.name], n.lo, n.hi, *n.into))
      return error = std::string(n.name) + " wants a whole number from " + std::to_string(n.lo) +
                     " to " + std::to_string(n.hi),
             false;
  return true;
}

bool files(std::map<std::string, std::string>& v, Options& o, std::string& error) {
  o.cert = v["--cert"];
  o.key = v["--key"];
  if (!readable(o.cert)) return error = "cannot read the certificate " + o.cert, false;
  if (!readable(o.key)) return error = "cannot read the key " + o.key, false;
  if (!read_secret(v["--turn-secret-file"], o.service.turn_secret))
    return error = "cannot read a secret from " + v["--turn-secret-file"], false;
  return true;
}

}  // namespace

bool split_address(const std::string& text, std::string& host, int& port) {
  // The last colon splits host from port, so "[::1]:8080" gives "[::1]" and "8080", and the
  // brackets then come off. Without brackets, "::1:80" leaves "::1" as host and is refused for its
  // colon. Port 0 passes here; callers that need a real port test for it.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    return false;
  }
  return whole_number(text.substr(colon + 1), 0, 65535, port);
}

std::optional<Options> read_options(const std::vector<std::string>& args, std::string& error) {
  static const char* known[] = {"--listen", "--cert", "--key", "--turn", "--turn-secret-file",
                                "--redis", "--room-seconds", "--max-rooms", "--rate",
                                "--max-waiting", "--threads"};
  std::map<std::string, std::string> v;
  for (size_t i = 0; i < args.size(); i += 2) {
    bool is_known = false;
    for (const char* k : known) is_known = is_known || args[i] == k;
    if (!is_known) return error = "unknown option " + args[i] + kUsage, std::nullopt;
    if (i + 1 >= args.size()) return error = args[i] + " wants a value", std::nullopt;
    // A repeated option keeps its last value.
    v[args[i]] = args[i + 1];
  }
  for (const char* needed : {"--listen", "--cert", "--key", "--turn", "--turn-secret-file"})
    if (!v.count(needed)) return error = std::string("missing ") + needed + kUsage, std::nullopt;
  Options o;
  if (!split_address(v["--listen"], o.listen_host, o.listen_port))
    return error = "bad listen address " + v["--listen"] + " (want ADDRESS:PORT)", std::nullopt;
  o.service.turn_url = v["--turn"];
  std::string turn_host;
  int turn_port = 0;
  // The host and port are split out just to check them; turn_url keeps the whole text.
  if (o.service.turn_url.rfind("turn:", 0) != 0 ||
      !split_address(o.service.turn_url.substr(5), turn_host, turn_port) || turn_port == 0)
    return error = "bad TURN server " + o.service.turn_url + " (want turn:HOST:PORT)", std::nullopt;
  if (v.count("--redis") && (!split_address(v["--redis"], o.redis_host, o.redis_port) ||
                             o.redis_port == 0))
    return error = "bad Redis address " + v["--redis"] + " (want HOST:PORT)", std::nullopt;
  if (!numbers(v, o, error) || !files(v, o, error)) return std::nullopt;
  // Must follow numbers(), which may change the limit. The store expires rooms by one copy and
  // clients are told the other, so the two have to agree.
  o.service.room_seconds = o.limits.room_seconds;
  return o;
}

}  // namespace rdv

/*
 * Reads the command line into Options and checks invite codes. The mode word comes first because
 * it decides where the options start and which are allowed; the rest are read as pairs of flag and
 * value. The first error stops the reading and leaves its sentence in problem.
 */
#include "options.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace online {

// "abc234" gives "ABC234"; "abc230" gives "", as 0 is not in the alphabet.
std::string normalCode(const std::string& code) {
  constexpr std::string_view alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  if (code.size() != 6) return "";
  std::string out;
  for (char c : code) {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (alphabet.find(up) == std::string_view::npos) return "";
    out += up;
  }
  return out;
}

namespace {

bool readPort(std::string_view text, unsigned& port) {
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The end check refuses trailing text such as "80x", which from_chars alone would accept as 80.
  return err == std::errc() && end == text.data() + text.size() && port > 0 && port < 65536;
}

bool readValue(Options& o, std::string_view flag, std::string_view value, std::string& problem) {
  if (flag == "--rendezvous") o.url = value;
  else if (flag == "--rendezvous-ca") o.caFile = value;
  else if (flag == "--name") o.name = value;
  else if (flag == "--as" && !o.host && (value == "spectator" || value == "player")) o.spectator = value == "spectator";
  else if (flag == "--game-port" && o.host) {
    if (!readPort(value, o.gamePort)) return problem = "--game-port needs a port number", false;
  } else {
    // Also reached by a known flag in the wrong mode, such as --game-port when joining.
    return problem = "unknown option " + std::string(flag), false;
  }
  return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& problem) {
  Options o;
  std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode != "host" && mode != "join") return problem = "the first word must be host or join", std::nullopt;
  o.host = mode == "host";
  int i = 2;
  if (!o.host) {
    if (argc <= 2) return problem = "join needs the invite code", std::nullopt;
    o.code = argv[2];  // checked when joining: a mistyped code is the player's to see
    i = 3;
  }
  for (; i < argc; i += 2) {
    if (i + 1 >= argc) return problem = std::string(argv[i]) + " needs a value", std::nullopt;
    if (!readValue(o, argv[i], argv[i + 1], problem)) return std::nullopt;
  }
  // 0 can only mean the option was not given, since readPort refuses it.
  if (o.host && o.gamePort == 0) return problem = "host needs --game-port", std::nullopt;
  return o;
}

}  // namespace online

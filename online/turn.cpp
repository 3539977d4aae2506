/*
 * Picks a usable UDP TURN server from the rendezvous's JSON. turnFromJson tries the URLs in order,
 * fromUrl checks and splits each one, and numericAddress turns its host into an IPv4 address,
 * which can block on a name lookup.
 */
#include "turn.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <charconv>

namespace online {

namespace {

std::optional<std::string> numericAddress(const std::string& host) {
  in_addr plain{};
  if (inet_pton(AF_INET, host.c_str(), &plain) == 1) return host;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  char text[INET_ADDRSTRLEN] = {};
  // The cast holds because the hints ask for AF_INET only; the first result is the one used.
  auto* in = reinterpret_cast<sockaddr_in*>(found->ai_addr);
  inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
  freeaddrinfo(found);
  return std::string(text);
}

std::optional<TurnServer> fromUrl(std::string_view url) {
  // "turns:" fails here too, since its fifth character is s, not a colon.
  if (url.substr(0, 5) != "turn:") return std::nullopt;
  url.remove_prefix(5);
  size_t query = url.find('?');
  if (query != std::string_view::npos) {
    std::string_view q = url.substr(query + 1);
    if (q != "transport=udp") return std::nullopt;
    url = url.substr(0, query);
  }
  TurnServer out;
  size_t colon = url.rfind(':');
  std::string_view host = url;
  if (colon != std::string_view::npos) {
    std::string_view digits = url.substr(colon + 1);
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), out.port);
    // from_chars stops at the first non-digit, so "12x" would pass as 12 without the check on end.
    if (err != std::errc() || end != digits.data() + digits.size() || out.port == 0 || out.port > 65535)
      return std::nullopt;
    host = url.substr(0, colon);
  }
  if (host.empty()) return std::nullopt;
  auto address = numericAddress(std::string(host));
  if (!address) return std::nullopt;
  out.address = *address;
  return out;
}

}  // namespace

std::optional<TurnServer> turnFromJson(const Json& turn) {
  const Json* urls = turn.get("urls");
  if (!urls || urls->kind != Json::Kind::Array) return std::nullopt;
  for (const Json& url : urls->items) {
    if (url.kind != Json::Kind::String) continue;
    auto server = fromUrl(url.text);
    if (!server) continue;
    server->username = turn.string("username");
    server->password = turn.string("password");
    // Returns instead of trying the next URL, because the credentials belong to the whole object.
    if (server->username.empty() || server->password.empty()) return std::nullopt;
    return server;
  }
  return std::nullopt;
}

}  // namespace online

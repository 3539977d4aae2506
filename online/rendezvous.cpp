/*
 * Turns each room operation into one HTTPS request and each outcome into a Failure. The public
 * methods write a path and a small JSON body by hand and pass them to call, which sends them,
 * sorts transport errors and HTTP statuses into words, and hands back the parsed answer.
 * createRoom or joinRoom has to fill a Room first, because the later calls take its code and token
 * from there.
 */
#include "rendezvous.h"

#include <httplib.h>

namespace online {

namespace {

Failure failureOfError(httplib::Error error) {
  using E = httplib::Error;
  // A CA file that fails to load is reported the same way as a server certificate that fails
  // verification.
  if (error == E::SSLServerVerification || error == E::SSLLoadingCerts)
    return {"bad-certificate", "The rendezvous server's certificate is not trusted.", 0};
  return {"rendezvous-unreachable", "The rendezvous server cannot be reached.", 0};
}

// rest brings its own leading slash: code ABC234 with "/join" gives /rooms/ABC234/join.
std::string roomPath(const Room& room, const std::string& rest) {
  return "/rooms/" + room.code + rest;
}

// Shared ending of createRoom and joinRoom, which set room.code themselves. Fields are written
// before the check, so a room is usable only when the returned Failure is empty.
Failure readRoom(const Json& reply, Room& room) {
  room.token = reply.string("token");
  room.member = static_cast<int>(reply.integer("member", -1));
  const Json* turn = reply.get("turn");
  // May look up a host name, and so block. Without a usable UDP TURN server the whole answer is
  // refused.
  auto server = turn ? turnFromJson(*turn) : std::nullopt;
  if (room.token.empty() || room.member < 0 || !server)
    return {"rendezvous-unreachable", "The rendezvous server gave an answer this program cannot read.", 0};
  room.turn = *server;
  return {};
}

}  // namespace

Failure failureOfStatus(int status, const std::string& body) {
  if (status >= 200 && status < 300) return {};
  auto parsed = parseJson(body);
  std::string said = parsed ? parsed->string("message") : "";
  // The status alone picks the word; the server only supplies the sentence. An unreadable body or
  // a missing message leaves the fallback.
  auto with = [&](const char* word, const char* fallback) {
    return Failure{word, said.empty() ? fallback : said, status};
  };
  switch (status) {
    case 404: return with("no-such-room", "No room has that code; it may have expired.");
    case 409: return with("room-full", "That room is full.");
    case 429: return with("slow-down", "Too many tries; wait a moment and try again.");
    default: return with("rendezvous-unreachable", "The rendezvous server refused the request.");
  }
}

Failure refuseAddress(const std::string& url) {
  if (url.empty()) return {"no-rendezvous", "No rendezvous server was given.", 0};
  // The scheme is 8 characters long, so a longer URL is needed for any host to follow it.
  if (url.rfind("https://", 0) != 0 || url.size() <= 8)
    return {"no-rendezvous", "The rendezvous address must start with https://.", 0};
  return {};
}

Rendezvous::Rendezvous(const RendezvousAddress& address)
    : client_(std::make_unique<httplib::Client>(address.url)) {
  if (!address.caFile.empty()) client_->set_ca_cert_path(address.caFile.c_str());
  client_->enable_server_certificate_verification(true);
  client_->set_connection_timeout(5, 0);
  // Has to outlast the longest wait given to inbox, or a quiet long poll would end as an
  // unreachable server; a wait of 30 seconds leaves 5 to spare.
  client_->set_read_timeout(35, 0);
  client_->set_write_timeout(10, 0);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
Rendezvous::~Rendezvous() = default;

void Rendezvous::stop() { client_->stop(); }

Failure Rendezvous::call(const char* method, const std::string& path, const std::string& body,
                         const std::string& token, Json& reply) {
  httplib::Headers headers;
  // Creating and joining happen before a token exists, so they pass an empty one and send no
  // header.
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result r = std::string(method) == "GET"
                          ? client_->Get(path.c_str(), headers)
                          : client_->Post(path.c_str(), headers, body, "application/json");
  if (!r) return failureOfError(r.error());
  if (Failure f = failureOfStatus(r->status, r->body)) return f;
  // Success without a body leaves reply as the caller made it, and reads from it then give their
  // defaults.
  if (r->body.empty()) return {};
  auto parsed = parseJson(r->body);
  if (!parsed) return {"rendezvous-unreachable", "The rendezvous server gave an answer this program cannot read.", r->status};
  reply = std::move(*parsed);
  return {};
}

Failure Rendezvous::createRoom(const std::string& name, Room& room) {
  Json reply;
  if (Failure f = call("POST", "/rooms", "{\"name\":" + jsonQuote(name) + "}", "", reply)) return f;
  room.code = reply.string("code");
  room.expiresIn = static_cast<int>(reply.integer("expires_in", 60));
  // Checked here because readRoom does not look at the code.
  if (room.code.empty()) return {"rendezvous-unreachable", "The rendezvous server gave no room code.", 0};
  return readRoom(reply, room);
}

Failure Rendezvous::joinRoom(const std::string& code, const std::string& name, Room& room, bool spectator) {
  Json reply;
  // Must come before roomPath, which reads the code from room.
  room.code = code;
  // Each branch closes the object: Ann as a spectator sends {"name":"Ann","spectator":true}.
  const std::string body = "{\"name\":" + jsonQuote(name) + (spectator ? ",\"spectator\":true}" : "}");
  if (Failure f = call("POST", roomPath(room, "/join"), body, "", reply)) return f;
  return readRoom(reply, room);
}

Failure Rendezvous::renew(Room& room) {
  Json reply;
  Failure f = call("POST", roomPath(room, "/renew"), "{}", room.token, reply);
  // The present value is the default, so an answer without expires_in keeps the old lifetime.
  if (!f) room.expiresIn = static_cast<int>(reply.integer("expires_in", room.expiresIn));
  return f;
}

Failure Rendezvous::sendTo(const Room& room, int member, const std::string& kind, const std::string& data) {
  Json reply;
  std::string body = "{\"kind\":" + jsonQuote(kind) + ",\"data\":" + jsonQuote(data) + "}";
  return call("POST", roomPath(room, "/to/" + std::to_string(member)), body, room.token, reply);
}

// Appends to out without clearing it. An answer with no messages array counts as nothing received,
// not as a failure.
Failure Rendezvous::inbox(const Room& room, int waitSeconds, std::vector<Message>& out) {
  Json reply;
  std::string path = roomPath(room, "/inbox?wait=" + std::to_string(waitSeconds));
  if (Failure f = call("GET", path, "", room.token, reply)) return f;
  const Json* list = reply.get("messages");
  if (!list || list->kind != Json::Kind::Array) return {};
  for (const Json& m : list->items) {
    if (m.kind != Json::Kind::Object) continue;
    out.push_back({static_cast<int>(m.integer("from", -1)), m.string("kind"), m.string("data")});
  }
  return {};
}

Failure Rendezvous::leave(const Room& room) {
  Json reply;
  return call("POST", roomPath(room, "/leave"), "{}", room.token, reply);
}

}  // namespace online

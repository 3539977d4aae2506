/*
 * Serves the rendezvous API over HTTP: install ties each route to a method of Calls, which checks
 * the request, asks the store and writes JSON. Calls on an existing room, apart from join, first
 * go through member, which turns the bearer token into a seat number, so a caller does not choose
 * who it acts as. Failures leave through refuse, which gives them one JSON shape. The state shared
 * between requests here is the store and waiting_, the count of long polls being held.
 */
#include "service.h"

#include <httplib.h>

#include <ctime>

#include "json.h"
#include "secure.h"

namespace rdv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxWaitSeconds = 25;
constexpr size_t kKindBytes = 16;

struct Refusal {
  int status;
  const char* word;
  const char* message;
};

constexpr Refusal kBadRequest{400, "bad-request", "The request was not understood."};
constexpr Refusal kNoToken{401, "no-token", "This call needs the room's token."};
constexpr Refusal kBadToken{401, "bad-token", "That token does not belong to this room."};
constexpr Refusal kNotHost{401, "bad-token", "Only the room's host can do that."};
constexpr Refusal kNoRoom{404, "no-such-room", "There is no room with that code; it may have ended."};
constexpr Refusal kFull{409, "room-full", "That room is full."};
constexpr Refusal kSlowDown{429, "slow-down", "Too many tries from your address; wait a minute."};
constexpr Refusal kBusy{503, "busy", "The server is busy; try again in a moment."};

void refuse(httplib::Response& res, const Refusal& r) {
  res.status = r.status;
  res.set_content(std::string("{\"error\":\"") + r.word + "\",\"message\":" + quote(r.message) + "}",
                  "application/json");
}

// The default takes in busy and whatever else has no answer of its own, so callers must test for
// Fail::none first.
const Refusal& refusal_of(Fail f) {
  switch (f) {
    case Fail::no_such_room: return kNoRoom;
    case Fail::bad_token: return kBadToken;
    case Fail::room_full: return kFull;
    default: return kBusy;
  }
}

const std::string kBearer = "Bearer ";

std::string bearer_token(const httplib::Request& req) {
  std::string auth = req.get_header_value("Authorization");
  // The prefix must match exactly, capital letter and space included; anything else counts as no
  // token.
  if (auth.compare(0, kBearer.size(), kBearer) != 0) return {};
  return auth.substr(kBearer.size());
}

void answer(httplib::Response& res, int status, const std::string& json) {
  res.status = status;
  res.set_content(json, "application/json");
}

// The limit is in bytes, not letters. Bytes from 0x80 up pass the loop, since valid_utf8 has
// already judged them.
bool fair_text(const std::string& text, size_t most) {
  if (text.size() > most || !valid_utf8(text)) return false;
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool fair_kind(const std::string& kind) {
  // "joined" and "left" are kept for the notices the store itself sends, so a member cannot forge
  // them through to().
  if (kind.empty() || kind.size() > kKindBytes || kind == "joined" || kind == "left") return false;
  for (char c : kind)
    if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
  return true;
}

}  // namespace

// Each call of the API; a member of Service's friend so it sees the store.
struct Calls {
  Service& s;

  std::string turn(const std::string& code, int member) const {
    const ServiceConfig& c = s.config_;
    std::time_t expiry = std::time(nullptr) + c.turn_seconds;
    TurnCredentials t = turn_credentials(c.turn_secret, code, member, expiry);
    // A transport is added just when the configured address has no query of its own.
    std::string url = c.turn_url.find('?') == std::string::npos ? c.turn_url + "?transport=udp"
                                                                 : c.turn_url;
    return "{\"urls\":[" + quote(url) + "],\"username\":" + quote(t.username) +
           ",\"password\":" + quote(t.password) + ",\"ttl\":" + std::to_string(c.turn_seconds) + "}";
  }

  std::string expires() const {
    return "\"expires_in\":" + std::to_string(s.config_.room_seconds);
  }

  // The name in a create or join body; false when the body is unfit.
  static bool read_name(const httplib::Request& req, std::string& name, bool& spectator) {
    auto f = read_object(req.body);
    if (!f) return false;
    // A missing name is read as an empty one. The count tests keep [] from being the way a missing
    // field is noticed.
    name = f->text.count("name") ? f->text["name"] : "";
    spectator = f->flags.count("spectator") && f->flags["spectator"];
    return fair_text(name, kNameBytes);
  }

  void create(const httplib::Request& req, httplib::Response& res) {
    std::string name;
    bool spectator = false;
    if (!read_name(req, name, spectator)) return refuse(res, kBadRequest);
    // Counted after the body is checked, so a malformed request does not use up the address's
    // allowance.
    if (!s.store_.allow("create", req.remote_addr)) return refuse(res, kSlowDown);
    Entry e = s.store_.create(name);
    if (e.fail != Fail::none) return refuse(res, refusal_of(e.fail));
    answer(res, 201, "{\"code\":" + quote(e.code) + ",\"token\":" + quote(e.token) +
                         ",\"member\":0," + expires() + ",\"turn\":" + turn(e.code, 0) + "}");
  }

  void join(const httplib::Request& req, httplib::Response& res) {
    std::string code = clean_code(req.matches[1]), name;
    bool spectator = false;
    if (!read_name(req, name, spectator)) return refuse(res, kBadRequest);
    if (!s.store_.allow("join", req.remote_addr)) return refuse(res, kSlowDown);
    // Tested after allow, so that tries with impossible codes count against the address like any
    // others.
    if (code.empty()) return refuse(res, kNoRoom);
    Entry e = s.store_.join(code, name, spectator);
    if (e.fail != Fail::none) return refuse(res, refusal_of(e.fail));
    answer(res, 200, "{\"token\":" + quote(e.token) + ",\"member\":" + std::to_string(e.member) +
                         ",\"turn\":" + turn(code, e.member) + "}");
  }

  // The room's code and the caller's member number, or a refusal given.
  bool member(const httplib::Request& req, httplib::Response& res, std::string& code, int& m) {
    std::string token = bearer_token(req);
    if (token.empty()) return refuse(res, kNoToken), false;
    code = clean_code(req.matches[1]);
    if (code.empty()) return refuse(res, kNoRoom), false;
    Fail f = s.store_.member_of(code, token, m);
    if (f != Fail::none) return refuse(res, refusal_of(f)), false;
    return true;
  }

  void renew(const httplib::Request& req, httplib::Response& res) {
    std::string code;
    int m = -1;
    if (!member(req, res, code, m)) return;
    // Member 0 is the one who created the room.
    if (m != 0) return refuse(res, kNotHost);
    Fail f = s.store_.renew(code);
    if (f != Fail::none) return refuse(res, refusal_of(f));
    answer(res, 200, "{\"expires_in\":" + std::to_string(s.config_.room_seconds) + "}");
  }

  void room(const httplib::Request& req, httplib::Response& res) {
    std::string code;
    int m = -1;
    if (!member(req, res, code, m)) return;
    std::vector<MemberName> all;
    Fail f = s.store_.members(code, all);
    if (f != Fail::none) return refuse(res, refusal_of(f));
    std::string list;
    for (const auto& one : all)
      list += std::string(list.empty() ? "" : ",") + "{\"member\":" + std::to_string(one.member) +
              ",\"name\":" + quote(one.name) + "}";
    answer(res, 200, "{\"code\":" + quote(code) + ",\"members\":[" + list + "]}");
  }

  void to(const httplib::Request& req, httplib::Response& res) {
    std::string code;
    int from = -1;
    if (!member(req, res, code, from)) return;
    auto f = read_object(req.body);
    if (!f || !f->text.count("kind") || !f->text.count("data")) return refuse(res, kBadRequest);
    const std::string &kind = f->text["kind"], &data = f->text["data"];
    if (!fair_kind(kind) || data.size() > kDataBytes || !valid_utf8(data))
      return refuse(res, kBadRequest);
    // The route admits one or two digits, so stoi can neither throw nor overflow. Whether that
    // seat is taken is left to the store.
    int to = std::stoi(req.matches[2]);
    Fail sent = s.store_.send(code, from, to, message_text(from, kind, data));
    if (sent != Fail::none) return refuse(res, refusal_of(sent));
    answer(res, 202, "{}");
  }

  // How long this long poll may wait: nothing when too many are held already.
  int wait_seconds(const httplib::Request& req, bool& ok) {
    ok = true;
    if (!req.has_param("wait")) return 0;
    const std::string w = req.get_param_value("wait");
    // Three digits at most keeps stoi in range. ok turns false for malformed text alone; a long
    // wait is cut, so "999" gives 25, and without the parameter the answer comes at once.
    if (w.empty() || w.size() > 3 || w.find_first_not_of("0123456789") != std::string::npos)
      return ok = false, 0;
    return std::min(std::stoi(w), kMaxWaitSeconds);
  }

  void inbox(const httplib::Request& req, httplib::Response& res) {
    std::string code;
    int m = -1;
    if (!member(req, res, code, m)) return;
    bool ok = true;
    int wait = wait_seconds(req, ok);
    if (!ok) return refuse(res, kBadRequest);
    // fetch_add returns the count before this call. With max_waiting 2, the callers that see 0 and
    // 1 are held; a third sees 2 and gives its place back on the next line.
    bool held = wait > 0 && s.waiting_.fetch_add(1) < s.config_.max_waiting;
    if (wait > 0 && !held) s.waiting_.fetch_sub(1);
    // A poll over the limit is not refused: its deadline is now, so it returns what is already
    // waiting.
    auto until = Clock::now() + std::chrono::seconds(held ? wait : 0);
    std::vector<std::string> messages;
    // The token goes along because the seat may pass to someone else during the wait.
    Fail f = s.store_.take(code, m, bearer_token(req), messages, until);
    if (held) s.waiting_.fetch_sub(1);
    if (f != Fail::none) return refuse(res, refusal_of(f));
    std::string list;
    // Each message is already a JSON object, so they are joined as they stand, without quoting.
    for (const auto& one : messages) list += (list.empty() ? "" : ",") + one;
    answer(res, 200, "{\"messages\":[" + list + "]}");
  }

  void fresh_turn(const httplib::Request& req, httplib::Response& res) {
    std::string code;
    int m = -1;
    if (!member(req, res, code, m)) return;
    answer(res, 200, turn(code, m));
  }

  void leave(const httplib::Request& req, httplib::Response& res) {
    std::string code;
    int m = -1;
    if (!member(req, res, code, m)) return;
    Fail f = s.store_.leave(code, m);
    if (f != Fail::none) return refuse(res, refusal_of(f));
    res.status = 204;
  }
};

void Service::install(httplib::Server& server) {
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  // Builds a handler that makes a new Calls for each request. It captures this, so the Service
  // must outlive the server's use of these routes.
  auto on = [this](void (Calls::*call)(Req, Res)) {
    return [this, call](Req req, Res res) {
      Calls c{*this};
      (c.*call)(req, res);
    };
  };
  // Wider than a real code, so that one of the wrong length or letters still reaches the handlers
  // and gets their JSON refusal.
  const std::string room = "/rooms/([A-Za-z0-9]{1,16})";
  server.Post("/rooms", on(&Calls::create));
  server.Post(room + "/join", on(&Calls::join));
  server.Post(room + "/renew", on(&Calls::renew));
  server.Get(room, on(&Calls::room));
  server.Post(room + "/to/([0-9]{1,2})", on(&Calls::to));
  server.Get(room + "/inbox", on(&Calls::inbox));
  server.Post(room + "/turn", on(&Calls::fresh_turn));
  server.Post(room + "/leave", on(&Calls::leave));
  // Gives a body to errors raised by the HTTP library itself, such as an unknown path; refusals
  // written above already have one and are left alone. refuse sets 400, so the first status is put
  // back: a 404 stays a 404.
  server.set_error_handler([](Req, Res res) {
    if (!res.body.empty()) return;
    int status = res.status;
    refuse(res, kBadRequest);
    res.status = status;
  });
}

}  // namespace rdv

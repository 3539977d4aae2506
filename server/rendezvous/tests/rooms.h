// The service as the tests meet it: one rendezvous process with rooms in its
// memory, or two sharing theirs through a redis-server of the test's own;
// and the calls a player makes.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "https_client.h"
#include "server_process.h"

namespace rdv::testkit {

struct Service {
  explicit Service(bool shared, std::vector<std::string> extra = {}) {
    if (shared) {
      redis = std::make_unique<Redis>();
      extra.push_back("--redis");
      extra.push_back(redis->address());
    }
    first = std::make_unique<Rendezvous>(extra);
    second = shared ? std::make_unique<Rendezvous>(extra) : nullptr;
  }
  // The process a call goes to: with two, even and odd calls reach different ones.
  int port(int which) const { return (which % 2 && second ? *second : *first).port; }

  std::unique_ptr<Redis> redis;
  std::unique_ptr<Rendezvous> first, second;
};

struct Member {
  std::string code, token;
  long number = -1;
  Answer answer;
};

inline Member create(Caller& c, const std::string& name = "Ann") {
  Member m;
  m.answer = c.post("/rooms", "{\"name\":\"" + name + "\"}");
  m.code = text_field(m.answer.body, "code");
  m.token = text_field(m.answer.body, "token");
  m.number = number_field(m.answer.body, "member");
  return m;
}

inline Member join(Caller& c, const std::string& code, const std::string& name = "Bo",
                   bool spectator = false) {
  Member m;
  m.answer = c.post("/rooms/" + code + "/join", "{\"name\":\"" + name + "\"" +
                                                    (spectator ? ",\"spectator\":true}" : "}"));
  m.code = code;
  m.token = text_field(m.answer.body, "token");
  m.number = number_field(m.answer.body, "member");
  return m;
}

inline Answer send(Caller& c, const Member& from, int to, const std::string& data,
                   const std::string& kind = "ice") {
  return c.post("/rooms/" + from.code + "/to/" + std::to_string(to),
                "{\"kind\":\"" + kind + "\",\"data\":\"" + data + "\"}", from.token);
}

inline Answer inbox(Caller& c, const Member& m, int wait = 0) {
  return c.get("/rooms/" + m.code + "/inbox?wait=" + std::to_string(wait), m.token);
}

}  // namespace rdv::testkit

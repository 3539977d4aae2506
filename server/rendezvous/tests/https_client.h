// A caller of the rendezvous over HTTPS that trusts the test certificate,
// and the few fields the tests read from its answers.
#pragma once
#include <memory>
#include <string>

namespace httplib {
class SSLClient;
}

namespace rdv::testkit {

struct Answer {
  int status = 0;  // 0: no answer at all
  std::string body;
  std::string word() const;  // the error's word
};

class Caller {
public:
  explicit Caller(int port);
  ~Caller();
  Answer post(const std::string& path, const std::string& body, const std::string& token = "");
  Answer get(const std::string& path, const std::string& token = "");

private:
  std::unique_ptr<httplib::SSLClient> client_;
};

// The string or number after "key": in a JSON text (the first one).
std::string text_field(const std::string& json, const std::string& key);
long number_field(const std::string& json, const std::string& key);

}  // namespace rdv::testkit

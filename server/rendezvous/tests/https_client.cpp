/*
 * Sends the tests' requests over one kept-alive HTTPS connection per Caller and turns each result
 * into a plain Answer. The server's certificate is checked against the test's own, and a token,
 * when given, travels as a bearer header. Fields are then found in the body by text search, not by
 * a JSON parser.
 */
#include "https_client.h"

#include <httplib.h>

#include "server_process.h"

namespace rdv::testkit {

Caller::Caller(int port) : client_(std::make_unique<httplib::SSLClient>("127.0.0.1", port)) {
  client_->set_ca_cert_path(test_keys().cert.c_str());
  client_->enable_server_certificate_verification(true);
  // Must stay above the longest wait a test asks for, 20 seconds, or the client would give up on a
  // held poll.
  client_->set_read_timeout(30, 0);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
}

Caller::~Caller() = default;

namespace {

httplib::Headers bearer(const std::string& token) {
  if (token.empty()) return {};
  return {{"Authorization", "Bearer " + token}};
}

Answer from(const httplib::Result& r) {
  if (!r) return {};
  return {r->status, r->body};
}

}  // namespace

Answer Caller::post(const std::string& path, const std::string& body, const std::string& token) {
  return from(client_->Post(path.c_str(), bearer(token), body, "application/json"));
}

Answer Caller::get(const std::string& path, const std::string& token) {
  return from(client_->Get(path.c_str(), bearer(token)));
}

std::string Answer::word() const { return text_field(body, "error"); }

std::string text_field(const std::string& json, const std::string& key) {
  std::string lead = "\"" + key + "\":\"";
  size_t at = json.find(lead);
  if (at == std::string::npos) return {};
  at += lead.size();
  // Ends at the next quote and undoes no escapes, so it suits only values without quotes or
  // backslashes.
  return json.substr(at, json.find('"', at) - at);
}

long number_field(const std::string& json, const std::string& key) {
  std::string lead = "\"" + key + "\":";
  size_t at = json.find(lead);
  if (at == std::string::npos) return -1;
  return std::stol(json.substr(at + lead.size()));
}

}  // namespace rdv::testkit

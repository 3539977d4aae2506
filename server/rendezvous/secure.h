// Random invite codes and tokens, their comparison, and TURN credentials.
#pragma once
#include <ctime>
#include <string>

namespace rdv {

constexpr const char* kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";  // no 0/O/1/I
constexpr int kCodeLength = 6;

std::string new_code();   // 6 characters of kCodeAlphabet, from OpenSSL's generator
std::string new_token();  // 128 random bits as 32 hex digits
// The code in upper case when it could be one; empty when it cannot.
std::string clean_code(const std::string& text);
bool same_secret(const std::string& a, const std::string& b);  // constant time

struct TurnCredentials {
  std::string username;
  std::string password;
};
// coturn's use-auth-secret form: "<expiry>:<code>-<member>", base64 HMAC-SHA1.
TurnCredentials turn_credentials(const std::string& secret, const std::string& code, int member,
                                 std::time_t expiry);

}  // namespace rdv

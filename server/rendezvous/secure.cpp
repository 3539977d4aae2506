/*
 * Makes room codes, tokens and TURN passwords with OpenSSL, and checks the codes and tokens that
 * callers send back.
 */
#include "secure.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace rdv {

namespace {

void random_bytes(unsigned char* out, int n) {
  // Throws rather than carry on with bytes that were not filled at random.
  if (RAND_bytes(out, n) != 1) throw std::runtime_error("no random numbers");
}

}  // namespace

std::string new_code() {
  // 32 letters: five bits of each byte, so every letter is equally likely.
  unsigned char bytes[kCodeLength];
  random_bytes(bytes, kCodeLength);
  std::string code;
  // Byte 200 gives 200 & 31 = 8, the letter A.
  for (unsigned char b : bytes) code += kCodeAlphabet[b & 31];
  return code;
}

std::string new_token() {
  unsigned char bytes[16];
  random_bytes(bytes, sizeof bytes);
  static const char* hex = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += hex[b >> 4];
    token += hex[b & 15];
  }
  return token;
}

std::string clean_code(const std::string& text) {
  if (text.size() != kCodeLength) return {};
  std::string code;
  for (char c : text) {
    char up = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    // strchr also finds the string's closing zero, so a zero byte in the text needs its own test.
    if (!std::strchr(kCodeAlphabet, up) || up == 0) return {};
    code += up;
  }
  return code;
}

bool same_secret(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp reads the same length from both, so sizes must match first. Empty secrets do not
  // match, not even each other.
  if (a.size() != b.size() || a.empty()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

TurnCredentials turn_credentials(const std::string& secret, const std::string& code, int member,
                                 std::time_t expiry) {
  TurnCredentials c;
  c.username = std::to_string(static_cast<long long>(expiry)) + ":" + code + "-" +
               std::to_string(member);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int mac_len = 0;
  HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(c.username.data()), c.username.size(), mac, &mac_len);
  unsigned char b64[64];
  // An SHA-1 result of 20 bytes becomes 28 characters and a closing zero, well within the buffer.
  int n = EVP_EncodeBlock(b64, mac, static_cast<int>(mac_len));
  c.password.assign(reinterpret_cast<char*>(b64), static_cast<size_t>(n));
  return c;
}

}  // namespace rdv

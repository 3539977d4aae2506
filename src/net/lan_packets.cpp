/*
 * Writes and checks the search's two datagrams byte by byte. Both start with the same ten-byte
 * head, so one pair of helpers serves both and the kind byte tells them apart. An answer goes on
 * with port, name length and name. The readers fill their output only once every check has passed.
 */
#include "net/lan_packets.h"

#include <cstring>

namespace {

constexpr uint8_t Mark[4] = {'Q', 'R', 'L', 'A'};
constexpr uint8_t Version = 1, KindAsk = 'A', KindAnswer = 'H';
constexpr int HeadSize = 10;  // mark, version, kind, nonce

void writeHead(uint8_t* out, uint8_t kind, uint32_t nonce) {
  std::memcpy(out, Mark, 4);
  out[4] = Version;
  out[5] = kind;
  // High byte first on every machine: 0x01020304 goes out as 01 02 03 04.
  for (int i = 0; i < 4; ++i) out[6 + i] = (uint8_t)(nonce >> (24 - 8 * i));
}

bool readHead(const uint8_t* bytes, size_t size, uint8_t kind, uint32_t& nonce) {
  if (bytes == nullptr || size < (size_t)HeadSize || std::memcmp(bytes, Mark, 4) != 0) return false;
  if (bytes[4] != Version || bytes[5] != kind) return false;
  nonce = 0;
  for (int i = 0; i < 4; ++i) nonce = (nonce << 8) | bytes[6 + i];
  return true;
}

bool printable(uint8_t c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

int writeLanAsk(uint8_t (&out)[LanAskSize], uint32_t nonce) {
  writeHead(out, KindAsk, nonce);
  return LanAskSize;
}

bool readLanAsk(const uint8_t* bytes, size_t size, uint32_t& nonce) {
  return size == (size_t)LanAskSize && readHead(bytes, size, KindAsk, nonce);
}

int writeLanAnswer(uint8_t (&out)[LanAnswerMost], const LanAnswer& answer) {
  writeHead(out, KindAnswer, answer.nonce);
  out[HeadSize] = (uint8_t)(answer.gamePort >> 8);
  out[HeadSize + 1] = (uint8_t)answer.gamePort;
  // The closing zero does not print, so it ends the count as well: "AB" gives length 2 and a
  // packet of 15 bytes.
  int length = 0;
  while (length < 15 && printable((uint8_t)answer.name[length])) ++length;
  out[HeadSize + 2] = (uint8_t)length;
  std::memcpy(out + HeadSize + 3, answer.name, (size_t)length);
  return HeadSize + 3 + length;
}

bool readLanAnswer(const uint8_t* bytes, size_t size, LanAnswer& answer) {
  LanAnswer a;
  if (size > (size_t)LanAnswerMost || size < (size_t)HeadSize + 3) return false;
  if (!readHead(bytes, size, KindAnswer, a.nonce)) return false;
  a.gamePort = (bytes[HeadSize] << 8) | bytes[HeadSize + 1];
  const int length = bytes[HeadSize + 2];
  // The size must match exactly, 17 bytes for a name of 4, which also keeps the loop below inside
  // the bytes. At most 15 characters leave the zero at the end of a.name.
  if (a.gamePort == 0 || length > 15 || (size_t)(HeadSize + 3 + length) != size) return false;
  for (int i = 0; i < length; ++i) {
    if (!printable(bytes[HeadSize + 3 + i])) return false;
    a.name[i] = (char)bytes[HeadSize + 3 + i];
  }
  answer = a;
  return true;
}

// The two packets that find games on this network: a player looking asks
// (a broadcast on the local networks, and 127.0.0.1), every host lobby that
// hears it answers with its player's name and its game port. Both are small
// and fixed in shape; anything else that arrives is dropped unread.
#pragma once

#include <cstddef>
#include <cstdint>

// The port hosts listen on for the question; a port of its own, beside the game's.
constexpr int LanSearchPort = 40151;
constexpr int LanAskSize = 10;
constexpr int LanAnswerMost = 10 + 2 + 1 + 15;

struct LanAnswer {
  uint32_t nonce = 0;  // the question's, echoed: an answer to nobody's question is dropped
  int gamePort = 0;
  char name[16] = {};  // printable ASCII, up to 15
};

// The question, `nonce` the asker's own; returns its size.
int writeLanAsk(uint8_t (&out)[LanAskSize], uint32_t nonce);
// The nonce of a question, or false when the bytes are not one.
bool readLanAsk(const uint8_t* bytes, size_t size, uint32_t& nonce);
// The answer; returns its size (the name is cut to its printable start).
int writeLanAnswer(uint8_t (&out)[LanAnswerMost], const LanAnswer& answer);
// False when the bytes are not an answer: wrong size, mark, kind, a port of
// 0, a name length past the bytes or a character that does not print.
bool readLanAnswer(const uint8_t* bytes, size_t size, LanAnswer& answer);

// The search for games on this network: its two packets and their checks,
// and a question and its answer over loopback (the answerer on a free
// port of 127.0.0.1; nothing leaves this machine).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "net/lan_search.h"
#include "platform/platform.h"

namespace {

// Trims the buffer to the length the writer returns, so the vector is exactly one packet; the
// cases below that are a byte short or a byte too long depend on that.
std::vector<uint8_t> answerBytes(const LanAnswer& a) {
  uint8_t out[LanAnswerMost];
  const int n = writeLanAnswer(out, a);
  return std::vector<uint8_t>(out, out + n);
}

TEST(LanPackets, AQuestionAndAnAnswerReadBack) {
  uint8_t ask[LanAskSize];
  uint32_t nonce = 0;
  // The write is an argument of the read, so the buffer is filled before readLanAsk looks at it,
  // and its return value serves as the packet's size.
  ASSERT_TRUE(readLanAsk(ask, (size_t)writeLanAsk(ask, 0xC0FFEE01u), nonce));
  EXPECT_EQ(nonce, 0xC0FFEE01u);
  LanAnswer a;
  a.nonce = 7;
  a.gamePort = 40150;
  std::strcpy(a.name, "RIN");
  const std::vector<uint8_t> bytes = answerBytes(a);
  LanAnswer b;
  ASSERT_TRUE(readLanAnswer(bytes.data(), bytes.size(), b));
  EXPECT_EQ(b.nonce, 7u);
  EXPECT_EQ(b.gamePort, 40150);
  EXPECT_STREQ(b.name, "RIN");
}

TEST(LanPackets, WhatIsNotAnAnswerIsDropped) {
  LanAnswer a;
  a.gamePort = 5000;
  std::strcpy(a.name, "MIO");
  const std::vector<uint8_t> good = answerBytes(a);
  // Each case spoils one thing in an answer that would otherwise read back. Byte 12 holds the
  // name's length: 9 there claims more characters than the three of "MIO" that follow from byte
  // 13.
  const struct {
    const char* what;
    size_t at;      // a byte changed here (SIZE_MAX: none)
    uint8_t to;
    int sizeBy;     // the size changed by this much
  } cases[] = {
      {"another mark", 0, 'X', 0},   {"another version", 4, 2, 0},     {"a question", 5, 'A', 0},
      {"port 0", 10, 0, 0},          {"a name past the bytes", 12, 9, 0}, {"a control character", 13, 7, 0},
      {"a byte short", SIZE_MAX, 0, -1}, {"a byte more", SIZE_MAX, 0, 1},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    // The port takes two bytes, and 5000 is 0x1388, so both must be cleared to make it 0; the
    // table clears only byte 10.
    if (c.what == std::string("port 0")) bytes[11] = 0;
    if (c.at != SIZE_MAX) bytes[c.at] = c.to;
    bytes.resize(bytes.size() + c.sizeBy);
    LanAnswer b;
    EXPECT_FALSE(readLanAnswer(bytes.data(), bytes.size(), b)) << c.what;
  }
  uint8_t ask[LanAskSize + 1] = {};
  uint32_t nonce;
  // The writer takes an array of exactly LanAskSize, hence the cast. The question itself is well
  // formed, so only the extra byte can have it refused.
  writeLanAsk(reinterpret_cast<uint8_t(&)[LanAskSize]>(ask), 1);
  EXPECT_FALSE(readLanAsk(ask, LanAskSize + 1, nonce)) << "a question of the wrong size";
  EXPECT_FALSE(readLanAsk(good.data(), good.size(), nonce)) << "an answer is no question";
}

// The reader refuses a control character in a name, as the case above shows, so the cut at the tab
// must happen while writing for this answer to be read at all.
TEST(LanPackets, ANameIsCutAtItsFirstCharacterThatDoesNotPrint) {
  LanAnswer a;
  a.gamePort = 1;
  std::strcpy(a.name, "AB\tCD");
  const std::vector<uint8_t> bytes = answerBytes(a);
  LanAnswer b;
  ASSERT_TRUE(readLanAnswer(bytes.data(), bytes.size(), b));
  EXPECT_STREQ(b.name, "AB");
}

// A free UDP port of 127.0.0.1.
int freePort() {
  // Binding with port 0 lets the system pick a port, which getsockname then reads back; the socket
  // is closed so that the answerer can bind the same port.
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, (sockaddr*)&at, sizeof at);
  socklen_t n = sizeof at;
  getsockname(fd, (sockaddr*)&at, &n);
  close(fd);
  return ntohs(at.sin_port);
}

TEST(LanSearch, AHostOnLoopbackIsFoundWithItsNameAndGamePort) {
  const int port = freePort();
  LanAnswerer host;
  ASSERT_TRUE(openLanAnswerer(host, "127.0.0.1", port, 7777, "RIN"));
  LanSearch search;
  ASSERT_TRUE(openLanSearch(search, port, false, 0x1234u));
  // The clock handed in stands still at 1000 while real time passes for the packets, so the host
  // counts as heard at 1000 however many rounds it takes.
  for (int i = 0; i < 200 && search.count == 0; ++i) {
    serveLanSearch(search, 1000);
    serveLanAnswerer(host, 1000);
    sleepMicroseconds(1000);
  }
  ASSERT_EQ(search.count, 1);
  // The address is kept in host byte order: 0x7F000001 is 127.0.0.1.
  EXPECT_EQ(search.found[0].address, 0x7F000001u);
  EXPECT_EQ(search.found[0].gamePort, 7777);
  EXPECT_STREQ(search.found[0].name, "RIN");
  serveLanSearch(search, 1000 + 4001);  // unheard for four seconds: forgotten
  EXPECT_EQ(search.count, 0);
  closeLanSearch(search);
  closeLanAnswerer(host);
}

TEST(LanSearch, AnAnswererAnswersAtMostTenQuestionsASecond) {
  const int port = freePort();
  LanAnswerer host;
  ASSERT_TRUE(openLanAnswerer(host, "127.0.0.1", port, 7777, "RIN"));
  const int asker = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons((uint16_t)port);
  uint8_t ask[LanAskSize];
  writeLanAsk(ask, 9);
  for (int i = 0; i < 30; ++i) sendto(asker, ask, sizeof ask, 0, (sockaddr*)&to, sizeof to);
  const uint8_t junk[3] = {1, 2, 3};
  sendto(asker, junk, sizeof junk, 0, (sockaddr*)&to, sizeof to);
  sleepMicroseconds(20000);
  // All four calls are given the same time, so the limit has to hold across calls and not just
  // within one.
  for (int i = 0; i < 4; ++i) serveLanAnswerer(host, 5000);  // one second: at most ten
  sleepMicroseconds(20000);
  int answers = 0;
  uint8_t bytes[64];
  // The timeout ends the counting: once no answer is left, recv fails after 50 ms instead of
  // blocking forever.
  timeval wait{0, 50000};
  setsockopt(asker, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  while (recv(asker, bytes, sizeof bytes, 0) > 0) ++answers;
  EXPECT_EQ(answers, 10);
  close(asker);
  closeLanAnswerer(host);
}

}  // namespace

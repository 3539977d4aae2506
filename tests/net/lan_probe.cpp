// The search for games on this network as a program of its own, for the
// namespace test (tests/net/lan_namespaces.sh):
//   lan_probe answer ADDRESS PORT GAME_PORT NAME SECONDS   answers questions
//   lan_probe search PORT SECONDS      prints "ADDRESS GAME_PORT NAME" per host found
//   lan_probe ask-at ADDRESS PORT SECONDS    one question to ADDRESS: "answered" or "silent"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/lan_search.h"

namespace {

// The machine's own clock: the headless platform's is a virtual one.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int answer(char** argv) {
  LanAnswerer a;
  if (!openLanAnswerer(a, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5])) return 2;
  std::printf("answering\n");
  std::fflush(stdout);
  const int64_t until = nowMs() + 1000 * std::atoi(argv[6]);
  while (nowMs() < until) {
    serveLanAnswerer(a, nowMs());
    usleep(5000);
  }
  closeLanAnswerer(a);
  return 0;
}

int search(char** argv) {
  LanSearch s;
  if (!openLanSearch(s, std::atoi(argv[2]), true, 0x5EA2C4u)) return 2;
  const int64_t until = nowMs() + 1000 * std::atoi(argv[3]);
  while (nowMs() < until) {
    serveLanSearch(s, nowMs());
    usleep(5000);
  }
  for (int i = 0; i < s.count; ++i) {
    const in_addr at{htonl(s.found[i].address)};
    char text[16];
    inet_ntop(AF_INET, &at, text, sizeof text);
    std::printf("%s %d %s\n", text, s.found[i].gamePort, s.found[i].name);
  }
  closeLanSearch(s);
  return 0;
}

int askAt(char** argv) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons((uint16_t)std::atoi(argv[3]));
  if (fd < 0 || inet_pton(AF_INET, argv[2], &to.sin_addr) != 1) return 2;
  uint8_t ask[LanAskSize];
  writeLanAsk(ask, 1);
  timeval wait{std::atoi(argv[4]), 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  sendto(fd, ask, sizeof ask, 0, (const sockaddr*)&to, sizeof to);
  uint8_t bytes[64];
  std::printf("%s\n", recv(fd, bytes, sizeof bytes, 0) > 0 ? "answered" : "silent");
  close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::strcmp(argv[1], "answer") == 0) return answer(argv);
  if (argc == 4 && std::strcmp(argv[1], "search") == 0) return search(argv);
  if (argc == 5 && std::strcmp(argv[1], "ask-at") == 0) return askAt(argv);
  std::fprintf(stderr, "usage: lan_probe answer ADDRESS PORT GAME_PORT NAME SECONDS | search PORT SECONDS | "
                       "ask-at ADDRESS PORT SECONDS\n");
  return 2;
}

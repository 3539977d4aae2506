// Held long polls must not starve the other calls: a room is still made at
// once with more of them open than the service holds, and the excess answer
// at once with an empty list.
#include <atomic>
#include <chrono>
#include <thread>

#include "rooms.h"

namespace rdv::testkit {
namespace {

using namespace std::chrono;

TEST(RendezvousLongPolls, EightyHeldStillLetAnHonestRoomThrough) {
  Service service(false);  // holds 64 long polls at once
  Caller setup(service.port(0));
  Member host = create(setup), guest = join(setup, host.code);
  constexpr int kPolls = 80;
  std::atomic<int> quick{0}, held{0}, empty{0};
  std::vector<std::thread> polls;
  for (int i = 0; i < kPolls; ++i)
    polls.emplace_back([&] {
      Caller c(service.port(0));
      auto start = steady_clock::now();
      Answer a = inbox(c, guest, 6);
      auto took = steady_clock::now() - start;
      (took < milliseconds(2000) ? quick : held)++;
      empty += a.body == "{\"messages\":[]}";
    });
  // Once the excess has come back, the other 64 are held: the honest room
  // is made then, well before they end.
  auto until = steady_clock::now() + seconds(4);
  while (quick < kPolls - 64 && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(10));
  EXPECT_EQ(quick, kPolls - 64);

  auto start = steady_clock::now();
  Caller honest(service.port(0));
  Member other = create(honest, "Honest");
  auto took = steady_clock::now() - start;
  EXPECT_EQ(other.answer.status, 201);
  EXPECT_LT(took, seconds(1));
  for (auto& t : polls) t.join();
  EXPECT_EQ(quick, kPolls - 64);
  EXPECT_EQ(held, 64);
  EXPECT_EQ(empty, kPolls);
}

}  // namespace
}  // namespace rdv::testkit

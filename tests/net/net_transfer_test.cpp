// The transfer a returning machine is handed opens to exactly what the host
// packed, and anything that is not a whole, sensible transfer opens to
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/match.h"
#include "loop/frame_loop.h"
#include "net/net_start.h"
#include "net/net_transfer.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "replay/match_start.h"

#include "net/headless_match.h"

namespace {

using Transfer = HeadlessMatchTest;

// A match 400 frames in, machine 2 coming back at frame 430, with a
// history of runs that add up to the 400 frames.
std::unique_ptr<ResumeState> sample() {
  auto r = std::make_unique<ResumeState>();
  ResumeFixed& f = r->fixed;
  f.start.session = 77;
  f.start.lobby.owners[0] = 0;
  f.start.lobby.owners[1] = 1;
  f.start.lobby.owners[2] = 2;
  f.machine = 2;
  f.delay = 2;
  // The frame numbers stand in an order the faults below break one at a time: judged 390 is not
  // past frame 400, and backFrame 430 lies after it.
  f.frame = 400;
  f.backFrame = 430;
  f.judged = 390;
  f.digest = 0x1234;
  for (int m = 0; m < 3; ++m) {
    f.machines[m].present = 1;
    f.machines[m].slots = (uint8_t)(1 << m);
    // 402 is frame 400 plus the delay of 2.
    f.machines[m].known = 402;
    // Machine m sets only its own pad, to 5, 6 or 7, so an entry that came back in the wrong place
    // would show; machine 1's is 6.
    f.machines[m].inputs[m].pads[m] = (uint8_t)(m + 5);
  }
  // The saves below copy the match that is live at that moment, so it has to be started first, and
  // only after the owners it is set up from are filled in.
  startNetMatch(9, 10, netMatchSetup(f.start.lobby));
  saveMatch(f.save.match);
  saveShow(f.save.show);
  InputFrame walk;
  walk.pads[1] = 0x21;
  // 250 + 100 + 50 = 400, which has to agree with history.frames and with the frame above. The
  // last two runs hold the same input and differ only in their last value.
  r->history.runs = {ReplayRun{250, InputFrame{}, 0}, ReplayRun{100, walk, 0}, ReplayRun{50, walk, 4}};
  r->history.frames = 400;
  r->history.digest = 0xabcdef;
  return r;
}

TEST_F(Transfer, OpensToWhatWasPacked) {
  auto in = sample();
  const std::vector<uint8_t> packed = packResume(*in);
  ASSERT_GT(packed.size(), 4u);
  EXPECT_LT(packed.size(), sizeof(ResumeFixed) / 10) << "a saved match is mostly zeros";
  auto out = std::make_unique<ResumeState>();
  ASSERT_TRUE(unpackResume(packed.data(), packed.size(), *out));
  // The comparison is of raw bytes, padding included, so the save has to come back bit for bit and
  // not merely field by field.
  EXPECT_EQ(std::memcmp(&out->fixed.save, &in->fixed.save, sizeof in->fixed.save), 0);
  EXPECT_EQ(out->fixed.backFrame, 430);
  EXPECT_EQ(out->fixed.machines[1].inputs[1].pads[1], 6);
  EXPECT_EQ(out->history.runs, in->history.runs);
  EXPECT_EQ(out->history.digest, in->history.digest);
}

struct Fault {
  // Used as the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  void (*spoil)(ResumeState& r);
};

class ASpoiledTransfer : public Transfer, public testing::WithParamInterface<Fault> {};

TEST_P(ASpoiledTransfer, OpensToNothing) {
  auto in = sample();
  // The fault goes in before packing, so the bytes themselves are whole and the refusal has to
  // come from a check on the opened values. Each case starts from a fresh sample and spoils one
  // thing.
  GetParam().spoil(*in);
  const std::vector<uint8_t> packed = packResume(*in);
  auto out = std::make_unique<ResumeState>();
  EXPECT_FALSE(unpackResume(packed.data(), packed.size(), *out));
}

// Several cases sit right on a limit: backFrame 400 equals the frame, and the shortened history
// adds up to 399. The empty run leaves the sum at 400, so adding up the runs cannot reveal it.
INSTANTIATE_TEST_SUITE_P(
    Fields, ASpoiledTransfer,
    testing::Values(Fault{"the_host_as_returner", [](ResumeState& r) { r.fixed.machine = 0; }},
                    Fault{"a_fifth_machine", [](ResumeState& r) { r.fixed.machine = 4; }},
                    Fault{"back_before_the_frame", [](ResumeState& r) { r.fixed.backFrame = 400; }},
                    Fault{"back_past_the_ring", [](ResumeState& r) { r.fixed.backFrame = 400 + NetInputRing; }},
                    Fault{"a_delay_too_long", [](ResumeState& r) { r.fixed.delay = MaxInputDelay + 1; }},
                    Fault{"a_judged_frame_ahead", [](ResumeState& r) { r.fixed.judged = 420; }},
                    Fault{"input_far_ahead", [](ResumeState& r) { r.fixed.machines[1].known = 400 + 200; }},
                    Fault{"an_owner_past_the_machines",
                          [](ResumeState& r) { r.fixed.start.lobby.owners[3] = NetMachines; }},
                    Fault{"runs_short_of_the_frame", [](ResumeState& r) { r.history.runs.back().frames -= 1; }},
                    Fault{"an_empty_run", [](ResumeState& r) { r.history.runs.push_back(ReplayRun{0, {}, 0}); }}),
    [](const testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

// The bytes themselves: cut short, a lying size in front, a flipped byte.
TEST_F(Transfer, BrokenBytesOpenToNothing) {
  const std::vector<uint8_t> packed = packResume(*sample());
  auto out = std::make_unique<ResumeState>();
  EXPECT_FALSE(unpackResume(packed.data(), packed.size() - 1, *out));
  EXPECT_FALSE(unpackResume(packed.data(), 3, *out));
  std::vector<uint8_t> lying = packed;
  lying[0] ^= 0x01;
  EXPECT_FALSE(unpackResume(lying.data(), lying.size(), *out));
  // Each fault starts again from the good bytes, so no refusal can be owed to the one before.
  lying = packed;
  lying[3] = 0x7f;  // opens to far more than any transfer
  EXPECT_FALSE(unpackResume(lying.data(), lying.size(), *out));
  lying = packed;
  // The flip lands in the middle of the packed data, leaving the size in front as it was.
  lying[packed.size() / 2] ^= 0x40;
  EXPECT_FALSE(unpackResume(lying.data(), lying.size(), *out));
}

}  // namespace

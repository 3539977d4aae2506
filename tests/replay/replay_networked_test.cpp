// A networked match's recording: version 4 (2 before the match goal)
// starts at the match and says which slots the computer took over. It reads
// back byte for byte, local recordings keep version 3, and the new words are
// checked like the old.
#include <gtest/gtest.h>

#include <string>

#include "replay/replay.h"

namespace {

ReplayTape networkedTape() {
  ReplayTape tape;
  tape.header.version = NetReplayVersion;
  tape.header.matchSeed = 4242;
  tape.header.showSeed = 99;
  tape.header.setup.controls[1] = 4;
  ReplayRun a{120, {}, 0};
  a.input.pads[1] = 0x48;
  ReplayRun b{30, {}, 0x2};
  b.input.pads[1] = 0x48;  // the same input: only the computer's slots changed
  tape.runs = {a, b};
  tape.frames = 150;
  tape.digest = 0x0123456789abcdefULL;
  return tape;
}

TEST(NetworkedReplay, ReadsBackByteForByte) {
  const std::string text = replayText(networkedTape());
  EXPECT_NE(text.find("quentariso replay 4\n"), std::string::npos);
  EXPECT_NE(text.find("\nstart networked\ninput\n"), std::string::npos);
  EXPECT_NE(text.find("\n30 - 0 48 0 0 2\n"), std::string::npos);
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  EXPECT_EQ(back.header.version, NetReplayVersion);
  ASSERT_EQ(back.runs.size(), 2u);
  EXPECT_EQ(back.runs[1].computer, 0x2);
  EXPECT_EQ(replayText(back), text);
}

// A networked recording made before the goal still reads, without it.
TEST(NetworkedReplay, TheVersionBeforeTheGoalStillReads) {
  ReplayTape tape = networkedTape();
  tape.header.version = NetReplayVersionBeforeGoal;
  const std::string text = replayText(tape);
  EXPECT_NE(text.find("quentariso replay 2\nseeds 4242 99\nsetup 1 0 4 7 7 4 0 180\nstart networked\n"),
            std::string::npos)
      << text;
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  EXPECT_EQ(back.header.version, NetReplayVersionBeforeGoal);
  EXPECT_EQ(back.runs[1].computer, 0x2);
  EXPECT_EQ(replayText(back), text);
}

TEST(NetworkedReplay, LocalRecordingsKeepTheirVersion) {
  ReplayTape tape = networkedTape();
  tape.header.version = ReplayVersion;
  tape.runs[1].computer = 0;
  tape.runs[1].input.pads[2] = 1;
  const std::string text = replayText(tape);
  EXPECT_EQ(text.rfind("quentariso replay 5\n", 0), 0u);
  EXPECT_EQ(text.find("start networked"), std::string::npos);
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  EXPECT_EQ(back.header.version, ReplayVersion);
  EXPECT_EQ(replayText(back), text);
}

// Edits made before the seal is recomputed: the seal alone would catch any
// edit, so each case reseals the text and only the line's own form is left
// to refuse it.
std::string resealed(std::string text) {
  text = text.substr(0, text.rfind("check "));
  return text + replayCheckText(text);
}

TEST(NetworkedReplay, RefusesWhatTheGameNeverWrites) {
  const std::string good = replayText(networkedTape());
  const struct {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"no start line", "start networked\n", ""},
      {"start line in a local replay", "quentariso replay 4", "quentariso replay 3"},
      {"slot mask past four slots", " 48 0 0 2\n", " 48 0 0 12\n"},
      {"a run without its mask", " 48 0 0 2\n", " 48 0 0\n"},
      {"two runs alike", " 48 0 0 2\n", " 48 0 0 0\n"},
      {"another version", "quentariso replay 4", "quentariso replay 5"},
  };
  for (const auto& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    ReplayTape back;
    EXPECT_NE(readReplayText(resealed(text), back), "") << c.what;
  }
}

}  // namespace

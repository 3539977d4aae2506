// The replay file: what is written reads back the same, and anything that is
// not a whole, unedited replay of this version is refused with its reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/fighter_record.h"
#include "replay/replay.h"

namespace {

// Builds replay texts in memory, damages them in chosen ways and checks what the reader makes of
// them. A tape from sampleTape becomes text through replayText and comes back through
// readReplayText, which returns an empty string on success and a one-line reason otherwise. Since
// the last line of the text is a check over what precedes it, most edits are resealed first, so
// that they reach the rules behind the check. The later tests go through real files:
// startRecording, recordFrame and finishRecording in that order, then loadReplay.
InputFrame withKeys(std::initializer_list<int> codes, int pad1 = 0, int pad4 = 0) {
  InputFrame f;
  // The high bits of a code pick the 32-bit word and the low five the bit within it: code 255 sets
  // bit 31 of keys[7].
  for (int code : codes) f.keys[code >> 5] |= 1u << (code & 31);
  f.pads[0] = (uint16_t)pad1;
  f.pads[3] = (uint16_t)pad4;
  return f;
}

// A recording made before the match goal, as the kept ones were.
ReplayTape sampleTape() {
  ReplayTape tape;
  tape.header.version = ReplayVersionBeforeGoal;
  // Both seeds sit at the ends of the 32-bit range. The lowest is spelt as a difference because
  // 2147483648 does not fit an int.
  tape.header.matchSeed = -2147483647 - 1;
  tape.header.showSeed = 2147483647;
  tape.header.setup = SetupChoices{0, {8, 0, 3, 7}, 6, 1, 90};
  // The keys are given out of order on purpose: the text must list them ascending in hex, as
  // 0,2c,cb,ff. Codes 0 and 255 are the two ends of the key range, and 0xFFFF is the fullest pad.
  tape.runs = {{120, InputFrame{}},
               {3, withKeys({Key::Z, Key::Left, 0, 255})},
               {1, withKeys({}, PadButton1 | PadUp, 0xFFFF)},
               {40, withKeys({Key::Escape})}};
  // Must be the sum of the runs, 120 + 3 + 1 + 40, or the reader refuses the text because the
  // frames do not add up.
  tape.frames = 164;
  tape.digest = 0x0123456789abcdefULL;
  return tape;
}

// The text with its check line made right again: an edit a check cannot see.
std::string resealed(std::string text) {
  // The text must still hold a check line: without one rfind gives npos and erase throws. The new
  // check is worked out over exactly what is left in front of it.
  text.erase(text.rfind("check "));
  return text + replayCheckText(text);
}

// Gives only the reader's reason, empty when the text is accepted; the tape that was read is
// thrown away.
std::string why(const std::string& text) {
  ReplayTape tape;
  return readReplayText(text, tape);
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayTape tape = sampleTape();
  const std::string text = replayText(tape);
  // Searching backwards from position 0 can match only at the start, so this is a test of the
  // prefix.
  EXPECT_EQ(text.rfind("quentariso replay 1\nseeds -2147483648 2147483647\n"
                       "setup 0 8 0 3 7 6 1 90\ninput\n120 - 0 0 0 0\n3 0,2c,cb,ff 0 0 0 0\n",
                       0),
            0u)
      << text;
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  EXPECT_EQ(back.header.matchSeed, tape.header.matchSeed);
  EXPECT_EQ(back.header.showSeed, tape.header.showSeed);
  EXPECT_EQ(back.header.setup.controls[0], 8);
  EXPECT_EQ(back.header.setup.seconds, 90);
  ASSERT_EQ(back.runs.size(), tape.runs.size());
  for (size_t i = 0; i < tape.runs.size(); ++i) {
    EXPECT_EQ(back.runs[i].frames, tape.runs[i].frames) << i;
    EXPECT_TRUE(back.runs[i].input == tape.runs[i].input) << i;
  }
  EXPECT_EQ(back.frames, 164);
  EXPECT_EQ(back.digest, tape.digest);
}

// A recording starts its menu from each mode's own round time: the line
// carries the three after the strengths when a mode other than the chosen
// one has a length of its own, and only then, so a recording of the
// defaults reads as it always did.
TEST(ReplayFile, EachModesRoundTimeRidesOnTheSetupLineWhenItIsNotTheDefault) {
  ReplayTape tape = sampleTape();
  tape.header.version = ReplayVersion;
  tape.header.setup.mode = 1;
  tape.header.setup.seconds = 150;
  tape.header.setup.lengths[1] = 150;
  // Matching on through the input line shows that nothing follows the goal and the four strengths.
  // Mode 1 is the chosen one, so its 150 is already there as the seconds.
  EXPECT_NE(replayText(tape).find("setup 1 8 0 3 7 6 1 150 0 0 0 0 0\ninput\n"), std::string::npos)
      << "the chosen mode's own length is the seconds already";
  tape.header.setup.lengths[0] = 90;
  tape.header.setup.lengths[2] = 150;
  const std::string text = replayText(tape);
  // The three lengths stand in mode order, the chosen mode's included: 90 for mode 0, 150 for mode
  // 1, 150 for mode 2.
  EXPECT_NE(text.find("setup 1 8 0 3 7 6 1 150 0 0 0 0 0 90 150 150\ninput\n"), std::string::npos) << text;
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  const int expected[3] = {90, 150, 150};
  for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(lengthOf(back.header.setup, mode), expected[mode]) << mode;
  // The same tape is read into again while it still holds 90, 150 and 150, so the loop below also
  // shows that an older text sets the lengths back to the defaults.
  ASSERT_EQ(readReplayText(replayText(sampleTape()), back), "");
  for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(back.header.setup.lengths[mode], defaultLength(mode)) << mode;

  // Changes the first match only. A pattern that is no longer in the text makes replace throw, so
  // a case cannot quietly test an unedited replay.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return resealed(t);
  };
  // Each text is resealed and spoils the setup line alone. Spelling out the defaults is refused
  // too, because the writer leaves them off and a setup has one spelling only. In the last case
  // the 6 is the length of " 1 90\n", and the version is one whose setup line ends at the seconds.
  const struct {
    const char* name;
    std::string text;
  } refused[] = {
      {"a length off the menu", edited(" 90 150 150\n", " 100 150 150\n")},
      {"a length too long", edited(" 90 150 150\n", " 90 210 150\n")},
      {"two lengths", edited(" 90 150 150\n", " 90 150\n")},
      {"the defaults spelt out", edited(" 90 150 150\n", " 180 150 120\n")},
      {"lengths before the goal", resealed(replayText(sampleTape()).replace(
                                     replayText(sampleTape()).find(" 1 90\n"), 6, " 1 90 90 150 150\n"))},
  };
  for (const auto& r : refused) EXPECT_NE(why(r.text).find("line 3"), std::string::npos) << r.name << ": " << why(r.text);
}

TEST(ReplayFile, RefusesWhatIsNotAWholeUneditedReplay) {
  const std::string good = replayText(sampleTape());
  // Leaves the old check line in place, unlike the edits of the test above; a case that should get
  // past the check wraps the result in resealed itself.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a replay"},
      {"a picture", "\x89PNG\r\n\x1a\n", "not a replay"},
      {"settings file", "mode = 1\nseconds = 180\n", "not a replay"},
      {"no version", replaced("replay 1\n", "replay x\n"), "not a replay"},
      {"later version", replaced("replay 1\n", "replay 6\n"),
       "a replay of version 6; this game plays versions 1 to 5"},
      {"a goal before goals were recorded", resealed(replaced(" 1 90\n", " 1 90 5 0 0 0 0\n")), "line 3"},
      {"cut in the input", good.substr(0, good.find("40 ")), "cut short"},
      {"cut in the check line", good.substr(0, good.size() - 5), "cut short"},
      {"no end of line", good.substr(0, good.size() - 1), "cut short"},
      {"one input edited", replaced("3 0,2c", "3 0,2d"), "changed after it was recorded"},
      {"seed edited", replaced("seeds -", "seeds "), "changed after it was recorded"},
      {"end edited", replaced("end 164", "end 165"), "changed after it was recorded"},
      // Resealed edits get past the check and must still be caught.
      {"frames do not add up", resealed(replaced("end 164", "end 165")), "do not add up"},
      {"mode out of range", resealed(replaced("setup 0", "setup 3")), "line 3"},
      {"seconds off the menu", resealed(replaced(" 1 90\n", " 1 100\n")), "line 3"},
      {"key out of range", resealed(replaced(",ff ", ",100 ")), "line 6"},
      {"pad out of range", resealed(replaced("ffff", "10000")), "line 7"},
      {"zero frames", resealed(replaced("120 -", "0 -")), "line 5"},
      {"negative frames", resealed(replaced("120 -", "-120 -")), "line 5"},
      {"missing pad", resealed(replaced("120 - 0 0 0 0", "120 - 0 0 0")), "line 5"},
      {"no input line", resealed(replaced("input\n", "")), "line"},
      {"only a header", resealed(replayHeaderText(sampleTape().header) + "check 0\n"), "cut short"},
  };
  for (const auto& c : cases) {
    const std::string reason = why(c.text);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    // A reason has to stay on one line even when the text it complains about is binary.
    EXPECT_EQ(reason.find('\n'), std::string::npos) << c.name;
  }
}

// Today's recordings carry the goal and the computers' strengths, and say
// they were made on today's options page; those of version 3 on the page
// with the goal row where C and A went back too, the old ones on the page
// without it.
TEST(ReplayFile, TheGoalAndTheStrengthsReadBackAndOldSetupsKeepTheOldPage) {
  ReplayTape tape = sampleTape();
  tape.header.version = ReplayVersion;
  tape.header.setup.goal = 10;
  tape.header.setup.strength[1] = StrengthEasy;
  tape.header.setup.strength[3] = StrengthHard;
  const std::string text = replayText(tape);
  // After the 90 seconds come the goal, 10, and the strengths of the four fighters in order: 0 1 0
  // 2, where easy is written 1 and hard 2.
  EXPECT_NE(text.find("quentariso replay 5\nseeds -2147483648 2147483647\nsetup 0 8 0 3 7 6 1 90 10 0 1 0 2\n"),
            std::string::npos)
      << text;
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  EXPECT_EQ(back.header.setup.goal, 10);
  EXPECT_EQ(back.header.setup.strength[1], StrengthEasy);
  EXPECT_EQ(back.header.setup.strength[3], StrengthHard);
  // The text has no field for the options page; the reader works it out from the version in the
  // heading.
  EXPECT_EQ(back.header.setup.menuVersion, MenuOwnBack);
  ReplayTape before = tape;
  // Only the version differs from the tape above, so the changed page can come from nothing else.
  before.header.version = ReplayVersionBeforeOwnBack;
  ASSERT_EQ(readReplayText(replayText(before), back), "");
  EXPECT_EQ(back.header.setup.menuVersion, MenuWithGoal);
  EXPECT_EQ(back.header.setup.goal, 10);
  ASSERT_EQ(readReplayText(replayText(sampleTape()), back), "");
  EXPECT_EQ(back.header.setup.menuVersion, MenuBeforeGoal);
  // The tape held a goal of 10 from the read before, so the reader has to set the goal even when
  // the setup line has none.
  EXPECT_EQ(back.header.setup.goal, GoalEndless);

  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return resealed(t);
  };
  // The last two cases are setup lines cut back under today's heading: the form an older version
  // may use is not taken from a newer one.
  const struct {
    const char* name;
    std::string text;
  } refused[] = {
      {"a goal the menu never offers", edited(" 90 10 0", " 90 4 0")},
      {"a strength past hard", edited(" 1 0 2\n", " 1 0 3\n")},
      {"no strengths", edited(" 90 10 0 1 0 2\n", " 90 10\n")},
      {"the old setup line", edited(" 90 10 0 1 0 2\n", " 90\n")},
  };
  for (const auto& c : refused) EXPECT_NE(why(c.text).find("line 3"), std::string::npos) << c.name << ": " << why(c.text);
}

TEST(ReplayFile, LoadingNamesTheFile) {
  ReplayTape tape;
  // The reason starts with the path as it was given, followed by a colon and a space.
  EXPECT_EQ(loadReplay("/nonexistent/match.replay", tape).rfind("/nonexistent/match.replay: ", 0),
            0u);
  const std::string path = testing::TempDir() + "replay_file_test.replay";
  {
    std::ofstream out(path, std::ios::binary);
    // The first four lines take 78 bytes, so 80 stops after the "12" of the first run's 120. The
    // inner block closes the stream, so the bytes are in the file before it is loaded.
    out << replayText(sampleTape()).substr(0, 80);
  }
  EXPECT_EQ(loadReplay(path, tape), path + ": cut short: it does not end with its check line");
  std::remove(path.c_str());
}

TEST(ReplayFile, RecordingWritesRunsAsTheInputChanges) {
  const std::string path = testing::TempDir() + "replay_record_test.replay";
  ReplayHeader header;
  header.matchSeed = 77;
  ASSERT_TRUE(startRecording(path, header));
  // Five empty frames, two with Z and one with a pad button must become three runs of 5, 2 and 1,
  // eight frames in all. No change of input follows the last one, so it also covers the run still
  // open when the recording finishes.
  for (int i = 0; i < 5; ++i) recordFrame(InputFrame{}, 0);
  recordFrame(withKeys({Key::Z}), 0);
  recordFrame(withKeys({Key::Z}), 0);
  recordFrame(withKeys({}, PadButton2), 0);
  finishRecording(0xfeedULL);
  EXPECT_FALSE(recordingReplay());
  ReplayTape tape;
  ASSERT_EQ(loadReplay(path, tape), "");
  ASSERT_EQ(tape.runs.size(), 3u);
  EXPECT_EQ(tape.runs[0].frames, 5);
  EXPECT_EQ(tape.runs[1].frames, 2);
  EXPECT_EQ(tape.runs[2].input.pads[0], PadButton2);
  EXPECT_EQ(tape.frames, 8);
  EXPECT_EQ(tape.digest, 0xfeedULL);
  EXPECT_EQ(tape.header.matchSeed, 77);
  std::remove(path.c_str());
  EXPECT_FALSE(startRecording("/nonexistent/folder/x.replay", header));
  EXPECT_FALSE(prepareRecording("/nonexistent/folder/x.replay"));
  EXPECT_TRUE(prepareRecording(path));
  // The recorder's state is shared by the whole process, so the prepared recording is let go
  // before another test uses it.
  dropRecording();
}

// Thousands of damaged copies, resealed so that the check lets them through
// to the reader proper: each is refused with one line or, when the damage
// happens to leave a valid replay, read whole; none may crash the reader
// (the suite runs under the address and undefined-behaviour checkers).
TEST(ReplayFile, DamagedCopiesAreRefusedOrReadNeverCrash) {
  const std::string good = replayText(sampleTape());
  // A fixed start makes each run of the test damage the same bytes, so a failure can be repeated.
  // It must not be zero, since shifts and exclusive-ors would then give zero for ever.
  uint32_t r = 2463534242u;
  auto next = [&](uint32_t n) {
    r ^= r << 13;
    r ^= r >> 17;
    r ^= r << 5;
    return r % n;
  };
  // Holds a zero byte, so its length is taken with sizeof less the closing zero; strlen would stop
  // early and leave out the last two characters.
  const char junk[] = "0123456789abcdef -,\n\x00\xff";
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string t = good.substr(0, good.rfind("check "));
    for (int edits = 1 + (int)next(4); edits > 0; --edits) {
      // The text cannot run empty here, which would make next divide by zero: four edits remove at
      // most 12 bytes each, 48 in all, and the heading lines alone are longer.
      const size_t at = next((uint32_t)t.size());
      switch (next(3)) {
        case 0: t[at] = junk[next(sizeof junk - 1)]; break;
        case 1: t.erase(at, 1 + next(12)); break;
        default: t.insert(at, 1, junk[next(sizeof junk - 1)]); break;
      }
    }
    ReplayTape tape;
    const std::string reason = readReplayText(resealed(t + "check 0\n"), tape);
    EXPECT_EQ(reason.find('\n'), std::string::npos);
    if (!reason.empty()) ++refused;
    if (reason.empty()) {
      int sum = 0;
      for (const ReplayRun& run : tape.runs) sum += run.frames;
      EXPECT_EQ(sum, tape.frames);
    }
  }
  // Guards the test itself: a reader that took nearly everything would pass the checks in the
  // loop.
  EXPECT_GT(refused, 2000);
}

}  // namespace

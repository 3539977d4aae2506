// What players keep in replays is never lost: a recording holds whatever the
// devices gave and always reads back; a kept file is replaced only once the
// new recording has begun; and no file given as a replay can make the reader
// block, read gigabytes or take more than a replay's worth of memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "replay/replay.h"
#include "core/names.h"
#include "platform/headless.h"
#include "app/session.h"
#include "settings/test_files.h"

namespace {

// Pushes the recorder and the reader to their limits: the fullest input, the longest recording,
// odd spellings, odd files and a file that is already there. Tapes from tapeOf are written and
// read back in memory, while the file tests go through loadReplay, whose reason starts with the
// path. On the recording side prepareRecording leaves an existing file as it was and
// startRecording is what replaces it, with recordFrame and finishRecording after it. The last test
// takes the whole way, recording a session and playing it back from the tape.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Sets every key bit and every pad bit, which gives the longest list of keys a run can carry.
InputFrame everything() {
  InputFrame f;
  for (uint32_t& word : f.keys) word = 0xFFFFFFFFu;
  for (uint16_t& pad : f.pads) pad = 0xFFFF;
  return f;
}

ReplayTape tapeOf(std::initializer_list<ReplayRun> runs) {
  ReplayTape tape;
  tape.header.matchSeed = 5;
  tape.runs = runs;
  // The total is added up from the runs because the reader refuses a text whose end line disagrees
  // with them.
  for (const ReplayRun& run : runs) tape.frames += run.frames;
  tape.digest = 0xabcdef;
  return tape;
}

std::string resealed(std::string text) {
  text.erase(text.rfind("check "));
  return text + replayCheckText(text);
}

TEST(ReplayLimits, EveryKeyAndButtonHeldReadsBackByteForByte) {
  // The runs come to 7 + (MaxReplayFrames - 8) + 1, exactly the longest replay allowed, so the
  // length limit is tried from the inside as well.
  const ReplayTape tape = tapeOf({{7, InputFrame{}}, {MaxReplayFrames - 8, everything()},
                                  {1, InputFrame{}}});
  const std::string text = replayText(tape);
  EXPECT_LE(replayRunText(tape.runs[1]).size(), (size_t)MaxReplayLine);
  ReplayTape back;
  ASSERT_EQ(readReplayText(text, back), "");
  ASSERT_EQ(back.runs.size(), 3u);
  EXPECT_TRUE(back.runs[1].input == everything());
  // Comparing the texts covers the header, the end line and the check as well as the runs.
  EXPECT_EQ(replayText(back), text);
}

// Resealed texts that a reader could take but the game never writes: each is
// refused, so that every replay accepted writes back exactly as it was read.
TEST(ReplayLimits, OnlyTheGamesOwnFormIsTaken) {
  const std::string good = replayText(tapeOf({{120, InputFrame{}}, {3, everything()},
                                              {40, InputFrame{}}}));
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return resealed(t);
  };
  std::string repeated = good;
  repeated.replace(repeated.find("40 - "), 2, "39 - 0 0 0 0\n1");
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"leading zero", edited("120 -", "0120 -"), "line 5"},
      {"upper-case key", edited(",2c,", ",2C,"), "line 6"},
      {"keys out of order", edited("3 0,1,", "3 1,0,"), "line 6"},
      {"a key twice", edited("3 0,1,", "3 0,0,1,"), "line 6"},
      {"hex prefix on a pad", edited("120 - 0 0 0 0", "120 - 0x0 0 0 0"), "line 5"},
      {"two spaces", edited("120 - 0", "120  - 0"), "line 5"},
      {"a tab", edited("120 - 0", "120\t- 0"), "line 5"},
      {"space at the end", edited("120 - 0 0 0 0\n", "120 - 0 0 0 0 \n"), "line 5"},
      {"plus sign on a seed", edited("seeds 5 ", "seeds +5 "), "line 2"},
      {"version with a zero", edited("replay 5\n", "replay 05\n"), "line 1"},
      {"end count with a zero", edited("end 163", "end 0163"), "line 8"},
      {"digest in capitals", edited("00abcdef", "00ABCDEF"), "line 8"},
      {"the same input twice in a row", resealed(repeated), "line 8"},
      {"more than an hour", edited("120 -", std::to_string(MaxReplayFrames + 1) + " -"), "line 5"},
      {"a line longer than any run", edited("120 - 0", "120 - " + std::string(2000, '0')), "line 5"},
  };
  for (const auto& c : cases) {
    ReplayTape tape;
    const std::string reason = readReplayText(c.text, tape);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    // A refused text leaves no runs behind, even when the fault is in the end line, after all the
    // runs.
    EXPECT_TRUE(tape.runs.empty()) << c.name;
  }
}

TEST(ReplayLimits, CarriageReturnLineEndsAreNamed) {
  std::string text = replayText(tapeOf({{10, InputFrame{}}}));
  // After the insert the line end sits at at + 1, so the search goes on from at + 2; a step of one
  // would find the same line end again without end.
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
  ReplayTape tape;
  EXPECT_NE(readReplayText(text, tape).find("CR LF"), std::string::npos);
}

// Files that are no replay at all are turned away at once, whatever their size.
TEST(ReplayLimits, FilesThatAreNoReplayAreRefusedAtOnce) {
  const std::string dir = testing::TempDir() + "replay_limits_files";
  mkdir(dir.c_str(), 0700);
  const std::string fifo = dir + "/pipe", sparse = dir + "/sparse", big = dir + "/big";
  // A pipe left by an earlier run that broke off would make mkfifo fail.
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {sparse, big}) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    if (path == big) {
      // The big file opens with a proper heading of 20 bytes, so its size is what gets it refused;
      // the sparse one holds only zeros and fails at the heading.
      ASSERT_EQ(write(fd, "quentariso replay 1\n", 20), 20);
    }
    ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);  // 2 GB, nearly all of it a hole
    close(fd);
  }
  // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so both have
  // to be turned away by their kind and not by what they hold.
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir, "a folder, not a replay file"},
      {fifo, "not a plain file"},
      {"/dev/zero", "not a plain file"},
      {sparse, "not a replay"},
      {big, "too large for a replay"},
  };
  for (const auto& c : cases) {
    const long long before = bytesRead();
    ReplayTape tape;
    const std::string reason = loadReplay(c.path, tape);
    EXPECT_EQ(reason.rfind(c.path + ": " + c.reason, 0), 0u) << reason;
    // Less than 1 MiB may be read for each path, although two of the files claim 2 GB.
    EXPECT_LT(bytesRead() - before, 1LL << 20) << c.path;
  }
  unlink(fifo.c_str());
  unlink(sparse.c_str());
  unlink(big.c_str());
  // Comes last because rmdir removes only an empty folder.
  rmdir(dir.c_str());
}

TEST(ReplayLimits, AKeptFileStaysUntilTheNewRecordingBegins) {
  const std::string path = testing::TempDir() + "kept.replay";
  const std::string kept = replayText(tapeOf({{10, InputFrame{}}}));
  writeFile(path, kept);
  ASSERT_TRUE(prepareRecording(path));
  EXPECT_EQ(fileText(path), kept);
  dropRecording();  // the game could not start
  EXPECT_EQ(fileText(path), kept);

  ReplayHeader header;
  header.matchSeed = 99;
  ASSERT_TRUE(startRecording(path, header));
  recordFrame(everything(), 0);
  finishRecording(7);
  ReplayTape tape;
  ASSERT_EQ(loadReplay(path, tape), "");
  // The kept file was made with seed 5, so 99 shows that the new recording has taken its place.
  EXPECT_EQ(tape.header.matchSeed, 99);
  std::remove(path.c_str());
}

TEST(ReplayLimits, OnlyAPlainFileIsReplacedAndALinkIsFollowed) {
  EXPECT_FALSE(prepareRecording("/dev/null"));
  const std::string target = testing::TempDir() + "linked.replay";
  const std::string link = testing::TempDir() + "link.replay";
  writeFile(target, "old");
  // symlink fails when the name is already taken, so a link from an earlier run has to go first.
  unlink(link.c_str());
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(startRecording(link, ReplayHeader{}));
  // No frame was recorded, so this also shows that a replay without runs is whole and can be
  // loaded.
  finishRecording(0);
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and report the plain file behind it.
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ReplayTape tape;
  // The target held "old", which is no replay, so a clean load proves that the recording was
  // written through the link.
  EXPECT_EQ(loadReplay(target, tape), "");
  unlink(link.c_str());
  unlink(target.c_str());
}

TEST(ReplayLimits, AnHourLongRecordingEndsWholeAndReadsBack) {
  const std::string path = testing::TempDir() + "hour.replay";
  ASSERT_TRUE(startRecording(path, ReplayHeader{}));
  testing::internal::CaptureStderr();
  // Counts the frames accepted: recordFrame returns false for the first one past the limit, which
  // ends the loop uncounted.
  int taken = 0;
  while (recordFrame(InputFrame{}, 0x1234)) ++taken;
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(taken, MaxReplayFrames);
  EXPECT_NE(said.find("an hour of play"), std::string::npos) << said;
  finishRecording(0x9999);  // nothing more to write
  ReplayTape tape;
  ASSERT_EQ(loadReplay(path, tape), "");
  EXPECT_EQ(tape.frames, MaxReplayFrames);
  // The digest is the one handed over with the frames, not the 0x9999 given to finishRecording:
  // the recording was already closed when the limit was reached.
  EXPECT_EQ(tape.digest, 0x1234u);
  std::remove(path.c_str());
}

// Through the whole game: every key and every pad button held at once for a
// while in a match, recorded, plays back as the same match.
TEST(ReplayLimits, AMatchWithEveryKeyHeldPlaysBack) {
  const std::string path = testing::TempDir() + "every_key.replay";
  headlessReset(5, GAME_DIR);
  headlessDrawPixels(false);
  Session s;
  s.options.run.seeded = true;
  s.options.run.seed = 31;
  s.options.run.recordPath = path.c_str();
  s.holds = titleToMatch(100, 1, {SourceKeys1, SourcePad1, SourceComputer, SourceComputer});
  for (int code = 0; code < 256; ++code) {
    // Escape is left out because it would pause the battle in the middle of the test.
    if (code != Key::Escape) s.holds.push_back({1300, 1360, code});
  }
  // Keys are held from 1300 and pads from 1320, so between 1320 and 1360 everything is down
  // together, and the edges on either side change the input in steps.
  for (int pad = 1; pad <= 4; ++pad) s.holds.push_back({1320, 1380, 0xFFFF, pad});
  // The first Escape pauses the battle, the second ends the program.
  s.holds.push_back({1500, 1501, Key::Escape});
  s.holds.push_back({1510, 1511, Key::Escape});
  s.lastFrame = 1 << 30;
  const std::vector<SessionLine> recorded = playSession(s);

  ReplayTape tape;
  ASSERT_EQ(loadReplay(path, tape), "");
  // A different seed from the 5 used for recording, so the lines can match only if the tape's own
  // seeds are used.
  headlessReset(999, GAME_DIR);
  headlessDrawPixels(false);
  Session again;
  again.options.replay = &tape;
  // Far beyond the end of the tape, so the playback has to stop by itself.
  again.lastFrame = 1 << 30;
  testing::internal::CaptureStdout();
  const std::vector<SessionLine> replayed = playSession(again);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("the same match"), std::string::npos) << said;
  // An assertion and not an expectation, since the loop below indexes both lists by the length of
  // one.
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < replayed.size(); ++i) EXPECT_EQ(replayed[i].text(), recorded[i].text()) << i;
  std::remove(path.c_str());
}

}  // namespace

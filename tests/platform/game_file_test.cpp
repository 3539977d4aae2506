// The outline check that keeps damaged files from the decoders: a whole file
// of the game passes, and the same file cut anywhere, emptied or replaced by
// noise does not. Plus the once-only report, the font's fallback, and
// handles that hold no picture.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <future>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/game_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "mp3_frames.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> builtFile(const std::string& relative) {
  std::ifstream in(std::string(GAME_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string faultOf(const std::vector<uint8_t>& bytes, size_t size, FileKind kind) {
  const char* fault = fileFault(bytes.data(), size, kind);
  return fault ? fault : "";
}

std::vector<uint8_t> noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = (uint8_t)(random() & 0xFF);
  return bytes;
}

struct KindCase {
  const char* file;
  FileKind kind;
  const char* foreign;  // what noise is called
};

class Outline : public ::testing::TestWithParam<KindCase> {};

// Small files are cut at every length; the first bytes of each are also
// the start of a file of that kind, so the answer is always "cut short".
TEST_P(Outline, WholePassesAndEveryCutFails) {
  const std::vector<uint8_t> whole = builtFile(GetParam().file);
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(faultOf(whole, whole.size(), GetParam().kind), "");
  EXPECT_EQ(faultOf(whole, 0, GetParam().kind), "the file is empty");
  const size_t step = whole.size() > 20000 ? whole.size() / 2000 : 1;
  for (size_t size = 1; size < whole.size(); size += step) {
    ASSERT_EQ(faultOf(whole, size, GetParam().kind), "the file is cut short") << "cut at " << size;
  }
}

TEST_P(Outline, NoiseIsNoFileOfTheKind) {
  const size_t size = builtFile(GetParam().file).size();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    EXPECT_EQ(faultOf(noise(size, seed), size, GetParam().kind), GetParam().foreign) << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, Outline,
    ::testing::Values(KindCase{"DATA/gage.png", FileKind::Picture, "not a PNG picture"},
                      KindCase{"DATA/Title.png", FileKind::Picture, "not a PNG picture"},
                      KindCase{"DATA/wav/ok.wav", FileKind::Sound, "not a WAV sound"},
                      KindCase{"game-font.ttf", FileKind::Font, "not a font"}),
    [](const ::testing::TestParamInfo<KindCase>& kind) {
      std::string name = fs::path(kind.param.file).stem().string();
      for (char& c : name) {
        if (!std::isalnum((unsigned char)c)) c = '_';
      }
      return name;
    });

// A header that claims a picture of absurd size is turned away before any
// decoder asks for the memory.
TEST(PictureOutline, AbsurdSizeIsTurnedAway) {
  std::vector<uint8_t> png = builtFile("DATA/gage.png");
  for (int i = 16; i < 20; ++i) png[(size_t)i] = 0x7F;  // the width, in the header
  EXPECT_EQ(faultOf(png, png.size(), FileKind::Picture), "a picture of no sensible size");
}

// The generated tracks are MPEG-1 layer III at 44.1 kHz without an Info
// frame; this one names their number of frames, as encoders often add.
std::vector<uint8_t> withInfoFrame(const std::vector<uint8_t>& mp3, uint32_t frames) {
  std::vector<uint8_t> info(365, 0);  // 112 kbps, no padding: 144 * 112000 / 44100 bytes
  const uint8_t header[4] = {0xFF, 0xFB, 0x80, 0x44};
  std::copy(header, header + 4, info.begin());
  const uint8_t tag[12] = {'I', 'n', 'f', 'o', 0, 0, 0, 1, (uint8_t)(frames >> 24),
                           (uint8_t)(frames >> 16), (uint8_t)(frames >> 8), (uint8_t)frames};
  std::copy(tag, tag + 12, info.begin() + 36);  // after the header and 32 bytes of side data
  info.insert(info.end(), mp3.begin(), mp3.end());
  return info;
}

TEST(TrackOutline, WholeTrackPassesAndACutInsideAFrameFails) {
  const std::vector<uint8_t> mp3 = builtFile("BGM/030_Yaiba.mp3");
  EXPECT_EQ(faultOf(mp3, mp3.size(), FileKind::Track), "");
  for (size_t start : mp3FrameStarts(mp3)) {
    if (start < 2 * 365) continue;  // too little left to tell from noise
    ASSERT_EQ(faultOf(mp3, start + 1, FileKind::Track), "the file is cut short") << start;
    ASSERT_EQ(faultOf(mp3, start + 200, FileKind::Track), "the file is cut short") << start;
  }
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    EXPECT_EQ(faultOf(noise(mp3.size(), seed), mp3.size(), FileKind::Track), "not an MP3 track");
  }
}

// Cut exactly between two frames, a track is a shorter whole track; only
// an Info frame that names the number of frames can tell.
TEST(TrackOutline, ACutBetweenFramesShowsOnlyWithAnInfoFrame) {
  const std::vector<uint8_t> mp3 = builtFile("BGM/030_Yaiba.mp3");
  const std::vector<size_t> starts = mp3FrameStarts(mp3);
  const size_t cut = starts[starts.size() / 2];
  EXPECT_EQ(faultOf(mp3, cut, FileKind::Track), "");
  const std::vector<uint8_t> tagged = withInfoFrame(mp3, (uint32_t)starts.size());
  EXPECT_EQ(faultOf(tagged, tagged.size(), FileKind::Track), "");
  EXPECT_EQ(faultOf(tagged, 365 + cut, FileKind::Track), "the file is cut short");
}

// A leading ID3 tag is skipped; one that claims more than the file holds
// means the file was cut inside it.
TEST(TrackOutline, LeadingTagIsSkipped) {
  const std::vector<uint8_t> mp3 = builtFile("BGM/030_Yaiba.mp3");
  std::vector<uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0};  // 128 bytes of tag
  tagged.resize(10 + 128, 0);
  tagged.insert(tagged.end(), mp3.begin(), mp3.end());
  EXPECT_EQ(faultOf(tagged, tagged.size(), FileKind::Track), "");
  EXPECT_EQ(faultOf(tagged, 100, FileKind::Track), "the file is cut short");
}

// Each kind's byte limit is generous beside the largest file of that kind the
// game has, yet small enough that reading one whole is no burden.
struct SizeCase {
  FileKind kind;
  const char* largest;  // the biggest generated file of the kind
};

class KindLimit : public ::testing::TestWithParam<SizeCase> {};

TEST_P(KindLimit, FitsTheKindAndRefusesOneByteMore) {
  const long long limit = maxFileBytes(GetParam().kind);
  const auto largest = (long long)fs::file_size(fs::path(GAME_DIR) / GetParam().largest);
  EXPECT_GE(limit, 4 * largest);
  EXPECT_LE(limit, 16LL << 20);
  const fs::path file =
      fs::temp_directory_path() / ("quentariso-limit-" + std::to_string(getpid()));
  for (long long size : {limit, limit + 1}) {
    std::ofstream(file, std::ios::trunc).close();
    fs::resize_file(file, (uintmax_t)size);  // a sparse file of zeros
    const GameFile read = readGameFile(file.c_str(), GetParam().kind);
    if (size > limit) {
      EXPECT_EQ(read.fault, "the file is too large");
    } else {
      EXPECT_NE(read.fault, "the file is too large") << "read and judged by its content";
    }
  }
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindLimit,
                         ::testing::Values(SizeCase{FileKind::Picture, "DATA/effectM.png"},
                                           SizeCase{FileKind::Sound, "DATA/wav/title.wav"},
                                           SizeCase{FileKind::Track, "BGM/127_Kojo.mp3"},
                                           SizeCase{FileKind::Font, "game-font.ttf"}));

// A name that is no plain file is refused at once, never waited on: a pipe
// nobody writes to (opening it for reading would block until a writer came),
// a folder, a device.
TEST(NotAPlainFile, IsRefusedWithoutWaiting) {
  const fs::path fifo =
      fs::temp_directory_path() / ("quentariso-fifo-" + std::to_string(getpid()));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = fs::temp_directory_path().string();
  for (const std::string& path : {fifo.string(), folder, std::string("/dev/zero")}) {
    auto read = std::async(std::launch::async,
                           [&] { return readGameFile(path.c_str(), FileKind::Picture); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << path << " held the reading up";
      const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // let it go
      if (writer >= 0) close(writer);
    }
    const std::string fault = read.get().fault;
    EXPECT_EQ(fault, "not a plain file") << path;
  }
  fs::remove(fifo);
}

class NotedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "quentariso-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root = folder;
    headlessReset(1, root.string());
  }
  void TearDown() override {
    headlessReset(1);
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(NotedFiles, AFileIsReportedOnceHoweverOftenItFails) {
  EXPECT_EQ(loadImage("DATA\\nothing.png", {64, 64}), -1);
  EXPECT_EQ(loadImage("DATA\\nothing.png", {64, 64}), -1);
  EXPECT_EQ(loadSound("DATA\\wav\\nothing.wav", 3), -1);
  ASSERT_EQ(headless.noted.size(), 2u);
  EXPECT_EQ(headless.noted[0].path, (root / "DATA/nothing.png").string());
  EXPECT_EQ(headless.noted[0].reason, "No such file or directory");
  headlessReset(1, root.string());
  EXPECT_EQ(loadImage("DATA\\nothing.png", {64, 64}), -1);
  EXPECT_EQ(headless.noted.size(), 1u) << "a new run reports anew";
}

// Frame headers intact, noise inside: the outline passes, the decoder would
// complain of every frame. The track is refused with the game's own reason,
// and not one of the decoder's words reaches stderr.
TEST_F(NotedFiles, ATrackOfNoiseInsideItsFramesIsRefusedInSilence) {
  const std::vector<uint8_t> noisy = noiseInFrames(builtFile("BGM/030_Yaiba.mp3"), 7);
  ASSERT_EQ(faultOf(noisy, noisy.size(), FileKind::Track), "") << "the outline alone passes it";
  fs::create_directories(root / "BGM");
  std::ofstream(root / "BGM/noise.mp3", std::ios::binary)
      .write((const char*)noisy.data(), (std::streamsize)noisy.size());
  const std::vector<uint8_t> whole = builtFile("BGM/030_Yaiba.mp3");
  std::ofstream(root / "BGM/whole.mp3", std::ios::binary)
      .write((const char*)whole.data(), (std::streamsize)whole.size());
  headlessReset(1, root.string());
  testing::internal::CaptureStderr();
  playMusic("BGM\\noise.mp3");
  const bool noisePlays = musicPlaying();
  playMusic("BGM\\whole.mp3");
  const bool wholePlays = musicPlaying();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(noisePlays);
  EXPECT_TRUE(wholePlays);
  ASSERT_EQ(headless.noted.size(), 1u);
  EXPECT_EQ(headless.noted[0].path, (root / "BGM/noise.mp3").string());
  EXPECT_EQ(headless.noted[0].reason, "frames that do not decode");
  EXPECT_EQ(said, "");
}

// A broken font of the game costs its look, not the text: the system's font
// stands in, and the file is reported once.
TEST_F(NotedFiles, BrokenFontFallsBackOnTheSystemFont) {
  const std::vector<uint8_t> font = builtFile("game-font.ttf");
  std::ofstream(root / "game-font.ttf", std::ios::binary)
      .write((const char*)font.data(), (std::streamsize)(font.size() / 2));
  headlessReset(1, root.string());
  for (int i = 0; i < 3; ++i) drawText(320, 8, "text", colorRGB(0, 255, 0), 0);
  ASSERT_EQ(headless.noted.size(), 1u);
  EXPECT_EQ(headless.noted[0].path, (root / "game-font.ttf").string());
  EXPECT_EQ(headless.noted[0].reason, "the file is cut short");
  int ink = 0;
  for (int y = 8; y < 28; ++y) {
    for (int x = 320; x < 360; ++x) ink += headlessPixel(x, y) == 0x00FF00u ? 1 : 0;
  }
  EXPECT_GT(ink, 20);
}

// Drawing with a handle no picture holds (the -1 of a failed load, 0, or
// beyond the last picture) leaves the screen as it was.
TEST_F(NotedFiles, HandlesWithoutAPictureDrawNothing) {
  const int white = headlessImage(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
  for (int handle : {-1, 0, white + 1, INT_MIN, INT_MAX}) {
    drawRect(0, 0, 0, 0, 2, 2, handle, false);
    drawRectStretched(0, 0, 800, 480, 0, 0, 2, 2, handle, false);
    setBlendMode(BlendAdd, 255);
    drawRectStretched(0, 0, 800, 480, 0, 0, 2, 2, handle, true);
    setBlendMode(BlendNone, 0);
  }
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 800; x += 7) ASSERT_EQ(headlessPixel(x, y), 0u) << x << "," << y;
  }
}

}  // namespace

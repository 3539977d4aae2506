// Pictures decoded by the game's own PNG reader: every generated sheet fits
// the limit its sheet sets and comes out pixel for pixel as SDL_image gave
// it, so do pictures of every other layout, and each kind of PNG bomb costs
// at most a few megabytes (measured in a child process).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/png_picture.h"
#include "png_fixtures.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened comes back empty, not as an error, so callers must check for that
// themselves.
Bytes readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How SDL_image and SDL read the picture, as the game decoded them before.
std::vector<uint32_t> sdlPixels(const Bytes& png, int& width, int& height) {
  // The closing 1 hands the stream to SDL_image to free, so only the surface is left to release
  // here.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), (int)png.size()), 1);
  EXPECT_NE(loaded, nullptr) << SDL_GetError();
  if (!loaded) return {};
  // Files decode to differing surface formats; converting to ARGB8888 gives one 32-bit value per
  // pixel that can be compared directly with the game's own.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  width = argb->w;
  height = argb->h;
  std::vector<uint32_t> pixels((size_t)width * (size_t)height);
  for (int y = 0; y < height; ++y) {
    // A surface's pitch is in bytes and may exceed width * 4, so each row is found through a byte
    // pointer and copied on its own.
    const auto* row = (const uint32_t*)((const uint8_t*)argb->pixels + (size_t)y * argb->pitch);
    std::copy(row, row + width, pixels.begin() + (ptrdiff_t)y * width);
  }
  SDL_FreeSurface(argb);
  return pixels;
}

// Decodes one picture both ways and compares them. The sizes must agree before the pixel loop,
// which indexes both results by SDL's count. A failed ASSERT leaves only this function, so a
// caller's loop still goes on to its next picture.
void expectSameAsSdl(const Bytes& png, int maxWidth, int maxHeight, const std::string& what) {
  int width = 0, height = 0;
  const std::vector<uint32_t> expected = sdlPixels(png, width, height);
  const DecodedPicture got = decodePng(png.data(), png.size(), maxWidth, maxHeight, true);
  ASSERT_EQ(got.fault, "") << what;
  ASSERT_EQ(got.width, width) << what;
  ASSERT_EQ(got.height, height) << what;
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    // The count rises only on a mismatch, so `first` keeps the earliest one. In a picture 37 wide,
    // mismatches at 40 and 90 give a count of 2 and a first of 40, reported as column 3, row 1.
    if (got.pixels[i] != expected[i] && differ++ == 0) first = i;
  }
  EXPECT_EQ(differ, 0u) << what << ": first at " << first % (size_t)width << "," << std::hex
                        << got.pixels[first] << " not " << expected[first] << std::dec << " "
                        << first / (size_t)width;
  delete[] got.pixels;
}

TEST(GeneratedSheets, EachFitsItsLimitAndDecodesAsBefore) {
  for (const SheetFile& sheet : sheetFiles) {
    const Bytes png = readAll(fs::path(GAME_DIR) / "DATA" / (std::string(sheet.name) + ".png"));
    ASSERT_FALSE(png.empty()) << sheet.name;
    uint32_t width = 0, height = 0;
    pngSize(png.data(), png.size(), width, height);
    // A picture smaller than its limit would still load, so the exact size is checked apart from
    // the limit.
    EXPECT_EQ((int)width, sheet.width) << sheet.name << " is not the size the game draws it at";
    EXPECT_EQ((int)height, sheet.height) << sheet.name;
    const PictureLimit limit = sheetLimit(sheet);
    EXPECT_LE((int)width, limit.width) << sheet.name;
    EXPECT_LE((int)height, limit.height) << sheet.name;
    expectSameAsSdl(png, limit.width, limit.height, sheet.name);
  }
}

const Layout layouts[] = {
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
    {"rgba16_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, false},
    {"rgb8_key", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, false},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, false},
    {"grey8_interlaced", PNG_COLOR_TYPE_GRAY, 8, true, false},
    {"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
    {"palette4_alpha", PNG_COLOR_TYPE_PALETTE, 4, false, true},
    {"palette1_interlaced", PNG_COLOR_TYPE_PALETTE, 1, true, false},
};

// (A grey picture with a transparent grey is left out: SDL_image gave it
// colours no grey has, where the game's reader gives the greys.)
TEST(PictureLayouts, EveryLayoutDecodesAsSdlImageDecodedIt) {
  // 37 is no multiple of 8, so rows of small samples end inside a byte: at 1 bit a row takes 5
  // bytes with 3 bits unused. Interlaced passes get uneven widths too.
  for (const Layout& layout : layouts)
    expectSameAsSdl(writtenPng(layout, 37, 23), 64, 64, layout.name);
}

// ---- bombs ------------------------------------------------------------------

// The bomb sheet's limit is 512 x 512; each bomb stands in for DATA/bomb.png.
constexpr PictureLimit BombLimit = {512, 512};

struct Bomb {
  const char* name;
  Bytes (*make)();
  const char* fault;  // "" when the picture is whole and loads
};

Bytes zlibOf(uint64_t zeros) { return deflated({}, zeros); }

// Where a picture's rows are all zeros, their length is one filter byte a row plus four bytes a
// pixel: 513 x 16 needs 16 * 2053 = 32848. Such a picture is complete, so only its size can be
// refused. The last three have a small, whole picture and must load despite the excess around it.
const Bomb bombs[] = {
    {"huge_picture_of_nothing",
     [] { return handMadePng(16384, 16384, {}, {}, 0); },  // refused by its header alone
     "a picture of 16384 x 16384, larger than its sheet's 512 x 512"},
    {"within_the_old_cap_of_nothing",
     [] { return handMadePng(4096, 4096, {}, {}, 4096ull * (1 + 4096 * 4)); },
     "a picture of 4096 x 4096, larger than its sheet's 512 x 512"},
    {"just_over_the_limit", [] { return handMadePng(513, 16, {}, {}, 16ull * (1 + 513 * 4)); },
     "a picture of 513 x 16, larger than its sheet's 512 x 512"},
    {"text_that_unpacks_to_256_megabytes",
     [] {
       // A zTXt chunk holds a keyword, a zero ending it, and a zero for the compression method;
       // the zlib stream follows directly.
       Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
       const Bytes z = zlibOf(1ull << 28);
       text.insert(text.end(), z.begin(), z.end());
       return handMadePng(64, 64, {{"zTXt", text}}, gradientRows(64, 64), 0);
     },
     ""},
    {"colour_profile_that_unpacks_to_256_megabytes",
     [] {
       // An iCCP chunk is laid out likewise: profile name, ending zero, method zero, then the
       // stream.
       Bytes profile = {'p', 0, 0};
       const Bytes z = zlibOf(1ull << 28);
       profile.insert(profile.end(), z.begin(), z.end());
       return handMadePng(64, 64, {{"iCCP", profile}}, gradientRows(64, 64), 0);
     },
     ""},
    {"image_data_running_256_megabytes_past_the_image",
     [] { return handMadePng(64, 64, {}, gradientRows(64, 64), 1ull << 28); }, ""},
};

// Reads one figure of this process from Linux's status file, or -1 if the file or field is absent.
// `field` includes the colon; atol skips the blanks after it and stops before the unit.
long kilobytesIn(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  long kb = -1;
  while (status && std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, std::strlen(field)) == 0)
      kb = std::atol(line + std::strlen(field));
  }
  if (status) std::fclose(status);
  return kb;
}

class PictureBomb : public ::testing::TestWithParam<Bomb> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs this writable copy of the path.
    std::string folder = (fs::temp_directory_path() / "quentariso-bomb-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root = folder;
    fs::create_directories(root / "DATA");
    const Bytes png = GetParam().make();
    ASSERT_LT(png.size(), 4u << 20) << "the bomb is a file the game would read";
    std::ofstream(root / "DATA/bomb.png", std::ios::binary)
        .write((const char*)png.data(), (std::streamsize)png.size());
  }
  void TearDown() override {
    headlessReset(1);
    fs::remove_all(root);
  }
  fs::path root;
};

// The load runs in a child, whose peak memory above what it started with
// is its whole cost; the child tells the parent that and the verdict.
TEST_P(PictureBomb, CostsAFewMegabytesAtMost) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // A process's peak memory never falls, so measured in one process, a costly case would hide the
  // cost of those after it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    headlessReset(1, root.string());
    // Taken after the reset, so that setting up the headless backend is not charged to the
    // picture.
    const long before = kilobytesIn("VmRSS:");
    const int handle = loadImage("DATA\\bomb.png", BombLimit);
    const long grown = kilobytesIn("VmHWM:") - before;
    const std::string fault = headless.noted.empty() ? "" : headless.noted[0].reason;
    const Image* image = imageFor(handle);
    char report[512];
    // The fault goes last because it contains spaces; the two numbers before it can then be parsed
    // simply.
    const int n = std::snprintf(report, sizeof report, "%ld %d %s", grown,
                                image ? image->width : -1, fault.c_str());
    (void)!write(pipeEnds[1], report, (size_t)n);
    // Leaves without running the exit handlers or flushing the output buffers copied from the
    // parent's test run.
    _exit(0);
  }
  // While the parent holds its own write end open, read would never report the end and the loop
  // below would hang.
  close(pipeEnds[1]);
  char report[512] = {};
  ssize_t got = 0;
  // The report may arrive in pieces. Reading one byte less than the buffer holds keeps its final
  // zero in place.
  for (ssize_t n; (n = read(pipeEnds[0], report + got, sizeof report - 1 - (size_t)got)) > 0;)
    got += n;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  long grown = 0;
  int width = 0, used = 0;
  // %n stores how many characters were consumed and is not counted in the result, hence 2. The
  // space before it skips the separator, so the fault starts at `used`, and is empty for a picture
  // that loaded.
  ASSERT_EQ(std::sscanf(report, "%ld %d %n", &grown, &width, &used), 2) << report;
  const std::string fault = report + used;
  EXPECT_EQ(fault, GetParam().fault);
  // A refused picture has no image and reports -1; each one that loads is 64 wide.
  EXPECT_EQ(width, *GetParam().fault ? -1 : 64);
  EXPECT_LT(grown, 8 * 1024) << "kilobytes beyond the start";
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, PictureBomb, ::testing::ValuesIn(bombs),
                         [](const ::testing::TestParamInfo<Bomb>& b) {
                           return std::string(b.param.name);
                         });

// A picture loaded while no pixel is composed keeps its handle and size,
// and drawing it later leaves the screen alone.
TEST(UnseenPictures, KeepTheirSizeButNoPixels) {
  headlessReset(1, GAME_DIR);
  headlessDrawPixels(false);
  const int handle = loadImage("DATA\\gage.png", {512, 256});
  ASSERT_GT(handle, 0);
  EXPECT_EQ(imageFor(handle)->width, 256);
  EXPECT_EQ(imageFor(handle)->height, 128);
  EXPECT_EQ(imageFor(handle)->pixels, nullptr);
  // Composing is switched on again before drawing; otherwise the screen would stay blank whatever
  // the picture held.
  headlessDrawPixels(true);
  drawRect(0, 0, 0, 0, 256, 128, handle, false);
  drawRectStretched(0, 0, 800, 480, 0, 0, 256, 128, handle, true);
  for (int y = 0; y < 480; y += 9) {
    for (int x = 0; x < 800; x += 9) ASSERT_EQ(headlessPixel(x, y), 0u);
  }
  headlessReset(1);
}

}  // namespace

// file_fuzz: feeds the game's readers of files from outside (replays, the
// settings file, network packets, and the outline checks of pictures,
// sounds, tracks and the font) with mutations of a corpus of small real
// files, and checks after each input the promises of targets.h. It needs no
// fuzzing engine, so it runs in the ordinary sanitizer build.
//
//   file_fuzz [--target NAME|all] [--seconds N] [--runs N] [--seed S]
//             [--corpus DIR] [--out DIR] [--round-trip on|off] [--check FILE]
//
// --seconds and --runs bound each target; the same seed and --runs replay
// the same inputs. A broken promise writes the input under --out and ends
// the run with one line naming the file and exit code 1; a crash or a
// sanitizer report writes it there too, as <target>-seed<S>-crash.<ext>.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "crash_keeper.h"
#include "fuzz_options.h"
#include "mutate.h"
#include "targets.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The corpus may grow by this many inputs that gave an outcome not seen yet.
constexpr size_t MaxGrowth = 64;

struct Tally {
  long long runs = 0;
  std::map<std::string, long long> outcomes;
  std::string failure;  // the line that ends the run
};

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The target's folder of the corpus, in name order so that a seed always
// starts from the same list.
std::vector<std::string> loadCorpus(const FuzzOptions& o, const FuzzTarget& t) {
  std::vector<fs::path> paths;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(o.corpus) / t.name, error)) {
    if (entry.is_regular_file()) paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> corpus;
  for (const fs::path& p : paths) corpus.push_back(fileText(p));
  return corpus;
}

std::string failingFile(const FuzzOptions& o, const FuzzTarget& t, const std::string& what) {
  return (fs::path(o.out) /
          (std::string(t.name) + "-seed" + std::to_string(o.seed) + "-" + what + "." + t.extension))
      .string();
}

// Checks one input; false (with the tally's failure line) on a broken promise.
bool checkOne(const FuzzOptions& o, const FuzzTarget& t, const std::string& input, Tally& tally,
              bool& novel) {
  keepForCrash(input);
  const Verdict v = t.check(input, FuzzChecks{o.roundTrip});
  ++tally.runs;
  novel = tally.outcomes[v.outcome]++ == 0;
  if (v.broken.empty()) return true;
  const std::string path = failingFile(o, t, "run" + std::to_string(tally.runs));
  std::error_code error;
  fs::create_directories(o.out, error);
  std::ofstream(path, std::ios::binary) << input;
  tally.failure = "file_fuzz: " + std::string(t.name) + ": " + v.broken + ": " + path;
  return false;
}

bool timeIsUp(const FuzzOptions& o, const Tally& tally, Clock::time_point start) {
  if (o.runs > 0 && tally.runs >= o.runs) return true;
  if (o.seconds <= 0 || tally.runs % 64 != 0) return false;
  return std::chrono::duration<double>(Clock::now() - start).count() >= o.seconds;
}

Tally fuzz(const FuzzOptions& o, const FuzzTarget& t) {
  Tally tally;
  std::vector<std::string> corpus = loadCorpus(o, t);
  if (corpus.empty()) {
    std::fprintf(stderr, "file_fuzz: %s: no corpus in %s/%s; starting from nothing\n", t.name,
                 o.corpus.c_str(), t.name);
  }
  keepCrashesIn(o.out, failingFile(o, t, "crash"));
  bool novel = false;
  for (const std::string& seed : corpus) {
    if (!checkOne(o, t, seed, tally, novel)) return tally;
  }
  const size_t grown = corpus.size() + MaxGrowth;
  MutationKit kit{t.text, t.words, &corpus, 1 << 16};
  FuzzRandom r = fuzzRandom(o.seed);
  const Clock::time_point start = Clock::now();
  while (!timeIsUp(o, tally, start)) {
    std::string input =
        corpus.empty() ? std::string() : corpus[(size_t)below(r, (int)corpus.size())];
    mutate(input, kit, r);
    if (t.settle != nullptr) t.settle(input, r);
    if (!checkOne(o, t, input, tally, novel)) return tally;
    // An empty input is new once and worthless as a base for more.
    if (novel && !input.empty() && corpus.size() < grown) corpus.push_back(input);
  }
  return tally;
}

void report(const FuzzTarget& t, const Tally& tally) {
  std::printf("file_fuzz: %s: %lld runs, %zu distinct outcomes\n", t.name, tally.runs,
              tally.outcomes.size());
  std::vector<std::pair<long long, std::string>> seen;
  for (const auto& [outcome, count] : tally.outcomes) seen.push_back({count, outcome});
  std::sort(seen.rbegin(), seen.rend());
  for (const auto& [count, outcome] : seen) std::printf("  %10lld  %s\n", count, outcome.c_str());
}

// --check: one file, read once; its outcome printed.
int checkFile(const FuzzOptions& o, const FuzzTarget& t) {
  const Verdict v = t.check(fileText(o.check), FuzzChecks{o.roundTrip});
  std::printf("file_fuzz: %s: %s: %s%s%s\n", t.name, o.check.c_str(), v.outcome.c_str(),
              v.broken.empty() ? "" : "; broken: ", v.broken.c_str());
  return v.broken.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<FuzzTarget> targets = {replayTarget(), settingsTarget(), packetTarget()};
  for (const FuzzTarget& t : outlineTargets()) targets.push_back(t);
  std::vector<std::string> names;
  for (const FuzzTarget& t : targets) names.push_back(t.name);
  FuzzOptions o;
  o.corpus = FUZZ_CORPUS_DIR;
  if (!parseFuzzOptions(argc, argv, names, o)) return 2;
  long long total = 0;
  for (const FuzzTarget& t : targets) {
    if (std::find(o.targets.begin(), o.targets.end(), t.name) == o.targets.end()) continue;
    if (!o.check.empty()) return checkFile(o, t);
    const Tally tally = fuzz(o, t);
    report(t, tally);
    if (!tally.failure.empty()) {
      std::printf("%s\n", tally.failure.c_str());
      return 1;
    }
    total += tally.runs;
  }
  std::printf("file_fuzz: every promise kept in %lld runs\n", total);
  return 0;
}

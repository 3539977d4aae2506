// call_cycles [--nm PROGRAM] [--known FILE] OBJECT...: reads the symbols of
// the objects with nm and prints each loop of calls between their source
// files, one line per loop. Exits 1 when a loop is not on the list of known
// ones, or a known one is gone (the list must say what is true), 2 on a
// bad command line or when nm fails.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "call_cycles/call_graph.h"

namespace {

struct Options {
  std::string nm = "nm";
  std::string known;
  std::vector<std::string> objects;
};

bool readOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool value = i + 1 < argc;
    if (std::strcmp(argv[i], "--nm") == 0 && value) {
      o.nm = argv[++i];
    } else if (std::strcmp(argv[i], "--known") == 0 && value) {
      o.known = argv[++i];
    } else if (argv[i][0] == '-') {
      return false;
    } else {
      o.objects.push_back(argv[i]);
    }
  }
  return !o.objects.empty();
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool readSymbols(const Options& o, std::vector<SymbolLine>& lines) {
  std::string command = quoted(o.nm) + " -A -P";
  for (const std::string& object : o.objects) command += " " + quoted(object);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string line;
  char chunk[4096];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
    line += chunk;
    if (line.back() != '\n') continue;
    line.pop_back();
    SymbolLine symbol;
    if (readNmLine(line, symbol)) lines.push_back(symbol);
    line.clear();
  }
  return pclose(pipe) == 0;
}

// The known loops' groups, one a line; '#' starts a comment line.
std::set<std::string> readKnown(const std::string& path) {
  std::set<std::string> known;
  if (path.empty()) return known;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') known.insert(line);
  }
  return known;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!readOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: call_cycles [--nm PROGRAM] [--known FILE] OBJECT...\n");
    return 2;
  }
  std::vector<SymbolLine> lines;
  if (!readSymbols(o, lines)) {
    std::fprintf(stderr, "call_cycles: %s could not read every object\n", o.nm.c_str());
    return 2;
  }
  const FileGraph graph = buildGraph(lines);
  std::set<std::string> known = readKnown(o.known);
  int unknown = 0, kept = 0;
  for (const std::vector<int>& group : tiedGroups(graph)) {
    const bool listed = known.erase(groupKey(graph, group)) > 0;
    std::printf("%s: %s\n", listed ? "known loop" : "call cycle", loopLine(graph, group).c_str());
    (listed ? kept : unknown) += 1;
  }
  for (const std::string& gone : known) {
    std::printf("no longer tied, to be taken off %s: %s\n", o.known.c_str(), gone.c_str());
  }
  std::printf("%zu files, %d known loops, %d other call cycles\n", graph.files.size(), kept,
              unknown);
  return unknown > 0 || !known.empty() ? 1 : 0;
}

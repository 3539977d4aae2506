// The call graph between the game's source files, read from the symbols of
// their object files: a file that uses a symbol another file defines calls
// into it (or reads its variable). Files tied in a loop of such calls cannot
// be read one at a time, so the build names every loop it finds.
#pragma once

#include <string>
#include <vector>

// One line of `nm -A -P`: "<object>: <symbol> <type> [<value> <size>]".
struct SymbolLine {
  std::string file;  // the source file, as sourceName gives it
  std::string symbol;
  char type = '?';
};

// The source file an object file was made from, from the folder of src/ on:
// ".../src/scenes/CMakeFiles/game_scenes.dir/battle.cpp.o" gives
// "scenes/battle.cpp". A path not made by the build is kept as it is.
std::string sourceName(const std::string& objectPath);
// False for a line that is no symbol of an object (a blank line, an
// archive's heading).
bool readNmLine(const std::string& line, SymbolLine& out);

struct CallEdge {
  int to;
  std::string symbol;  // one of the symbols behind the edge, the first met
};
struct FileGraph {
  std::vector<std::string> files;         // sorted
  std::vector<std::vector<CallEdge>> out;  // per file, sorted by `to`
};
// Only strong definitions count: an inline function or variable is
// defined weakly in every file that uses it and ties no one to anyone.
FileGraph buildGraph(const std::vector<SymbolLine>& lines);

// The groups of two or more files that reach each other, each group's
// files sorted, the groups in the order of their first file.
std::vector<std::vector<int>> tiedGroups(const FileGraph& graph);
// The shortest loop from the group's first file back to itself, the first
// file not repeated at the end.
std::vector<int> shortestLoop(const FileGraph& graph, const std::vector<int>& group);
// One line: "a.cpp -> b.cpp (sym) -> a.cpp (sym)", and when the group holds
// more files than the loop, "; N files tied: ...".
std::string loopLine(const FileGraph& graph, const std::vector<int>& group);
// The group's files, space-separated: the form the list of known loops keeps.
std::string groupKey(const FileGraph& graph, const std::vector<int>& group);

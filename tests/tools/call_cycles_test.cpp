// The call-cycle check: which file an object stands for, which symbols tie
// two files, and the loop it names for each group of files calling round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "call_cycles/call_graph.h"

namespace {

// "a.cpp T f" defines f in a.cpp; "b.cpp U f" uses it from b.cpp.
std::vector<SymbolLine> symbols(const std::vector<std::string>& rows) {
  std::vector<SymbolLine> lines;
  for (const std::string& row : rows) {
    const std::size_t a = row.find(' '), b = row.rfind(' ');
    lines.push_back({row.substr(0, a), row.substr(b + 1), row[a + 1]});
  }
  return lines;
}

std::vector<std::string> loopLines(const std::vector<std::string>& rows) {
  const FileGraph graph = buildGraph(symbols(rows));
  std::vector<std::string> lines;
  for (const std::vector<int>& group : tiedGroups(graph)) lines.push_back(loopLine(graph, group));
  return lines;
}

}  // namespace

TEST(CallCycles, NamesTheSourceFileOfEachObject) {
  const struct {
    const char* object;
    const char* source;
  } cases[] = {
      {"/b/src/scenes/CMakeFiles/game_scenes.dir/./battle.cpp.o", "scenes/battle.cpp"},
      {"/b/src/scenes/CMakeFiles/game_scenes.dir/battle.cpp.o", "scenes/battle.cpp"},
      {"/b/CMakeFiles/platform_sdl.dir/./src/platform/sdl/sdl_video.cpp.o",
       "platform/sdl/sdl_video.cpp"},
      {"/b/src/platform/CMakeFiles/platform_headless.dir/headless/headless_io.cpp.o",
       "platform/headless/headless_io.cpp"},
      // A build folder inside a folder named src: the last one counts.
      {"/home/src/b/src/app/CMakeFiles/game_app.dir/./game.cpp.o", "app/game.cpp"},
      {"/b/src/app/CMakeFiles/game_app.dir/rules_tape.cpp.o", "app/rules_tape.cpp"},
      {"loose.o", "loose.o"},
  };
  for (const auto& c : cases) EXPECT_EQ(sourceName(c.object), c.source) << c.object;
}

TEST(CallCycles, ReadsTheLinesOfNm) {
  SymbolLine s;
  ASSERT_TRUE(readNmLine("/b/src/core/CMakeFiles/game_core.dir/./draw.cpp.o: _Z4drawv T 10 2a", s));
  EXPECT_EQ(s.file, "core/draw.cpp");
  EXPECT_EQ(s.symbol, "_Z4drawv");
  EXPECT_EQ(s.type, 'T');
  ASSERT_TRUE(readNmLine("/b/src/core/CMakeFiles/game_core.dir/./draw.cpp.o: match U         ", s));
  EXPECT_EQ(s.symbol, "match");
  EXPECT_EQ(s.type, 'U');
  EXPECT_FALSE(readNmLine("", s));
  EXPECT_FALSE(readNmLine("libgame_core.a[draw.cpp.o]:", s));
}

TEST(CallCycles, FindsNoLoopWhereCallsGoOneWay) {
  EXPECT_TRUE(loopLines({"a.cpp T f", "b.cpp U f", "b.cpp T g", "c.cpp U g", "c.cpp U f"}).empty());
  // A file using what it defines itself, and unknown symbols, tie nothing.
  EXPECT_TRUE(loopLines({"a.cpp T f", "a.cpp U f", "a.cpp U printf"}).empty());
}

TEST(CallCycles, WeakDefinitionsTieNoOne) {
  // An inline function or variable is defined weakly wherever it is used.
  EXPECT_TRUE(loopLines({"a.cpp W inl", "b.cpp W inl", "a.cpp U inl", "b.cpp U inl",
                         "a.cpp u var", "b.cpp V var", "b.cpp U var", "a.cpp U var"})
                  .empty());
}

TEST(CallCycles, NamesEachLoopWithTheSymbolOfEveryStep) {
  const std::vector<std::string> rows{
      // scenes: the shared picture calls the event battle, which calls the round machine
      "battle.cpp T _Z15runBattlePhasesv", "event_battle.cpp U _Z15runBattlePhasesv",
      "event_battle.cpp T _Z14easeShownPowerR6Player", "picture.cpp U _Z14easeShownPowerR6Player",
      "picture.cpp T _Z10showBattlej", "battle.cpp U _Z10showBattlej",
      // and a pair apart, through a variable
      "table.cpp D table", "deliveries.cpp U table", "deliveries.cpp T _Z4givev",
      "table.cpp U _Z4givev"};
  const std::vector<std::string> expected{
      "battle.cpp -> picture.cpp (showBattle) -> event_battle.cpp (easeShownPower) -> "
      "battle.cpp (runBattlePhases)",
      "deliveries.cpp -> table.cpp (table) -> deliveries.cpp (give)"};
  EXPECT_EQ(loopLines(rows), expected);
}

TEST(CallCycles, GivesTheShortestLoopAndEveryFileTied) {
  // a -> b -> c -> a, and a -> d -> a: four files tied, the loop through d shown.
  const std::vector<std::string> rows{"b.cpp T fb", "a.cpp U fb", "c.cpp T fc", "b.cpp U fc",
                                      "a.cpp T fa", "c.cpp U fa", "d.cpp T fd", "a.cpp U fd",
                                      "d.cpp U fa", "e.cpp U fa"};
  const FileGraph graph = buildGraph(symbols(rows));
  const std::vector<std::vector<int>> groups = tiedGroups(graph);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groupKey(graph, groups[0]), "a.cpp b.cpp c.cpp d.cpp");
  EXPECT_EQ(loopLine(graph, groups[0]),
            "a.cpp -> d.cpp (fd) -> a.cpp (fa); 4 files tied: a.cpp b.cpp c.cpp d.cpp");
}

TEST(CallCycles, TiesAUserToEveryStrongDefinerOfASymbol) {
  // Each backend defines the same hook the shared half calls.
  const std::vector<std::string> rows{"shared.cpp U hook", "sdl.cpp T hook", "headless.cpp T hook",
                                      "sdl.cpp U common", "shared.cpp T common"};
  EXPECT_EQ(loopLines(rows), std::vector<std::string>{"sdl.cpp -> shared.cpp (common) -> sdl.cpp (hook)"});
}

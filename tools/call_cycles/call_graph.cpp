/*
 * Turns the symbol lines of nm into a graph of which source file uses which, and finds the files
 * that depend on each other in a circle. Lines parsed by readNmLine go to buildGraph, whose result
 * tiedGroups splits into groups; loopLine and groupKey then put a group into words. Files are
 * handled as indexes into the sorted name list, so sorting numbers also sorts names. The later
 * steps rely on that order, and on groups being non-empty and sorted.
 */
#include "call_cycles/call_graph.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

// Strong definitions: text, data, bss, read-only, common, small data, and
// the GNU indirect functions.
bool strongDefinition(char type) { return std::string("TDBRCGSi").find(type) != std::string::npos; }

// The symbol's name as the source spells it, without its parameters.
std::string readable(const std::string& symbol) {
  int status = 0;
  char* name = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
  // Names that are not mangled C++, such as those of C functions, fail to demangle and are kept as
  // they are.
  if (status != 0 || name == nullptr) return symbol;
  std::string text = name;
  // The demangler allocates its result with malloc, so it is copied first and then released with
  // free.
  std::free(name);
  const std::size_t paren = text.find('(');
  return paren == std::string::npos ? text : text.substr(0, paren);
}

// Tarjan's strongly connected components, iteratively.
struct Components {
  const FileGraph& graph;
  // An index of -1 marks a file not yet visited; low is the smallest index known to be reachable
  // within the open component.
  std::vector<int> index, low, stack;
  std::vector<bool> onStack;
  std::vector<std::vector<int>> groups;
  int next = 0;

  explicit Components(const FileGraph& g)
      : graph(g), index(g.files.size(), -1), low(g.files.size(), 0), onStack(g.files.size()) {}

  void visit(int root) {
    std::vector<std::pair<int, std::size_t>> path{{root, 0}};
    enter(root);
    while (!path.empty()) {
      auto& [v, edge] = path.back();
      if (edge < graph.out[v].size()) {
        // The edge counter moves on before any descent, so the file resumes at its next edge. The
        // push below may invalidate v and edge, which is why neither is used after it.
        const int w = graph.out[v][edge++].to;
        if (index[w] < 0) {
          enter(w);
          path.push_back({w, 0});
        } else if (onStack[w]) {
          // A visited file that has left the stack belongs to a finished component and must not
          // lower this one.
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // Copied because pop_back destroys the element v refers to.
      const int done = v;
      path.pop_back();
      // Hands the result to the caller's entry, as the return from a recursive call would.
      if (!path.empty()) low[path.back().first] = std::min(low[path.back().first], low[done]);
      if (low[done] == index[done]) close(done);
    }
  }

  void enter(int v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack[v] = true;
  }

  void close(int v) {
    std::vector<int> group;
    int w = -1;
    while (w != v) {
      w = stack.back();
      stack.pop_back();
      onStack[w] = false;
      group.push_back(w);
    }
    // Single files are dropped only after being popped, since the stack must be cleared either
    // way.
    if (group.size() < 2) return;
    // shortestLoop searches the group with binary_search, which needs this order.
    std::sort(group.begin(), group.end());
    groups.push_back(group);
  }
};

const CallEdge* edgeTo(const FileGraph& graph, int from, int to) {
  for (const CallEdge& e : graph.out[from]) {
    if (e.to == to) return &e;
  }
  return nullptr;
}

}  // namespace

std::string sourceName(const std::string& objectPath) {
  const std::string marker = "/CMakeFiles/";
  const std::size_t at = objectPath.rfind(marker);
  if (at == std::string::npos) return objectPath;
  std::string rest = objectPath.substr(at + marker.size());
  const std::size_t slash = rest.find('/');  // past "<target>.dir/"
  if (slash == std::string::npos) return objectPath;
  rest = rest.substr(slash + 1);
  while (rest.rfind("./", 0) == 0) rest = rest.substr(2);
  if (rest.size() > 2 && rest.compare(rest.size() - 2, 2, ".o") == 0) rest.resize(rest.size() - 2);
  const std::string whole = objectPath.substr(0, at) + "/" + rest;
  // The last "/src/" counts, so a checkout that itself lies below a folder named src still gives
  // the short name.
  const std::size_t src = whole.rfind("/src/");
  return src == std::string::npos ? rest : whole.substr(src + 5);
}

bool readNmLine(const std::string& line, SymbolLine& out) {
  const std::size_t colon = line.find(": ");
  if (colon == std::string::npos) return false;
  std::istringstream fields(line.substr(colon + 2));
  std::string type;
  if (!(fields >> out.symbol >> type) || type.size() != 1) return false;
  out.file = sourceName(line.substr(0, colon));
  out.type = type[0];
  return true;
}

FileGraph buildGraph(const std::vector<SymbolLine>& lines) {
  std::set<std::string> names;
  for (const SymbolLine& l : lines) names.insert(l.file);
  FileGraph graph;
  graph.files.assign(names.begin(), names.end());
  graph.out.resize(graph.files.size());
  std::map<std::string, int> number;
  for (std::size_t i = 0; i < graph.files.size(); ++i) number[graph.files[i]] = (int)i;

  // Definitions are collected in a pass of their own because a use may be listed before its
  // definition.
  std::map<std::string, std::set<int>> definers;
  for (const SymbolLine& l : lines) {
    if (strongDefinition(l.type)) definers[l.symbol].insert(number[l.file]);
  }
  std::vector<std::map<int, std::string>> edges(graph.files.size());
  for (const SymbolLine& l : lines) {
    if (l.type != 'U') continue;
    const auto found = definers.find(l.symbol);
    // Symbols that none of the given objects defines strongly, such as library functions, make no
    // edge.
    if (found == definers.end()) continue;
    const int from = number[l.file];
    for (int to : found->second) {
      // emplace leaves an existing entry alone, so the first symbol met stays as the edge's label.
      if (to != from) edges[from].emplace(to, l.symbol);
    }
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (const auto& [to, symbol] : edges[i]) graph.out[i].push_back({to, symbol});
  }
  return graph;
}

std::vector<std::vector<int>> tiedGroups(const FileGraph& graph) {
  Components c(graph);
  for (std::size_t v = 0; v < graph.files.size(); ++v) {
    if (c.index[v] < 0) c.visit((int)v);
  }
  std::sort(c.groups.begin(), c.groups.end());
  return c.groups;
}

// Searches breadth first, so the first edge back to the start closes a shortest loop. With edges
// 0->2, 2->1 and 1->0, file 1 meets the start; walking cameFrom gives 1, 2, 0, reversed to 0, 2,
// 1.
std::vector<int> shortestLoop(const FileGraph& graph, const std::vector<int>& group) {
  const int start = group.front();
  // -2 means not reached yet.
  std::vector<int> cameFrom(graph.files.size(), -2);
  std::vector<int> queue{start};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int v = queue[head];
    for (const CallEdge& e : graph.out[v]) {
      if (!std::binary_search(group.begin(), group.end(), e.to)) continue;
      if (e.to == start) {
        std::vector<int> loop{v};
        while (loop.back() != start) loop.push_back(cameFrom[loop.back()]);
        std::reverse(loop.begin(), loop.end());
        return loop;
      }
      if (cameFrom[e.to] != -2) continue;
      cameFrom[e.to] = v;
      queue.push_back(e.to);
    }
  }
  return {start};
}

std::string loopLine(const FileGraph& graph, const std::vector<int>& group) {
  const std::vector<int> loop = shortestLoop(graph, group);
  std::string line = graph.files[loop.front()];
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The modulo leads the last file back to the first, closing the loop in the text.
    const int from = loop[i], to = loop[(i + 1) % loop.size()];
    const CallEdge* e = edgeTo(graph, from, to);
    line += " -> " + graph.files[to] + " (" + (e ? readable(e->symbol) : "?") + ")";
  }
  if (group.size() > loop.size()) {
    line += "; " + std::to_string(group.size()) + " files tied: " + groupKey(graph, group);
  }
  return line;
}

// The caller matches this text exactly against its list, so a change in separator or order would
// make listed loops count as unknown.
std::string groupKey(const FileGraph& graph, const std::vector<int>& group) {
  std::string key;
  for (int v : group) key += (key.empty() ? "" : " ") + graph.files[v];
  return key;
}

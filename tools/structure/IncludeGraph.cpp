/*
 * Reads the rooms declared in the CMake text, the folder order in the README table and the quoted
 * includes of the sources in those rooms, then checks the includes against the declared room order
 * and uses. ReadTree does all the disk work and fills a Tree; the reports after it work from that
 * Tree alone. For circles, files are merged into units, units become graph edges, strongly
 * connected groups are found, and one short circle is shown for each. Edges and room lookups are
 * raw pointers into the Tree, so it must stay alive and unchanged while a report runs.
 */
#include "tools/structure/IncludeGraph.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace structure {
namespace fs = std::filesystem;
namespace {

// A file that cannot be opened comes back as empty text, not as an error.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// CMake text without its comments, so a commented-out call is not read.
std::string WithoutComments(std::string_view text) {
  std::string out;
  bool comment = false;
  for (char c : text) {
    if (c == '#') comment = true;
    if (c == '\n') comment = false;
    // The newline that ends a comment is kept, so words on neighbouring lines stay apart.
    if (!comment) out += c;
  }
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Where each call of `command` ("set", "numbloom_room") stands, with its arguments.
std::vector<std::pair<size_t, std::vector<std::string>>> Calls(const std::string& text,
                                                               const std::string& command) {
  // Offsets are positions in `text`, so the results for two commands can be compared only when
  // both were read from the same string.
  std::vector<std::pair<size_t, std::vector<std::string>>> calls;
  for (size_t at = text.find(command + "("); at != std::string::npos;
       at = text.find(command + "(", at + 1)) {
    // Only a whole command name counts: "unset(" must not be taken for "set(".
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
      continue;
    size_t open = at + command.size() + 1;
    // Arguments end at the first closing parenthesis; a call that is never closed ends the search.
    size_t close = text.find(')', open);
    if (close == std::string::npos) break;
    calls.emplace_back(at, Words(std::string_view(text).substr(open, close - open)));
  }
  return calls;
}

bool InFolder(const std::string& file, const std::string& folder) {
  // The slash check keeps "src/uikit/A.h" out of "src/ui"; the size check comes first so that the
  // index is valid.
  return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
         file[folder.size()] == '/';
}

bool IsSource(const fs::path& p) {
  return p.extension() == ".h" || p.extension() == ".cpp";
}

// Units and the first include behind each edge between two of them.
using UnitEdges = std::map<std::string, std::map<std::string, const Include*>>;

UnitEdges EdgesOf(const Tree& tree) {
  UnitEdges edges;
  for (const auto& [file, includes] : tree.files) {
    // Looked up even when the file includes nothing, so that a unit without edges still gets its
    // node.
    auto& out = edges[UnitOf(file)];
    for (const Include& inc : includes) {
      std::string to = UnitOf(inc.to);
      // A .cpp including its own header stays within one unit and makes no edge, so no unit ever
      // points at itself.
      if (to != UnitOf(file) && !out.count(to)) out[to] = &inc;
    }
  }
  return edges;
}

// Groups of units that reach each other, each sorted; groups of one are left out.
std::vector<std::vector<std::string>> Knots(const UnitEdges& edges) {
  // Tarjan's algorithm: `index` is the order of first visit, `low` the smallest index known to be
  // reachable among units still on the stack. For a -> b -> a, a gets 0 and b gets 1; b's low
  // drops to 0, so b stays on the stack until a closes the knot and pops both.
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> knots;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto it = edges.find(v); it != edges.end())
      for (const auto& [w, _] : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    if (low[v] != index[v]) return;
    std::vector<std::string> knot;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      knot.push_back(w);
    } while (w != v);
    if (knot.size() > 1) {
      // Sorting also fixes which unit comes first, and that is where ShortestCircle starts.
      std::sort(knot.begin(), knot.end());
      knots.push_back(std::move(knot));
    }
  };
  for (const auto& [v, _] : edges)
    if (!index.count(v)) visit(v);
  std::sort(knots.begin(), knots.end());
  return knots;
}

// A shortest way from the knot's first unit back to itself, through the knot only.
std::vector<std::string> ShortestCircle(const UnitEdges& edges,
                                        const std::vector<std::string>& knot) {
  std::set<std::string> members(knot.begin(), knot.end());
  const std::string& start = knot.front();
  // Breadth-first search, so the first edge found back to the start closes a shortest circle.
  // `cameFrom` doubles as the visited set.
  std::map<std::string, std::string> cameFrom;
  std::deque<std::string> queue{start};
  while (!queue.empty()) {
    std::string v = queue.front();
    queue.pop_front();
    for (const auto& [w, _] : edges.at(v)) {
      if (!members.count(w)) continue;
      if (w == start) {
        std::vector<std::string> circle{start};
        // Walks backwards from the last unit, inserting right after the start each time, which
        // leaves the circle in include order: for a -> b -> c -> a it grows from [a] to [a, c] to
        // [a, b, c].
        for (std::string at = v; at != start; at = cameFrom[at])
          circle.insert(circle.begin() + 1, at);
        return circle;
      }
      if (!cameFrom.count(w)) {
        cameFrom[w] = v;
        queue.push_back(w);
      }
    }
  }
  return knot;
}

std::set<std::string> Visible(const Tree& tree, const Room& room) {
  std::set<std::string> seen;
  std::function<void(const Room&)> add = [&](const Room& r) {
    for (const std::string& used : r.uses) {
      // Uses carry over: if ui uses game and game uses core, ui may see core. Skipping names
      // already seen also ends the recursion when rooms use each other.
      if (!seen.insert(used).second) continue;
      for (const Room& other : tree.rooms)
        if (other.name == used) add(other);
    }
  };
  add(room);
  return seen;
}

int OrderOf(const Tree& tree, const Room* room) {
  // Position in build order by pointer distance, so `room` must point into `tree.rooms` and not at
  // a copy.
  return static_cast<int>(room - tree.rooms.data());
}

bool Forbidden(const Tree& tree, const Room& from, const Room& to) {
  return &from != &to && !Visible(tree, from).count(to.name);
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

std::vector<Room> ReadRooms(std::string_view cmakeText) {
  std::string text = WithoutComments(cmakeText);
  // A variable means what the last set() before the room's call made it.
  auto sets = Calls(text, "set");
  std::vector<Room> result;
  for (const auto& [at, args] : Calls(text, "numbloom_room")) {
    if (args.size() < 2) continue;
    std::map<std::string, std::vector<std::string>> vars;
    // Rebuilt for each room from the set() calls that stand before it; a later one overwrites an
    // earlier one of the same name.
    for (const auto& [setAt, setArgs] : sets)
      if (setAt < at && !setArgs.empty())
        vars[setArgs[0]] = std::vector<std::string>(setArgs.begin() + 1, setArgs.end());
    Room room{args[0], args[1], {}};
    bool uses = false;
    // Words before USES are ignored. With set(BASE core util) earlier, "USES ${BASE} audio" gives
    // core, util, audio. Replacement goes one level deep, and an unknown variable adds nothing.
    for (size_t i = 2; i < args.size(); ++i) {
      if (args[i] == "USES") {
        uses = true;
      } else if (uses && args[i].starts_with("${") && args[i].ends_with("}")) {
        // Drops "${" and "}": "${BASE}" has 7 characters, so 4 are taken from position 2.
        auto it = vars.find(args[i].substr(2, args[i].size() - 3));
        if (it != vars.end())
          room.uses.insert(room.uses.end(), it->second.begin(), it->second.end());
      } else if (uses) {
        room.uses.push_back(args[i]);
      }
    }
    result.push_back(std::move(room));
  }
  return result;
}

std::vector<std::string> ReadReadmeOrder(std::string_view readmeText) {
  std::vector<std::string> order;
  std::istringstream in{std::string(readmeText)};
  bool inLayout = false;
  static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|)");
  for (std::string line; std::getline(in, line);) {
    // Any other "## " heading closes the section, while a "### " subheading leaves it open.
    if (line.starts_with("## ")) inLayout = line == "## Code layout";
    std::smatch m;
    if (inLayout && std::regex_search(line, m, row)) order.push_back(m[1]);
  }
  return order;
}

std::string UnitOf(const std::string& file) {
  size_t dot = file.find_last_of('.');
  size_t slash = file.find_last_of('/');
  // A dot before the last slash belongs to a folder name, so the file has no extension to cut.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
  return file.substr(0, dot);
}

const Room* RoomOf(const Tree& tree, const std::string& file) {
  // With nested rooms the longest matching folder wins; a file outside every room gives null.
  const Room* best = nullptr;
  for (const Room& room : tree.rooms)
    if (InFolder(file, room.folder) && (!best || room.folder.size() > best->folder.size()))
      best = &room;
  return best;
}

Tree ReadTree(const fs::path& root) {
  Tree tree;
  tree.rooms = ReadRooms(ReadText(root / "CMakeLists.txt"));
  if (fs::exists(root / "README.md"))
    tree.readmeOrder = ReadReadmeOrder(ReadText(root / "README.md"));
  // A set, because nested rooms reach the same file twice.
  std::set<std::string> sources;
  for (const Room& room : tree.rooms) {
    std::error_code ec;
    // A folder that cannot be opened adds no files, and an error during the walk ends it for that
    // room; neither throws.
    for (auto it = fs::recursive_directory_iterator(root / room.folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && IsSource(it->path()))
        sources.insert(it->path().lexically_relative(root).generic_string());
  }
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const std::string& file : sources) {
    auto& includes = tree.files[file];
    std::istringstream in(ReadText(root / file));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      std::string named = m[1];
      // Includes are written from the root; one beside the file is read as such too.
      std::string besides =
          (fs::path(file).parent_path() / named).lexically_normal().generic_string();
      // Only includes that lead to a known source are kept, and the path from the root wins. In
      // "src/ui/Menu.cpp", "../core/Grid.h" is looked up as "src/core/Grid.h".
      if (sources.count(named))
        includes.push_back({file, number, named});
      else if (sources.count(besides))
        includes.push_back({file, number, besides});
    }
  }
  return tree;
}

std::vector<std::string> Circles(const Tree& tree) {
  UnitEdges edges = EdgesOf(tree);
  std::vector<std::string> lines;
  for (const auto& knot : Knots(edges)) {
    std::vector<std::string> circle = ShortestCircle(edges, knot);
    std::string line = "circle:";
    for (const std::string& unit : circle) line += " " + unit + " ->";
    line += " " + circle.front() + " (";
    for (size_t i = 0; i < circle.size(); ++i) {
      // The modulo pairs the last unit with the first, giving the include that closes the circle.
      const Include* inc = edges.at(circle[i]).at(circle[(i + 1) % circle.size()]);
      line +=
          (i ? "; " : "") + inc->from + ":" + std::to_string(inc->line) + " includes " + inc->to;
    }
    line += ")";
    // The circle shown may be only part of the knot, so the full membership is added when it is
    // larger.
    if (knot.size() > circle.size()) {
      line += "; " + std::to_string(knot.size()) + " units need each other:";
      for (const std::string& unit : knot) line += " " + unit;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ForbiddenIncludes(const Tree& tree) {
  std::vector<std::string> lines;
  for (const auto& [file, includes] : tree.files) {
    const Room* from = RoomOf(tree, file);
    for (const Include& inc : includes) {
      const Room* to = RoomOf(tree, inc.to);
      if (!from || !to || !Forbidden(tree, *from, *to)) continue;
      std::string where = file + ":" + std::to_string(inc.line) + " includes " + inc.to + ": ";
      // Being later in build order is reported as a climb; an earlier room is merely one that
      // `from` does not reach through its uses.
      if (OrderOf(tree, to) > OrderOf(tree, from))
        lines.push_back(where + "climbs from " + from->folder + " to " + to->folder +
                        ", which comes later");
      else
        lines.push_back(where + from->folder + " may not use " + to->folder);
    }
  }
  return lines;
}

std::vector<std::string> ReadmeDifferences(const Tree& tree) {
  std::vector<std::string> build;
  for (const Room& room : tree.rooms) build.push_back(room.folder);
  // Order counts as well as content. Without a README the listed order is empty, which differs as
  // soon as the build has a room.
  if (build == tree.readmeOrder) return {};
  std::string listed, built;
  for (const auto& f : tree.readmeOrder) listed += " " + f;
  for (const auto& f : build) built += " " + f;
  return {"README's room table lists" + listed + "; the build has" + built};
}

std::string DrawText(const Tree& tree) {
  // The keys point into one vector, so the map sorts targets in build order and the text is the
  // same on each run.
  std::map<const Room*, std::map<const Room*, int>> counts;
  for (const auto& [file, includes] : tree.files)
    for (const Include& inc : includes) {
      const Room* from = RoomOf(tree, file);
      const Room* to = RoomOf(tree, inc.to);
      if (from && to && from != to) ++counts[from][to];
    }
  std::ostringstream out;
  out << "Rooms, from what everything uses to what uses everything, with the rooms each one's\n"
         "files include (and how many includes):\n";
  for (const Room& room : tree.rooms) {
    out << "  " << room.folder;
    const char* sep = " -> ";
    for (const auto& [to, n] : counts[&room]) {
      out << sep << to->folder << " (" << n << (Forbidden(tree, room, *to) ? ", FORBIDDEN" : "")
          << ")";
      sep = ", ";
    }
    out << "\n";
  }
  auto list = [&](const char* title, const std::vector<std::string>& lines) {
    out << title << (lines.empty() ? " none\n" : "\n");
    for (const auto& line : lines) out << "  " << line << "\n";
  };
  list("Forbidden includes:", ForbiddenIncludes(tree));
  list("Include circles:", Circles(tree));
  return out.str();
}

std::string DrawDot(const Tree& tree, const std::string& inside) {
  std::ostringstream out;
  out << "digraph " << Quoted(inside.empty() ? "rooms" : inside)
      << " {\n  rankdir=BT;\n  node [shape=box];\n";
  if (inside.empty()) {
    std::map<std::pair<const Room*, const Room*>, int> counts;
    for (const auto& [file, includes] : tree.files)
      for (const Include& inc : includes) {
        const Room* from = RoomOf(tree, file);
        const Room* to = RoomOf(tree, inc.to);
        if (from && to && from != to) ++counts[{from, to}];
      }
    for (const Room& room : tree.rooms) out << "  " << Quoted(room.folder) << ";\n";
    for (const auto& [edge, n] : counts)
      out << "  " << Quoted(edge.first->folder) << " -> " << Quoted(edge.second->folder)
          << " [label=" << n << (Forbidden(tree, *edge.first, *edge.second) ? ", color=red" : "")
          << "];\n";
  } else {
    UnitEdges edges = EdgesOf(tree);
    std::map<std::string, size_t> knotOf;
    // Knots come from the whole tree, so an edge inside the folder turns red even when its circle
    // runs through units outside it.
    auto knots = Knots(edges);
    for (size_t k = 0; k < knots.size(); ++k)
      for (const std::string& unit : knots[k]) knotOf[unit] = k + 1;
    // Cuts the folder and its slash, so it may be called only for units that passed InFolder.
    auto name = [&](const std::string& unit) { return Quoted(unit.substr(inside.size() + 1)); };
    for (const auto& [unit, out_] : edges) {
      if (!InFolder(unit, inside)) continue;
      out << "  " << name(unit) << ";\n";
      for (const auto& [to, _] : out_)
        if (InFolder(to, inside))
          out << "  " << name(unit) << " -> " << name(to)
              << (knotOf.count(unit) && knotOf[unit] == knotOf[to] ? " [color=red]" : "") << ";\n";
    }
  }
  out << "}\n";
  return out.str();
}

}  // namespace structure

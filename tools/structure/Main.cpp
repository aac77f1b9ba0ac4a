// Prints the structure drawing of the source tree: rooms in their order and the includes between
// them, as text or as a Graphviz digraph (--dot; --inside <folder> draws one room's files).
// --check prints only what breaks the structure and fails when anything does.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/structure/IncludeGraph.h"

int main(int argc, char** argv) {
  bool dot = false, check = false;
  std::string inside, root = ".";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--dot")) {
      dot = true;
    } else if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else if (!std::strcmp(argv[i], "--inside") && i + 1 < argc) {
      inside = argv[++i];
      dot = true;
    } else if (argv[i][0] == '-') {
      std::cerr << "usage: " << argv[0] << " [--dot] [--inside <folder>] [--check] [source root]\n";
      return 2;
    } else {
      root = argv[i];
    }
  }
  structure::Tree tree = structure::ReadTree(root);
  if (tree.rooms.empty()) {
    std::cerr << root << "/CMakeLists.txt names no rooms\n";
    return 2;
  }
  if (check) {
    bool found = false;
    for (const auto& lines : {structure::Circles(tree), structure::ForbiddenIncludes(tree),
                              structure::ReadmeDifferences(tree)})
      for (const auto& line : lines) {
        std::cout << line << "\n";
        found = true;
      }
    return found ? 1 : 0;
  }
  std::cout << (dot ? structure::DrawDot(tree, inside) : structure::DrawText(tree));
  return 0;
}

#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the source tree's own includes (#include "folder/File.h", always from the tree's root) and
// the rooms the build is made of, so that a maintainer can see the structure and a test can keep
// it: no two files that need each other, no include into a room the including room may not use.
namespace structure {

// One room: a folder built as a library of its own, linking the rooms it names.
struct Room {
  std::string name;               // the library's name without its prefix: "engine_core"
  std::string folder;             // "engine/core"
  std::vector<std::string> uses;  // room names, as written in the build
};

// Rooms in the order the build defines them, from the top-level CMakeLists.txt's
// numbloom_room(<name> <folder> [USES <room>...]) calls; ${VAR} in USES expands a set(VAR ...).
std::vector<Room> ReadRooms(std::string_view cmakeText);

// The folders of the rooms in the order of the room table in the README's "## Code layout".
std::vector<std::string> ReadReadmeOrder(std::string_view readmeText);

struct Include {
  std::string from;  // the including file, from the root: "engine/core/Scene.cpp"
  int line = 0;
  std::string to;  // the included file, from the root
};

struct Tree {
  std::vector<Room> rooms;
  // Every .h and .cpp in a room's folder with its includes of other files of the tree.
  std::map<std::string, std::vector<Include>> files;
  std::vector<std::string> readmeOrder;  // empty when the tree has no README
};

// Reads CMakeLists.txt, README.md and every room's sources under `root`.
Tree ReadTree(const std::filesystem::path& root);

// A file and its header belong together: "engine/core/Scene" stands for Scene.h and Scene.cpp.
std::string UnitOf(const std::string& file);
// The room whose folder holds the file, or nullptr.
const Room* RoomOf(const Tree& tree, const std::string& file);

// Each group of units that need each other, directly or through a chain, as one line naming a
// shortest circle and the include behind each step.
std::vector<std::string> Circles(const Tree& tree);
// Each include into a room the including room may not use (directly or through the rooms it
// uses): one that climbs to a room later in the order, or one that steps sideways.
std::vector<std::string> ForbiddenIncludes(const Tree& tree);
// Whether the README's table lists the build's rooms in the build's order; empty when it does.
std::vector<std::string> ReadmeDifferences(const Tree& tree);

// The rooms in their order with the rooms each one's files include and how many includes; forbidden
// edges and the circles follow.
std::string DrawText(const Tree& tree);
// The same as a Graphviz digraph: rooms as nodes, bottom to top; forbidden edges drawn red.
// With `inside` (a room's folder), the units of that room and the includes between them instead.
std::string DrawDot(const Tree& tree, const std::string& inside = {});

}  // namespace structure

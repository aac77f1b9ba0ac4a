#!/usr/bin/env bash
# Prints the structure drawing: the rooms in their order and the includes between them, with any
# forbidden include and any include circle.
#   scripts/structure.sh                      text
#   scripts/structure.sh --dot                Graphviz (… --dot | dot -Tsvg > rooms.svg)
#   scripts/structure.sh --inside engine/ui   one room's files and the includes between them
#   scripts/structure.sh --check              only the faults; fails when there is one
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build-structure/numbloom_structure
if [ ! -x "$tool" ] || [ -n "$(find tools/structure -newer "$tool" -print -quit)" ]; then
  mkdir -p build-structure
  "${CXX:-c++}" -std=c++20 -O1 -I. tools/structure/IncludeGraph.cpp tools/structure/Main.cpp -o "$tool"
fi
exec "$tool" "$@" .

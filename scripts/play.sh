#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNUMBLOOM_TESTS=OFF -DNUMBLOOM_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target numbloom
exec ./build/numbloom "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# Builds in build-play/ (an optimised game only), so it and scripts/test.sh (build/) never rebuild
# each other's work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DNUMBLOOM_TESTS=OFF -DNUMBLOOM_BENCH=OFF \
  >/dev/null
cmake --build build-play -j"$(nproc)" --target numbloom
exec ./build-play/numbloom "$@"

#!/usr/bin/env bash
# Installs what is missing, builds warning-free, and runs every test.
# SANITIZE=1 builds into build-asan with AddressSanitizer and UBSan, reusing the art of build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
if [ "${SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  extra=(-DCMAKE_BUILD_TYPE=Debug -DNUMBLOOM_SANITIZE=ON -DNUMBLOOM_BENCH=OFF)
  if [ -d build/assets/UI ]; then extra+=(-DNUMBLOOM_PREBUILT_ASSETS="$PWD/build/assets"); fi
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
else
  dir=build
  extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$dir" -DNUMBLOOM_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300

#!/usr/bin/env bash
# Builds every fuzz target with clang into build-fuzz and runs them all at once, each for
# FUZZ_SECONDS (30 by default; CI). Ten minutes each:  FUZZ_SECONDS=600 bash scripts/fuzz.sh
# Seeds are read from fuzz/corpus/<target>/; new inputs gather in build-fuzz/corpus/<target>/ and
# crashes in build-fuzz/crashes/. A crash found is fixed and then copied into fuzz/corpus/<target>/
# so every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seconds="${FUZZ_SECONDS:-30}"
extra=()
if [ -d build/assets/UI ]; then extra+=(-DNUMBLOOM_PREBUILT_ASSETS="$PWD/build/assets"); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMBLOOM_FUZZ=ON \
  -DNUMBLOOM_TESTS=OFF -DNUMBLOOM_BENCH=OFF "${extra[@]}" >/dev/null
cmake --build build-fuzz -j"${FUZZ_JOBS:-8}"

export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
mkdir -p build-fuzz/crashes
names=()
pids=()
for binary in build-fuzz/fuzz/*Fuzz; do
  name="$(basename "$binary" Fuzz)"
  mkdir -p "build-fuzz/corpus/$name"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$name-" "build-fuzz/corpus/$name" "fuzz/corpus/$name" \
    >"build-fuzz/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$name.log" | grep -o '[0-9]*$' || echo '?')"
  printf '%-14s %-7s %10s executions in %ss\n' "$name" "$status" "$runs" "$seconds"
  if [ "$status" = FAILED ]; then tail -n 40 "build-fuzz/$name.log"; fi
done
exit "$failed"

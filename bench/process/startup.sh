#!/usr/bin/env bash
# Time from starting a program to its window being mapped on the X display, polled every few
# milliseconds (xwininfo's own cost is the resolution). Prints one time per run in ms.
# usage: DISPLAY=:N startup.sh "WINDOW TITLE" RUNS COMMAND...
set -euo pipefail
title=$1 runs=$2
shift 2
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; do sleep 0.002; done
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
  kill "$pid" 2>/dev/null || true
  sleep 0.2
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
done

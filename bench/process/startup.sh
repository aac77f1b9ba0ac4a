#!/usr/bin/env bash
# Time from starting a program to its window being mapped on the X display, polled every few
# milliseconds (xwininfo's own cost is the resolution). Prints one time per run in ms, or
# "no-window" for a run that ended without one.
# usage: DISPLAY=:N startup.sh "WINDOW TITLE" RUNS COMMAND...
set -euo pipefail
title=$1 runs=$2
shift 2
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  shown=1
  until xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; do
    # A program that ended without a window is reported, not waited for.
    if ! kill -0 "$pid" 2>/dev/null; then
      shown=0
      break
    fi
    sleep 0.002
  done
  end=$(date +%s%N)
  if [ "$shown" = 1 ]; then echo $(((end - start) / 1000000)); else echo "no-window"; fi
  kill "$pid" 2>/dev/null || true
  sleep 0.2
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 0.5
done

#!/usr/bin/env bash
# Whole-process cost of a running program: CPU share of one core and wake-ups a second (voluntary
# plus involuntary context switches over all its threads), sampled from /proc over a window.
# usage: measure.sh PID SECONDS LABEL
set -euo pipefail
pid=$1 secs=$2 label=$3
# Run time in nanoseconds summed over the threads (finer than the clock ticks of /proc/PID/stat).
cpu() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
switches() {
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}'
}
threads() { ls /proc/"$pid"/task | wc -l; }
c0=$(cpu) s0=$(switches) t0=$(date +%s.%N)
sleep "$secs"
c1=$(cpu) s1=$(switches) t1=$(date +%s.%N)
awk -v c="$((c1 - c0))" -v s="$((s1 - s0))" -v a="$t0" -v b="$t1" -v l="$label" \
  -v th="$(threads)" 'BEGIN {
    t = b - a
    printf "%-28s cpu %6.2f %% of a core   wake-ups %7.1f /s   threads %d   (%.1f s)\n",
           l, 100 * c / 1e9 / t, s / t, th, t }'

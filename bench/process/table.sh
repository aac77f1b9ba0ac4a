#!/usr/bin/env bash
# The issue's table in one run beside TuxMath: CPU share, wake-ups and peak memory of the peer's
# menu and of each of our screens, reached the way a child does (real clicks in the window), then
# start-up times in alternating runs. Run it on an X display of 960 x 540 (Xvfb) with the dummy
# sound device, so music plays as a child hears it.
# usage: DISPLAY=:N table.sh BUILD_DIR [SECONDS_PER_SCREEN] [STARTUP_RUNS]
set -euo pipefail
build=$(cd "$1" && pwd) secs=${2:-10} runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# A runtime folder of our own: a game already running for this user would otherwise be handed the
# launch, and this one would leave at once.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
peak() { awk '/VmHWM/ {printf "peak %.0f MB", $2 / 1024}' /proc/"$1"/status; }
click() { xdotool mousemove "$1" "$2" click 1; }
row() { echo "$("$here"/measure.sh "$1" "$secs" "$2")   $(peak "$1")"; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

mkdir -p "$work/tux"
HOME="$work/tux" /usr/games/tuxmath --windowed >/dev/null 2>&1 &
tux=$!
sleep 6
row "$tux" "TuxMath menu"
stop "$tux"

game() { "$build/numbloom" --data-dir "$1" --taught >/dev/null 2>&1 & }
for music in on off; do
  data="$work/data-$music"
  mkdir -p "$data"
  if [ "$music" = off ]; then
    printf '%s\n' '{"cmd":"set_pref","key":"MusicToggle","int":1}' '{"cmd":"quit"}' |
      "$build/numbloom" --driver --headless --data-dir "$data" >/dev/null 2>&1
  fi
  game "$data"
  pid=$!
  sleep 2
  [ "$music" = on ] && row "$pid" "start / loading"
  sleep 5
  click 480 415 # play
  sleep 4
  [ "$music" = on ] && row "$pid" "gallery, gift shaking"
  click 240 165 # the first picture
  sleep 4
  [ "$music" = on ] && row "$pid" "operation menu"
  click 150 300 # addition
  sleep 3
  click 210 300 # easy
  sleep 6
  row "$pid" "still board, music $music"
  stop "$pid"
done

# Window on screen, alternating with the peer's.
# A run that shows no window (the peer now and then quits at once) is tried again.
timed() {
  local t
  for _ in 1 2 3; do
    t=$("$here"/startup.sh "$@")
    [ "$t" != no-window ] && break
  done
  echo "$t"
}
ours=() theirs=()
for _ in $(seq "$runs"); do
  theirs+=("$(HOME="$work/tux" timed "Tux, of Math Command" 1 /usr/games/tuxmath --windowed)")
  ours+=("$(timed "Numbloom" 1 "$build/numbloom" --data-dir "$work/data-on")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
mo=$(median "${ours[@]}") mt=$(median "${theirs[@]}")
echo "window on screen: ours ${ours[*]} ms (median $mo), TuxMath ${theirs[*]} ms (median $mt)," \
  "ratio $(awk -v a="$mo" -v b="$mt" 'BEGIN {printf "%.2f", a / b}')"

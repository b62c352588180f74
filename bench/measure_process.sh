#!/usr/bin/env bash
# Whole-process figures of the game under Xvfb with the software renderer: CPU share of one
# core (game and X server together) while a scripted player shoots every 1.5 s for 20 s and
# while the board sits still for 20 s, peak memory, and the time to the first frame.
# Usage: bench/measure_process.sh [BUILD_DIR] [RENDERER]   (default: build, a Release build of
# mirthbay; software). RENDERER "auto" leaves SDL_RENDER_DRIVER unset: the game then chooses,
# as it does for a player.
set -euo pipefail
source "$(dirname "$0")/lib/scripted_shots.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
renderer="${2:-software}"
[ "$renderer" = auto ] && renderer=""
game="$build/mirthbay"
[ -x "$game" ] || { echo "no game at $game (build it first: bash scripts/build.sh $build -DCMAKE_BUILD_TYPE=Release)"; exit 1; }
work="$(mktemp -d)"
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1

ticks() {  # user + system clock ticks of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}

scripted_shots 1 13 >"$work/play.txt"
echo "wait 21" > "$work/still.txt"
echo "frames 2" > "$work/warm.txt"

run() {  # name script: steady-state share from 2 s to 20 s after start, peak memory, first frame
  local name="$1" script="$2"
  DISPLAY="$display" SDL_AUDIODRIVER=dummy env ${renderer:+SDL_RENDER_DRIVER=$renderer} \
    /usr/bin/time -v "$game" script "$script" --realtime --verbose --data-dir "$work/data" --seed 1 --level 1 --window 540x960 \
    > "$work/$name.log" 2> "$work/$name.err" &
  local timepid=$!
  sleep 0.5
  local gpid
  gpid=$(pgrep -P "$timepid" | head -1)
  sleep 1.5
  local g0 x0 t0 g1 x1 t1
  g0=$(ticks "$gpid"); x0=$(ticks "$xpid"); t0=$(date +%s.%N)
  sleep 18
  g1=$(ticks "$gpid"); x1=$(ticks "$xpid"); t1=$(date +%s.%N)
  wait "$timepid" || true
  local hz rss first wall
  hz=$(getconf CLK_TCK)
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$name.err")
  first=$(grep -o 'First frame [0-9]* ms' "$work/$name.err" | head -1 || true)
  wall=$(echo "$t1 - $t0" | bc -l)
  printf '%-6s over %4.1f s: game %5.2f s + X %5.2f s of CPU = %5.1f %% of a core; peak RSS %6.1f MiB; %s\n' \
    "$name" "$wall" "$(echo "($g1 - $g0) / $hz" | bc -l)" "$(echo "($x1 - $x0) / $hz" | bc -l)" \
    "$(echo "(($g1 - $g0) + ($x1 - $x0)) / $hz / $wall * 100" | bc -l)" "$(echo "$rss / 1024" | bc -l)" "$first"
}

# A first run fills the sound cache, as the first start of an installed game does.
DISPLAY="$display" SDL_AUDIODRIVER=dummy env ${renderer:+SDL_RENDER_DRIVER=$renderer} \
  "$game" script "$work/warm.txt" --data-dir "$work/data" --level 1 --window 540x960 >/dev/null 2>&1 || true

run play "$work/play.txt"
run still "$work/still.txt"

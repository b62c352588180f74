#!/usr/bin/env bash
# The bot's throughput: wall time, CPU time and attempts per wall second of
# `mirthbay bot --all --runs RUNS`, with the machine's load average before and after (the bot
# uses every core, so other work on the machine shows in the figure).
# Usage: bench/bot_speed.sh [BUILD_DIR] [RUNS] [JOBS]   (default: build, 200 runs, every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-200}"
jobs="${3:-0}"
game="$build/mirthbay"
[ -x "$game" ] || { echo "no game at $game (build it first with -DCMAKE_BUILD_TYPE=Release)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
levels=$(ls "$root/data/Levels" | grep -c '^[0-9]*\.txt$')
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
/usr/bin/time -f '%e %U %S' -o "$work/time" "$game" bot --all --runs "$runs" --jobs "$jobs" --json >"$work/out"
read -r wall user sys <"$work/time"
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$levels levels x $runs runs: ${wall} s wall, $(echo "$user + $sys" | bc) s CPU, $(echo "$levels * $runs / $wall" | bc) attempts per second"

#!/usr/bin/env bash
# Headless shots per CPU second: `sim` with 11 shots minus `sim` with 1 shot (so that start-up
# cancels out), CPU time by the task clock, on levels 5 and 30; min / median / max of REPS runs.
# Usage: bench/sim_speed.sh [BUILD_DIR] [REPS]   (default: build, 5 repetitions)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
reps="${2:-5}"
game="$build/mirthbay"
[ -x "$game" ] || { echo "no game at $game (build it first with -DCMAKE_BUILD_TYPE=Release)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

angles=(80 100 85 95 70 110 60 120 89 91 75)
shot_list() {
  local IFS=,
  echo "${angles[*]:0:$1}"
}

# CPU milliseconds of one run, from the task clock (perf) or, without perf, from /usr/bin/time.
cpu_ms() {
  if perf stat -x, -e task-clock -o "$work/stat" "$@" >"$work/out" 2>/dev/null; then
    awk -F, '/task-clock/ {print $1; exit}' "$work/stat"
  else
    /usr/bin/time -f '%U %S' -o "$work/time" "$@" >"$work/out" 2>/dev/null
    awk '{print ($1 + $2) * 1000}' "$work/time"
  fi
}
shots() { grep -o '"shots":[0-9]*' "$work/out" | cut -d: -f2; }

for level in 5 30; do
  rates=()
  for _ in $(seq 1 "$reps"); do
    t1=$(cpu_ms "$game" sim --level "$level" --seed 1 --shots "$(shot_list 1)")
    s1=$(shots)
    t11=$(cpu_ms "$game" sim --level "$level" --seed 1 --shots "$(shot_list 11)")
    s11=$(shots)
    rates+=("$(echo "($s11 - $s1) * 1000 / ($t11 - $t1)" | bc -l)")
  done
  sorted=$(printf '%s\n' "${rates[@]}" | sort -g)
  printf 'sim level %2d: shots per CPU second min %7.0f median %7.0f max %7.0f (%d runs)\n' "$level" \
    "$(echo "$sorted" | head -1)" "$(echo "$sorted" | sed -n "$(((reps + 1) / 2))p")" "$(echo "$sorted" | tail -1)" "$reps"
done

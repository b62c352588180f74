#!/usr/bin/env bash
# Runs each test program of a build tree once in a single process, shuffled, for each seed
# given, several at a time, the longest (app_tests) first. The games the tests start share one
# cache of painted art and made sounds, fresh for this run. Usage: shuffled-tests.sh BUILD_DIR SEED...
set -euo pipefail
dir="$1"; shift
[ $# -gt 0 ] || { echo "usage: shuffled-tests.sh BUILD_DIR SEED..." >&2; exit 2; }
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
programs=()
for program in "$dir"/tests/*_tests; do
  [ -x "$program" ] && programs+=("$program")
done
[ ${#programs[@]} -gt 0 ] || { echo "no test programs in $dir/tests" >&2; exit 1; }
# The app's tests start the game hundreds of times and take most of the time: they go first,
# so that no long run starts last and ends alone.
mapfile -t programs < <(printf '%s\n' "${programs[@]}" | grep '/app_tests$'; printf '%s\n' "${programs[@]}" | grep -v '/app_tests$')
runs=()
for program in "${programs[@]}"; do
  for seed in "$@"; do runs+=("$seed $program"); done
done
export logs
export MIRTHBAY_CACHE_DIR="$logs/cache"
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c '
  seed="$0"; program="$1"; log="$logs/$(basename "$program")-$seed.log"; start=$SECONDS
  if SDL_VIDEODRIVER=dummy "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
    echo "shuffled $(basename "$program") seed $seed: passed in $((SECONDS - start)) s"
  else
    echo "shuffled $(basename "$program") seed $seed: FAILED" >&2
    tail -n 60 "$log" >&2
    exit 255
  fi'

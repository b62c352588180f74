#!/usr/bin/env bash
# Instruction counts by callgrind: the stable figure on a busy machine, where CPU seconds wander.
#   - per headless shot: `sim` with 11 shots minus `sim` with 1 shot, divided by the shots between
#     them, on levels 5 and 30;
#   - start-up: a windowless script run of one frame on level 1 with a warm art and sound cache.
# Usage: bench/count_instructions.sh [BUILD_DIR]   (default: build, a Release build of mirthbay)
# Set KEEP=DIR to keep the callgrind outputs there (for callgrind_annotate).
set -euo pipefail
source "$(dirname "$0")/callgrind_setup.sh" "$@"

angles=(80 100 85 95 70 110 60 120 89 91 75)
shot_list() {  # the first N angles, comma-separated
  local IFS=,
  echo "${angles[*]:0:$1}"
}

# Instructions of one run (everything from exec to exit); the command's stdout goes to $out.
instructions() {
  local name="$1"
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.callgrind" "$@" >"$work/$name.out" 2>"$work/$name.err"
  awk '/^totals:|^summary:/ {print $2; exit}' "$work/$name.callgrind"
}

shots_of() { grep -o '"shots":[0-9]*' "$work/$1.out" | cut -d: -f2; }

for level in ${LEVELS:-5 30}; do
  i1=$(instructions "sim$level-1" "$game" sim --level "$level" --seed 1 --shots "$(shot_list 1)")
  i11=$(instructions "sim$level-11" "$game" sim --level "$level" --seed 1 --shots "$(shot_list 11)")
  s1=$(shots_of "sim$level-1")
  s11=$(shots_of "sim$level-11")
  printf 'sim level %2d: %6.1f M instructions per shot (%d vs %d shots: %s vs %s)\n' "$level" \
    "$(echo "($i11 - $i1) / ($s11 - $s1) / 1000000" | bc -l)" "$s1" "$s11" "$i1" "$i11"
done

# Start-up: a window on a virtual X display with the software renderer; one run fills the
# caches, the measured one reads them. Only the game's own instructions count.
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)"; exit 1; }
echo "# nothing: the run ends after its first frame" >"$work/one-frame.txt"
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
x() { xvfb-run -a -s "-screen 0 1366x768x24" "$@"; }
x "$game" script "$work/one-frame.txt" --data-dir "$work/data" --level 1 --window 540x960 >/dev/null 2>&1 || true
start=$(x valgrind --tool=callgrind --callgrind-out-file="$work/startup.callgrind" "$game" script "$work/one-frame.txt" \
          --data-dir "$work/data" --level 1 --window 540x960 >"$work/startup.out" 2>"$work/startup.err" &&
        awk '/^totals:|^summary:/ {print $2; exit}' "$work/startup.callgrind")
printf 'start-up to the first frame, warm cache: %6.3f G instructions\n' "$(echo "$start / 1000000000" | bc -l)"

#!/usr/bin/env bash
# Instruction counts (callgrind) of drawn frames in a real window: level 1 on a virtual X
# display with the software renderer, 540 x 960, as a player sees it.
#   - a drawn still frame: the board at rest, what executing and presenting one changed frame
#     costs (RenderBackend::ExecuteRecording, the blits and the present included), from a run of
#     12 s less a run of 2 s, over the frames drawn between them;
#   - a still frame and a playing frame: everything the engine does in one frame (Engine::Step),
#     at rest and while a shot goes every 1.5 s, over the frames between the two runs.
# Usage: bench/count_window_frames.sh [BUILD_DIR]   (default: build, a Release build of mirthbay)
# KEEP=DIR keeps the callgrind outputs there (for callgrind_annotate).
set -euo pipefail
source "$(dirname "$0")/callgrind_setup.sh" "$@"
source "$(dirname "$0")/lib/scripted_shots.sh"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)"; exit 1; }
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0

echo "wait 2" >"$work/short.txt"
echo "wait 12" >"$work/still.txt"
scripted_shots 2 7 >"$work/play.txt"

x() { xvfb-run -a -s "-screen 0 1366x768x24" "$@"; }
# A first run fills the art and sound caches.
x "$game" script "$work/short.txt" --data-dir "$work/data" --seed 1 --level 1 --window 540x960 >/dev/null 2>&1 || true

run() {  # name: callgrind of one script run, then its annotation
  x valgrind --tool=callgrind --callgrind-out-file="$work/$1.callgrind" "$game" script "$work/$1.txt" --verbose \
    --data-dir "$work/data" --seed 1 --level 1 --window 540x960 >"$work/$1.out" 2>"$work/$1.err" || true
  callgrind_annotate --inclusive=yes "$work/$1.callgrind" >"$work/$1.annotated" 2>/dev/null
}
inclusive() {  # name function: the function's inclusive instructions in that run
  awk -v f="$2" '!found && index($0, f) {gsub(",", "", $1); print $1; found = 1} END {if (!found) print 0}' \
    "$work/$1.annotated"
}
drew() { grep -o 'Drew [0-9]* of [0-9]* frames' "$work/$1.out" "$work/$1.err" | head -1 | awk '{print $2, $4}'; }

for name in short still play; do run "$name"; done
read -r d0 f0 < <(drew short)
read -r d1 f1 < <(drew still)
read -r d2 f2 < <(drew play)
per() { echo "$1 / $2 / 1000000" | bc -l; }
exec0=$(inclusive short "engine::RenderBackend::ExecuteRecording(")
exec1=$(inclusive still "engine::RenderBackend::ExecuteRecording(")
step0=$(inclusive short "engine::Engine::Step(")
step1=$(inclusive still "engine::Engine::Step(")
step2=$(inclusive play "engine::Engine::Step(")
printf 'drawn still frame, level 1: %7.3f M instructions (%d frames drawn of %d)\n' \
  "$(per $((exec1 - exec0)) $((d1 - d0)))" $((d1 - d0)) $((f1 - f0))
printf 'still frame, level 1:       %7.3f M instructions per frame\n' "$(per $((step1 - step0)) $((f1 - f0)))"
printf 'playing frame, level 1:     %7.3f M instructions per frame (%d drawn of %d)\n' \
  "$(per $((step2 - step0)) $((f2 - f0)))" $((d2 - d0)) $((f2 - f0))

#!/usr/bin/env bash
# Instruction counts (callgrind) of the figures that grow with the board, of the bot and of the
# board queries; see count_instructions.sh for the per-shot figures of levels 5 and 30.
#   - per `sim` shot on level 30's rows repeated to 1,000 rows (11 shots minus 1);
#   - a headless still frame at 22, 200 and 1,000 rows (TallBoardBench, 600 frames);
#   - one bot attempt on level 30 (`bot --level 30 --runs 1 --jobs 1`; the attempt without the
#     art, which a worker loads once, and the whole process);
#   - GetMatches and FindFloatingIslands on a full 10 x 200 board, per call (BoardQueriesBench).
# Usage: bench/count_frames.sh [BUILD_DIR]   (default: build, a Release build with benchmarks)
# Set KEEP=DIR to keep the callgrind outputs there (for callgrind_annotate); ONLY="sim still
# bot queries" picks some.
set -euo pipefail
source "$(dirname "$0")/callgrind_setup.sh" "$@"
only="${ONLY:-sim still bot queries}"
wants() { [[ " $only " == *" $1 "* ]]; }

total() { awk '/^totals:|^summary:/ {print $2; exit}' "$1"; }
per() { echo "$1 / $2 / 1000000" | bc -l; }

if wants sim; then
  bash "$root/bench/tall_level.sh" "$work/tall.txt" 1000
  for n in 1 11; do
    shots=$(echo "80 100 85 95 70 110 60 120 89 91 75" | cut -d' ' -f1-"$n" | tr ' ' ,)
    valgrind --tool=callgrind --callgrind-out-file="$work/tall$n.callgrind" \
      "$game" sim --level-file "$work/tall.txt" --seed 1 --shots "$shots" >"$work/tall$n.out" 2>"$work/tall$n.err"
  done
  s1=$(grep -o '"shots":[0-9]*' "$work/tall1.out" | cut -d: -f2)
  s11=$(grep -o '"shots":[0-9]*' "$work/tall11.out" | cut -d: -f2)
  printf 'sim, level 30 rows repeated to 1,000: %8.2f M instructions per shot (%d vs %d shots)\n' \
    "$(per "$(($(total "$work/tall11.callgrind") - $(total "$work/tall1.callgrind")))" "$((s11 - s1))")" "$s1" "$s11"
fi

if wants still; then
  bench="$build/bench/TallBoardBench"
  [ -x "$bench" ] || { echo "no $bench (configure with benchmarks on)"; exit 1; }
  for rows in 22 200 1000; do
    valgrind --tool=callgrind --callgrind-out-file="$work/still$rows.callgrind" --collect-atstart=no \
      --toggle-collect='*MeasuredStep*' "$bench" --benchmark_filter="BM_StillFrame/$rows/" >/dev/null 2>&1
    printf 'still headless frame, %4d rows: %8.3f M instructions\n' "$rows" "$(per "$(total "$work/still$rows.callgrind")" 600)"
  done
fi

if wants bot; then
  # The attempt itself: BotAttempt::Play, less the art a fresh process paints or loads once
  # (shared by every attempt of a worker).
  valgrind --tool=callgrind --callgrind-out-file="$work/bot.callgrind" \
    "$game" bot --level 30 --runs 1 --jobs 1 --json >"$work/bot.out" 2>"$work/bot.err"
  callgrind_annotate --inclusive=yes "$work/bot.callgrind" >"$work/bot.annotated" 2>/dev/null
  inclusive() {
    awk -v f="$1" '!found && index($0, f) {gsub(",", "", $1); print $1; found = 1} END {if (!found) print 0}' \
      "$work/bot.annotated"
  }
  play=$(inclusive "BotAttempt::Play(")
  art=$(inclusive "GameArt::GameArt()")
  printf 'bot attempt, level 30: %8.3f G instructions (%.3f G with the art, whole process %.3f G)\n' \
    "$(echo "($play - $art) / 1000000000" | bc -l)" "$(echo "$play / 1000000000" | bc -l)" \
    "$(echo "$(total "$work/bot.callgrind") / 1000000000" | bc -l)"
fi

if wants queries; then
  bench="$build/bench/BoardQueriesBench"
  [ -x "$bench" ] || { echo "no $bench (configure with benchmarks on)"; exit 1; }
  for case in GetMatchesOneColour:GetMatches GetMatchesBands:GetMatches \
              FindFloatingIslandsAllHanging:FindFloatingIslands FindFloatingIslandsAllFloating:FindFloatingIslands; do
    name="${case%%:*}"
    fn="${case##*:}"
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.callgrind" --collect-atstart=no \
      --toggle-collect="KorrinMirthbay::LevelUtils::$fn(*" "$bench" --benchmark_filter="BM_$name/" >/dev/null 2>&1
    printf '%-32s %8.3f M instructions per call\n' "$name" "$(per "$(total "$work/$name.callgrind")" 100)"
  done
fi

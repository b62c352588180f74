#!/usr/bin/env bash
# Runs the test programs of a cross-built tree under qemu-user, each program whole in as few
# processes as the cores allow (gtest's shards), not one emulator start per test as ctest would:
# under the emulator every start of a program translates its code anew, which costs more than
# most tests. The game that tests start takes its painted art and made sounds from one folder
# shared by the whole run (MIRTHBAY_CACHE_DIR), painted once before the shards begin.
# Usage: arm-tests.sh TREE EMULATOR [PROGRAM[=FILTER]...]
#   TREE: a cross build tree with its tests built; EMULATOR: e.g. "qemu-aarch64 -L /".
#   PROGRAMs: test programs in TREE/tests (default: every *_tests program there); FILTER is a
#   gtest filter for that program.
# MIRTHBAY_JOBS processes run at once. Each program's output is kept and shown when it fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 TREE EMULATOR [PROGRAM[=FILTER]...]" >&2; exit 2; }
tree="$(cd "$1" && pwd)"
emulator="$2"
shift 2
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for p in "$tree"/tests/*_tests; do programs+=("$(basename "$p")"); done
fi
[ ${#programs[@]} -gt 0 ] || { echo "no test programs in $tree/tests" >&2; exit 1; }

# Each program's output stays in the tree for a look after the run.
work="$tree/tests/emulated"
rm -rf "$work"
mkdir -p "$work"
export MIRTHBAY_CACHE_DIR="$work/cache" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$SECONDS

# The programs that start the game take up most of the time and are split in shards; the
# others go first, beside the painting of the shared caches.
shards=()
split=()
for spec in "${programs[@]}"; do
  program="${spec%%=*}"
  filter=""
  [ "$program" = "$spec" ] || filter="${spec#*=}"
  [ -x "$tree/tests/$program" ] || { echo "no test program $tree/tests/$program" >&2; exit 1; }
  case "$program" in
    # Twice as many shards as processes at once: one long test then holds up less of the rest.
    app_tests | content_tests)
      for ((i = 0; i < 2 * jobs; i++)); do split+=("$program|$i|$((2 * jobs))|$filter"); done ;;
    *) shards+=("$program|0|1|$filter") ;;
  esac
done
shards+=("${split[@]}")

# run_shard PROGRAM|INDEX|COUNT|FILTER: one shard of one program, its output kept.
run_shard() {
  local program index count filter log
  IFS='|' read -r program index count filter <<< "$1"
  log="$work/$program.$index.log"
  local args=()
  [ -z "$filter" ] || args+=("--gtest_filter=$filter")
  # shellcheck disable=SC2086 # the emulator is a word list
  if (cd "$tree/tests" && GTEST_TOTAL_SHARDS="$count" GTEST_SHARD_INDEX="$index" \
        $emulator "./$program" "${args[@]}" > "$log" 2>&1); then
    echo "$program shard $((index + 1))/$count: $(grep -c '^\[       OK' "$log") passed ($((SECONDS - start)) s)"
  else
    echo "FAIL: $program shard $((index + 1))/$count" >&2
    grep -E '^\[  FAILED  \]' "$log" | sort -u >&2 || true
    tail -n 60 "$log" >&2
    return 1
  fi
}

# The caches, painted by one short headless game.
warm_caches() {
  mkdir -p "$work/save" "$MIRTHBAY_CACHE_DIR"
  printf 'wait 0.1\n' > "$work/warm.txt"
  # shellcheck disable=SC2086 # the emulator is a word list
  MIRTHBAY_DATA_DIR="$root/data" $emulator "$tree/mirthbay" script "$work/warm.txt" --headless --seed 1 \
    --data-dir "$work/save" > "$work/warm.log" 2>&1 || { cat "$work/warm.log" >&2; return 1; }
}

failed=0
running=0
# Only the programs split in shards start the game or paint the art.
if [ ${#split[@]} -gt 0 ]; then
  warm_caches &
  running=1
fi
for shard in "${shards[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_shard "$shard" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
echo "arm-tests.sh: ${#shards[@]} processes of ${#programs[@]} programs after $((SECONDS - start)) s"
[ "$failed" -eq 0 ] || { echo "FAIL: tests failed under $emulator" >&2; exit 1; }

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (fuzz/) and runs each for a bounded time: the level
# reader and checker, the script parser, the configuration reader and the save's typed readers.
# Any crash, sanitizer finding, leak or hang fails the run and keeps the input that caused it.
# Usage: fuzz.sh [SECONDS_EACH] [PARALLEL]   (default 12 s each, 2 at a time; CI runs the default)
# A long run by hand, 10 minutes each on 4 cores: bash scripts/fuzz.sh 600 4
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-12}"
parallel="${2:-2}"
build="${MIRTHBAY_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
compiler="$(command -v clang++-14 || command -v clang++ || true)"
if [[ -z "$compiler" ]]; then
  echo "fuzz.sh: clang++ is not installed (scripts/setup.sh installs clang-14)" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -DMIRTHBAY_FUZZ=ON -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" > /dev/null
cmake --build "$build" -j "$jobs"

work="${MIRTHBAY_FUZZ_WORK:-$(mktemp -d /tmp/mirthbay-fuzz.XXXXXX)}"
mkdir -p "$work"
# Seeds: the shipped levels and configuration, and a small script.
mkdir -p "$work/level" "$work/script" "$work/configuration" "$work/store"
cp "$root"/data/Levels/*.txt "$work/level/"
cp "$root/data/GameConfiguration.json" "$work/configuration/"
cp "$root"/fuzz/seeds/script/* "$work/script/"

run_one() {
  local target="$1"
  local log="$work/$target.log"
  # -timeout: one input taking longer than 10 s is a hang; -rss_limit_mb: endless growth.
  if (cd "$work" && "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/$target-" "$work/$target" > "$log" 2>&1); then
    echo "fuzz_$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -n 1), no findings"
  else
    echo "fuzz_$target: FAILED (inputs kept in $work):"
    grep -E 'ERROR|SUMMARY|runtime error|what\(\)|Test unit written' "$log" | head -n 12 | sed 's/^/  /'
    return 1
  fi
}
export -f run_one
export work build seconds

status=0
printf '%s\n' level script configuration store | xargs -P "$parallel" -I{} bash -c 'run_one {}' || status=1
if [[ $status -eq 0 && -z "${MIRTHBAY_FUZZ_WORK:-}" ]]; then rm -rf "$work"; fi
exit $status

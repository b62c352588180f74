#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) over every source of src,
# using a build tree's compile commands. Prints the findings; with --strict, fails on any.
# Usage: tidy.sh [--strict] [BUILD_DIR]   (default build-test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
strict=0
if [ "${1:-}" = "--strict" ]; then strict=1; shift; fi
dir="${1:-$root/build-test}"
if ! command -v run-clang-tidy >/dev/null 2>&1; then
  echo "tidy: run-clang-tidy is not installed (Debian: clang-tidy); skipped"
  exit 0
fi
[ -f "$dir/compile_commands.json" ] || { echo "tidy: no compile_commands.json in $dir" >&2; exit 2; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
run-clang-tidy -p "$dir" -j "${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}" -quiet "$root/src/.*\\.cpp\$" >"$log" 2>&1 || true
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error):' | sort -u || true)"
count="$(printf '%s' "$findings" | grep -c . || true)"
if [ "$count" -eq 0 ]; then
  echo "tidy: no findings"
  exit 0
fi
printf '%s\n' "$findings" | sed "s|$root/||"
echo "tidy: $count findings"
[ "$strict" -eq 1 ] && exit 1
exit 0

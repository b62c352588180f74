#!/usr/bin/env bash
# Replays the golden run (tests/app/golden/SimRuns.golden) with the mirthbay of a build tree and
# fails on any byte of difference: the file names each run as the command line that made it.
# The test suite checks the golden run in its own build; this checks it in any other (Release).
# Usage: golden-check.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(cd "$1" && pwd)"
golden="$root/tests/app/golden/SimRuns.golden"
binary="$dir/mirthbay"
[ -x "$binary" ] || { echo "golden: no mirthbay in $dir" >&2; exit 2; }
actual="$(mktemp)"
trap 'rm -f "$actual"' EXIT
# The runs play level files beside the golden file by their bare names.
cd "$root/tests/app/golden"
runs=0
while IFS= read -r line; do
  case "$line" in
    '$ mirthbay sim '*)
      echo "$line" >>"$actual"
      # shellcheck disable=SC2086
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" sim ${line#'$ mirthbay sim '} >>"$actual" 2>&1 || {
        echo "golden: exit $? from: $line" >&2
        exit 1
      }
      runs=$((runs + 1))
      ;;
  esac
done <"$golden"
if ! diff -u "$golden" "$actual" >&2; then
  echo "golden: $dir/mirthbay differs from $golden" >&2
  exit 1
fi
echo "golden: $runs runs identical in $dir"

#!/usr/bin/env bash
# Plays the same headless runs on several CPUs and fails unless every output is the same to the
# byte: `sim` with fixed shots and `bot --json` for levels 1, 30 and 60. Each CPU also replays
# the golden run (the "$ mirthbay sim" lines of tests/app/golden/SimRuns.golden, played beside
# that file) and must match the file to the byte.
# Usage: cross-compare.sh NAME=COMMAND...   (COMMAND runs mirthbay, e.g. "qemu-aarch64 -L / build-arm64/mirthbay")
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
golden="$root/tests/app/golden/SimRuns.golden"
[ $# -ge 2 ] || { echo "usage: $0 NAME=COMMAND NAME=COMMAND..." >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

runs=(
  "sim --level 1 --seed 11 --shots 90,80,100,70,110,swap,60,120,85,95,75,105"
  "sim --level 30 --seed 12 --shots 95,85,swap,60,120,45,135,88,92,70,110,100,80,65,115"
  "sim --level 60 --seed 13 --shots 100,80,swap,50,130,89,91,75,105,60,120,95,85,40,140"
  "bot --level 1 --level 30 --level 60 --runs 3 --seed 7 --jobs 1 --json"
)

golden_failed=0
for spec in "$@"; do
  name="${spec%%=*}"
  command="${spec#*=}"
  # Each CPU keeps its painted art in a cache of its own outside the clone, kept from run to run
  # (the art is keyed by its code and the CPU: one shared cache would be painted over at every
  # change of CPU, and the player's own stays untouched).
  export MIRTHBAY_CACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/mirthbay/cross-compare/$name"
  mkdir -p "$MIRTHBAY_CACHE_DIR"
  for run in "${runs[@]}"; do
    echo "\$ mirthbay $run"
    # shellcheck disable=SC2086 # the command and the run are word lists on purpose
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $command $run 2>&1 || echo "exit status $?"
  done > "$out/$name.txt"
  echo "$name: $(wc -c < "$out/$name.txt") bytes of output"
  # The golden runs name level files beside the golden file by their bare names.
  (cd "$(dirname "$golden")" && grep '^\$ mirthbay sim ' "$golden" | while IFS= read -r line; do
    printf '%s\n' "$line"
    # shellcheck disable=SC2086 # the command and the run are word lists on purpose
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $command ${line#\$ mirthbay } 2>&1 || echo "exit status $?"
  done) > "$out/$name.golden"
  if diff -u "$golden" "$out/$name.golden"; then
    echo "$name: golden run identical ($(grep -c '^\$ mirthbay sim ' "$golden") runs)"
  else
    echo "FAIL: $name does not replay the golden run" >&2
    golden_failed=1
  fi
done

first="${1%%=*}"
status=$golden_failed
for spec in "${@:2}"; do
  name="${spec%%=*}"
  if ! diff -u "$out/$first.txt" "$out/$name.txt"; then
    echo "FAIL: $name plays differently from $first" >&2
    status=1
  fi
done
if grep -q "exit status" "$out/$first.txt"; then
  echo "FAIL: a run failed:" >&2
  cat "$out/$first.txt" >&2
  status=1
fi
if [ "$status" -eq 0 ]; then
  names=()
  for spec in "$@"; do names+=("${spec%%=*}"); done
  echo "Identical on: ${names[*]}"
fi
exit "$status"

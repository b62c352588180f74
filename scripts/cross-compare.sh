#!/usr/bin/env bash
# Plays the same headless runs on several CPUs and fails unless every output is the same to the
# byte: `sim` with fixed shots and `bot --json` for levels 1, 30 and 60.
# Usage: cross-compare.sh NAME=COMMAND...   (COMMAND runs mirthbay, e.g. "qemu-aarch64 -L / build-arm64/mirthbay")
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 NAME=COMMAND NAME=COMMAND..." >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

runs=(
  "sim --level 1 --seed 11 --shots 90,80,100,70,110,swap,60,120,85,95,75,105"
  "sim --level 30 --seed 12 --shots 95,85,swap,60,120,45,135,88,92,70,110,100,80,65,115"
  "sim --level 60 --seed 13 --shots 100,80,swap,50,130,89,91,75,105,60,120,95,85,40,140"
  "bot --level 1 --level 30 --level 60 --runs 3 --seed 7 --jobs 1 --json"
)

for spec in "$@"; do
  name="${spec%%=*}"
  command="${spec#*=}"
  for run in "${runs[@]}"; do
    echo "\$ mirthbay $run"
    # shellcheck disable=SC2086 # the command and the run are word lists on purpose
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $command $run 2>&1 || echo "exit status $?"
  done > "$out/$name.txt"
  echo "$name: $(wc -c < "$out/$name.txt") bytes of output"
done

first="${1%%=*}"
status=0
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

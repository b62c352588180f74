#!/usr/bin/env bash
# Return-visit first frame of two or more builds of the web version, interleaved round by round
# (a busy machine weighs on each alike): each build's median per round, overall, and the steps
# of its median start. Build each variant with scripts/web.sh and copy its www/ folder aside.
#   bench/web-start-ab.sh DIR_A,DIR_B[,...] [ROUNDS, default 4] [VISITS, default 5] [VIEWPORT, default 540x960@1]
# Where a start's time goes by function: node tests/web/profile-start.mjs --www DIR (a build
# linked with --profiling-funcs names the game's functions).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] || { sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error) >&2
node "$root/tests/web/start-ab.mjs" --www "$1" --rounds "${2:-4}" --visits "${3:-5}" --viewport "${4:-540x960@1}"

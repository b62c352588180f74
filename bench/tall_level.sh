#!/usr/bin/env bash
# Writes a level text whose board is level 30's rows repeated to ROWS rows (default 1,000), for
# measuring how the cost of a frame and a shot grows with the board.
# Usage: bench/tall_level.sh OUT_FILE [ROWS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
rows="${2:-1000}"
source="$root/data/Levels/30.txt"
awk -v rows="$rows" '
  /^[A-Z]/ { if ($1 == "SIZE") { split($2, s, "/"); $2 = s[1] "/" rows } header[++h] = $0; next }
  NF { board[++n] = $0 }
  END {
    for (i = 1; i <= h; i++) print header[i]
    # The last line of the source is the empty spare row; the others repeat in pairs so that
    # even and odd rows keep their widths.
    for (r = 0; r < rows; r++) print board[1 + r % (n - 1)]
    print board[n]
  }' "$source" > "$out"

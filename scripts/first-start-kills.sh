#!/usr/bin/env bash
# Kills the real game by force (SIGKILL) at a random moment of its first start on a fresh save,
# KILLS times, and after each kill starts every shipped level on a copy of what the kill left:
# every start must build its board without an error. Prints one line per kill and a summary;
# exits non-zero when any start failed.
# Usage: first-start-kills.sh [KILLS] [BUILD_DIR]   (default 100 and build-rel; the build must
# hold the mirthbay binary)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-100}"
binary="${2:-$root/build-rel}/mirthbay"
jobs="${MIRTHBAY_JOBS:-3}"
[[ -x "$binary" ]] || { echo "no binary at $binary" >&2; exit 2; }
levels=$(find "$root/data/Levels" -maxdepth 1 -name '[0-9]*.txt' | wc -l)
work="$(mktemp -d /tmp/mirthbay-kills.XXXXXX)"
trap 'rm -rf "$work"' EXIT
printf 'wait 2\n' > "$work/first-start.txt"
printf 'wait 0.2\n' > "$work/check.txt"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# One level started on its own copy of the killed save; prints "ok" or what went wrong.
check_level() {
  local save="$1" level="$2" copy="$work/check-$2"
  rm -rf "$copy" && cp -r "$save" "$copy"
  local out
  if ! out=$("$binary" script "$work/check.txt" --headless --data-dir "$copy" --level "$level" 2>&1); then
    echo "level $level: exit $?: $(tail -n 3 <<<"$out" | tr '\n' ' ')"
  elif grep -q '\[error\]' <<<"$out"; then
    echo "level $level: $(grep '\[error\]' <<<"$out" | head -n 2 | tr '\n' ' ')"
  else
    echo ok
  fi
  rm -rf "$copy"
}
export -f check_level
export binary work

failed=0
for ((kill = 1; kill <= kills; ++kill)); do
  save="$work/save"
  rm -rf "$save" && mkdir -p "$save"
  level=$((RANDOM % levels + 1))
  delay_ms=$((RANDOM % 700))
  "$binary" script "$work/first-start.txt" --headless --data-dir "$save" --level "$level" > /dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%03d' "$delay_ms")"
  kill -KILL "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  problems=$(seq 1 "$levels" | xargs -P "$jobs" -I{} bash -c 'check_level "$0" {}' "$save" | grep -v '^ok$' || true)
  if [[ -n "$problems" ]]; then
    failed=$((failed + 1))
    echo "kill $kill (level $level after ${delay_ms} ms): FAILED"
    echo "$problems" | sed 's/^/  /'
  else
    echo "kill $kill (level $level after ${delay_ms} ms): all $levels levels start with their board"
  fi
done
echo "$kills kills during first starts: $((kills - failed)) left a save that starts every shipped level, $failed did not"
[[ $failed -eq 0 ]]

#!/usr/bin/env bash
# The game beside two peers of its genre, Frozen Bubble and XBubble (Debian's frozen-bubble and
# xbubble, run only to be measured), in one virtual X display with the software renderer:
# CPU share of one core (game and X server together) while shooting every 1.5 s and while
# still, 18 s each after 2 s of start, and peak memory (VmHWM). The games take turns, REPS
# rounds (default 3), so that the machine's other load falls on all three alike; the medians
# and the ratios to XBubble close the report.
# Usage: bench/peers_side_by_side.sh [BUILD_DIR] [REPS]   (default: build, a Release build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
reps="${2:-3}"
game="$build/mirthbay"
for tool in Xvfb xdotool /usr/games/frozen-bubble /usr/games/xbubble; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool (apt-get install xvfb xdotool frozen-bubble xbubble)"
    exit 1
  }
done
[ -x "$game" ] || { echo "no game at $game (build it first with -DCMAKE_BUILD_TYPE=Release)"; exit 1; }
work="$(mktemp -d)"
display=":$((100 + RANDOM % 50))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The shots go in through the X server for all three.
start() {  # name: starts one game in the background, prints its pid
  case "$1" in
    frozen) /usr/games/frozen-bubble --no-fullscreen --no-sound --level 1 >/dev/null 2>&1 & ;;
    xbubble) /usr/games/xbubble >/dev/null 2>&1 & ;;
    mirthbay)
      SDL_RENDER_DRIVER=software "$game" play --data-dir "$work/data" --level 1 --window 540x960 >/dev/null 2>&1 &
      ;;
  esac
  echo $!
}
# One shot, through the X server's test extension (the peers ignore sent events): XBubble and
# Frozen Bubble fire with the up arrow after a turn of the aim; the game shoots on a drag
# released above the shooter.
shoot() {  # name window index
  local name="$1" window="$2" i="$3"
  case "$name" in
    mirthbay)
      local x=$((i % 2 == 0 ? 210 : 330))
      xdotool mousemove --window "$window" 270 560 >/dev/null 2>&1 || true
      xdotool mousedown 1 sleep 0.1 >/dev/null 2>&1 || true
      xdotool mousemove --window "$window" "$x" 500 sleep 0.2 >/dev/null 2>&1 || true
      xdotool mouseup 1 >/dev/null 2>&1 || true
      ;;
    *)
      if [ $((i % 2)) = 0 ]; then key=Left; else key=Right; fi
      xdotool key --delay 80 "$key" "$key" Up >/dev/null 2>&1 || true
      ;;
  esac
}
window_of() {  # name pid
  case "$1" in
    frozen) xdotool search --name '^Frozen-Bubble' 2>/dev/null | tail -1 ;;
    xbubble) xdotool search --name '^XBubble' 2>/dev/null | tail -1 ;;
    mirthbay) xdotool search --pid "$2" 2>/dev/null | tail -1 ;;
  esac
}
measure() {  # name mode: prints "cpu% peakKiB"
  local name="$1" mode="$2" pid window
  pid=$(start "$name")
  sleep 2
  window=$(window_of "$name" "$pid" || true)
  [ -n "$window" ] && xdotool windowfocus "$window" >/dev/null 2>&1 || true
  # XBubble opens on its menu and takes keys only under the pointer (no window manager): Return
  # picks "Single Player", a second Return leaves the handicap screen and starts the game.
  if [ "$name" = xbubble ]; then
    xdotool mousemove 377 280 sleep 0.3 key Return sleep 1 key Return sleep 1.5 >/dev/null 2>&1 || true
  fi
  sleep 0.5
  local g0 x0 t0 g1 x1 t1 i=0
  g0=$(ticks "$pid"); x0=$(ticks "$xpid"); t0=$(date +%s.%N)
  if [ "$mode" = play ]; then
    while [ "$(echo "$(date +%s.%N) - $t0 < 18" | bc)" = 1 ]; do
      shoot "$name" "$window" "$i"
      i=$((i + 1))
      sleep 1.2
    done
  else
    sleep 18
  fi
  g1=$(ticks "$pid"); x1=$(ticks "$xpid"); t1=$(date +%s.%N)
  local peak
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(echo "(($g1 - $g0) + ($x1 - $x0)) / $(getconf CLK_TCK) / ($t1 - $t0) * 100" | bc -l) $peak"
}

for round in $(seq 1 "$reps"); do
  for mode in play still; do
    for name in frozen xbubble mirthbay; do
      read -r cpu peak < <(measure "$name" "$mode")
      printf 'round %d %-5s %-8s CPU %5.2f %%  peak %6.1f MiB\n' "$round" "$mode" "$name" "$cpu" "$(echo "$peak / 1024" | bc -l)"
      echo "$mode $name $cpu $peak" >>"$work/all"
    done
  done
done
median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
for mode in play still; do
  x=$(awk -v m="$mode" '$1 == m && $2 == "xbubble" {print $3}' "$work/all" | median)
  for name in frozen xbubble mirthbay; do
    v=$(awk -v m="$mode" -v n="$name" '$1 == m && $2 == n {print $3}' "$work/all" | median)
    p=$(awk -v n="$name" '$2 == n {print $4}' "$work/all" | median)
    printf 'median %-5s %-8s CPU %5.2f %% (%s x XBubble)  peak %6.1f MiB\n' "$mode" "$name" "$v" \
      "$(echo "scale=2; if ($x > 0) $v / $x else -1" | bc -l)" "$(echo "$p / 1024" | bc -l)"
  done
done

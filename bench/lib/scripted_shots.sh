# Sourced by the whole-process benches: the scripted player of `mirthbay script`.
# scripted_shots FIRST_WAIT COUNT prints a script that waits FIRST_WAIT seconds, then shoots
# COUNT times, one shot every 1.5 s, alternating left and right of straight up (a drag from the
# shooter released above it), as a player of the 540 x 960 window would.
scripted_shots() {
  local first="$1" count="$2" i x
  echo "wait $first"
  for i in $(seq 1 "$count"); do
    if [ $((i % 2)) -eq 0 ]; then x=420; else x=660; fi
    echo "press $x 1100"
    echo "wait 0.1"
    echo "move $x 1000"
    echo "wait 0.2"
    echo "release"
    echo "wait 1.2"
  done
}

# The common start of the callgrind benches, sourced with their arguments: the build folder
# ($1, default build) with its game, valgrind, and a work folder (KEEP=DIR keeps it).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
game="$build/mirthbay"
[ -x "$game" ] || { echo "no game at $game (build it first with -DCMAKE_BUILD_TYPE=Release)"; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)"; exit 1; }
work="${KEEP:-$(mktemp -d)}"
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

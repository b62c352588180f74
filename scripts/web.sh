#!/usr/bin/env bash
# Builds Mirthbay for web browsers (WebAssembly) into build-web/www: index.html beside the
# game's .js, .wasm and .data, its icon and its web app manifest. Any static file server can
# serve that folder. The libraries come from Debian's sources, built once into a cache outside
# the clone (scripts/web-deps.sh).
#
#   bash scripts/web.sh              # build
#   bash scripts/web.sh --serve      # build, then serve it on http://127.0.0.1:8080/
#   MIRTHBAY_WEB_HOST=0.0.0.0 bash scripts/web.sh --serve   # also for phones on the same network
#   MIRTHBAY_WEB_BUILD=build-web-prof MIRTHBAY_WEB_CMAKE_ARGS=-DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs \
#     bash scripts/web.sh            # a build whose profiles name the game's functions
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $arg (try --help)" >&2; exit 2 ;;
  esac
done

# The desktop's packages name the library versions and bring the fonts and header-only
# libraries; the browser's tool chain and what building the sources needs come on top.
bash "$root/scripts/setup.sh" emscripten binaryen dpkg-dev tcl ccache
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Emscripten checks its tool chain at every call otherwise: thousands of calls in a build.
export EMCC_SKIP_SANITY_CHECK=1

prefix="$(bash "$root/scripts/web-deps.sh")"
build="${MIRTHBAY_WEB_BUILD:-$root/build-web}"
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${MIRTHBAY_JOBS:-$cores}"
started=$SECONDS
mkdir -p "$build"
# Compiled objects are kept outside the clone too, with the clone's own path left out of their
# key: a fresh clone (CI's) compiles only what changed since any earlier build.
export CCACHE_DIR="${MIRTHBAY_WEB_CCACHE:-$HOME/.cache/mirthbay/web-ccache}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=2G
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRTHBAY_TESTS=OFF -DMIRTHBAY_BENCH=OFF \
  -DMIRTHBAY_CHECK_HEADERS=OFF -DMIRTHBAY_WEB_PREFIX="$prefix" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  ${MIRTHBAY_WEB_CMAKE_ARGS:-} \
  >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs"
echo "web.sh: built in $((SECONDS - started)) s into $build/www"
www="$build/www"
for f in index.html index.js index.wasm index.data; do
  [ -f "$www/$f" ] || { echo "web.sh: $www/$f is missing" >&2; exit 1; }
  printf '  %-12s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$www/$f")" "$(gzip -9c "$www/$f" | wc -c)"
done

if [ "$serve" = 1 ]; then
  host="${MIRTHBAY_WEB_HOST:-127.0.0.1}"
  port="${MIRTHBAY_WEB_PORT:-8080}"
  echo "Mirthbay is served on http://$host:$port/ (Ctrl+C stops it)"
  if [ "$host" = 0.0.0.0 ]; then
    for address in $(hostname -I 2>/dev/null); do echo "  on a phone on the same network: http://$address:$port/"; done
  fi
  exec python3 "$root/scripts/web-serve.py" --bind "$host" --port "$port" --directory "$www"
fi

#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, freetype, SDL2_ttf, SDL2_image,
# SDL2_mixer, Box2D, SQLite) for WebAssembly from Debian's own source packages, as static
# libraries, into a cache outside the clone keyed by the versions of every one of them.
# Emscripten's ports would download their sources from the internet, which these machines
# cannot reach. Prints the cache's prefix folder (the only line on standard output).
#
#   bash scripts/web-deps.sh            # builds what is missing, prints the prefix
#   MIRTHBAY_WEB_JOBS=2 bash ...        # compile jobs for the builds (default: at most 4)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
say() { echo "web-deps: $*" >&2; }

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${MIRTHBAY_WEB_JOBS:-$((cores < 4 ? cores : 4))}"

# Source package -> the Debian binary package whose version names it on this machine.
declare -A DEV_OF=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [libsdl2-ttf]=libsdl2-ttf-dev
  [libsdl2-image]=libsdl2-image-dev [libsdl2-mixer]=libsdl2-mixer-dev [box2d]=libbox2d-dev
  [sqlite3]=libsqlite3-dev [nlohmann-json3]=nlohmann-json3-dev [cli11]=libcli11-dev)
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3)

source_version() {
  local v
  # One line per installed architecture: the first names the version.
  v="$(dpkg-query -W -f='${source:Version}\n' "${DEV_OF[$1]}" 2>/dev/null | head -1)"
  [ -n "$v" ] || { say "${DEV_OF[$1]} is not installed (scripts/setup.sh installs it)"; exit 1; }
  echo "$v"
}

# The key: Emscripten's version, every source version, and this recipe itself, so a change of
# any of them builds a fresh cache beside the old one.
em_version="$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$em_version" ] || { say "emcc does not run (package emscripten)"; exit 1; }
versions="emscripten=$em_version"
for s in "${SOURCES[@]}" nlohmann-json3 cli11; do versions+=" $s=$(source_version "$s")"; done
recipe_hash="$( (echo "$versions"; cat "$0") | sha256sum | cut -c1-10)"
short() { source_version "$1" | sed 's/[+~-].*//'; }
key="em$em_version-sdl$(short libsdl2)-ft$(short freetype)-ttf$(short libsdl2-ttf)-img$(short libsdl2-image)"
key+="-mix$(short libsdl2-mixer)-b2d$(short box2d)-sql$(short sqlite3)-$recipe_hash"
cache="${MIRTHBAY_WEB_CACHE:-$HOME/.cache/mirthbay}/web-deps-$key"

if [ -f "$cache/complete" ]; then
  say "cached: $cache"
  echo "$cache/prefix"
  exit 0
fi

started=$SECONDS
say "building into $cache with $jobs jobs"
# Built in place (installed CMake files name their folder); only the stamp marks it whole.
work="$cache"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"
prefix="$work/prefix"

# A private apt set-up that knows only the source twins of this machine's Debian entries, so
# the system's own lists and configuration stay untouched.
debian_source_lines() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*debian.*\)$/deb-src \1/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      { t = ""; u = ""; s = ""; c = ""; k = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          n = index($i, ":"); key = substr($i, 1, n - 1); val = substr($i, n + 1); sub(/^[ \t]+/, "", val)
          if (key == "Types") t = val; if (key == "URIs") u = val; if (key == "Suites") s = val
          if (key == "Components") c = val; if (key == "Signed-By") k = val
        }
        if (t ~ /(^| )deb( |$)/ && u ~ /debian/) {
          nu = split(u, us, " "); ns = split(s, ss, " ")
          for (x = 1; x <= nu; x++) for (y = 1; y <= ns; y++)
            print "deb-src" (k != "" ? " [signed-by=" k "]" : "") " " us[x] " " ss[y] " " c
        } }' "$f"
  done
}
debian_source_lines | sort -u >"$work/apt/sources.list"
[ -s "$work/apt/sources.list" ] || { say "no Debian entry in the apt sources to take the sources from"; exit 1; }
APT=(apt-get -q -o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/none"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt" -o "Dir::Cache::archives=$work/apt/archives"
  -o "Debug::NoLocking=1")
mkdir -p "$work/apt/none"
"${APT[@]}" update >"$work/apt-update.log" 2>&1 || { cat "$work/apt-update.log" >&2; exit 1; }
for s in "${SOURCES[@]}"; do
  (cd "$work/src" && "${APT[@]}" source "$s=$(source_version "$s")") >"$work/apt-source-$s.log" 2>&1 ||
    { cat "$work/apt-source-$s.log" >&2; exit 1; }
done
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

cm() {  # cm SOURCE_DIR BUILD_NAME ARGS...: configure, build and install one CMake project
  local src="$1" name="$2"
  shift 2
  say "$name"
  emcmake cmake -S "$src" -B "$work/build/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; say "$name failed; its log: $work/$name.log"; exit 1; }
}

cm "$(srcdir libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cm "$(srcdir freetype)" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm "$(srcdir libsdl2-ttf)" sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm "$(srcdir libsdl2-image)" sdl2_image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_PNG=ON
cm "$(srcdir libsdl2-mixer)" sdl2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cm "$(srcdir box2d)" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: the source tree's own build makes the amalgamation with host tools; the one file it
# makes is then compiled for the browser, single-threaded like the rest of the browser build.
say sqlite
sql="$(srcdir sqlite3)"
mkdir -p "$work/build/sqlite-host"
(cd "$work/build/sqlite-host" && "$sql/configure" --disable-tcl >"$work/sqlite.log" 2>&1 &&
  make sqlite3.c >>"$work/sqlite.log" 2>&1) || { tail -40 "$work/sqlite.log" >&2; exit 1; }
emcc -O2 -c "$work/build/sqlite-host/sqlite3.c" -o "$work/build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 >>"$work/sqlite.log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite3.o"
cp "$work/build/sqlite-host/sqlite3.h" "$work/build/sqlite-host/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$work/build/sqlite-host/sqlite3.h" "$prefix/include/"

# The two header-only libraries come from this machine's Debian packages as they are.
cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"

echo "$versions" >"$prefix/VERSIONS"
rm -rf "$work/build" "$work/src" "$work/apt"
touch "$cache/complete"
say "built in $((SECONDS - started)) s: $cache"
echo "$cache/prefix"

#!/usr/bin/env bash
# Sourced by test.sh: every build tree configured after it compiles through ccache (CMake takes
# the launcher from the environment), with the cache kept outside the clone so that the next
# run, in a fresh clone, compiles only what changed. The clone's paths are written relative to
# it, so objects do not depend on where the clone lives.
# Cache: $MIRTHBAY_CCACHE_DIR, else ~/.cache/mirthbay/ccache, capped at $MIRTHBAY_CCACHE_SIZE
# (default 12G, least recently used first out). MIRTHBAY_CCACHE=0 builds without it.
# Usage: . scripts/compiler-cache.sh ROOT
compiler_cache_root="$1"
if [ "${MIRTHBAY_CCACHE:-1}" = 0 ]; then
  echo "compiler cache: off (MIRTHBAY_CCACHE=0)"
elif ! command -v ccache >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    echo "compiler cache: ccache is not installed (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  echo "compiler cache: ccache is not installed (Debian: ccache); building without it"
else
  export CCACHE_DIR="${MIRTHBAY_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/mirthbay/ccache}"
  export CCACHE_BASEDIR="$compiler_cache_root" CCACHE_NOHASHDIR=true
  export CCACHE_MAXSIZE="${MIRTHBAY_CCACHE_SIZE:-12G}"
  # Precompiled headers (the cross build) need these to be cached at all.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  mkdir -p "$CCACHE_DIR"
  # This run's hits and misses, apart from other runs that share the cache.
  CCACHE_STATSLOG="$(mktemp "${TMPDIR:-/tmp}/mirthbay-ccache-stats.XXXXXX")"
  export CCACHE_STATSLOG
  echo "compiler cache: $CCACHE_DIR ($(ccache --get-config max_size) at most)"
fi
unset compiler_cache_root

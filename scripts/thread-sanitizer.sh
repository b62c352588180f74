#!/usr/bin/env bash
# Builds the tests of the code that runs threads (the advert network's worker, the audio
# device's callback, the bot's workers) with the thread sanitizer and runs them; any race or
# lock-order report fails. Only those tests, what they link and the game binary (the bot's tests
# start it, and its workers run threads too) are built.
# Usage: thread-sanitizer.sh [BUILD_DIR]   (default build-tsan)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-tsan}"
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # Line tables are enough for the reports (-g1); MIRTHBAY_FAST_LINK may name a faster linker.
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DMIRTHBAY_SANITIZE_THREAD=ON -DMIRTHBAY_THREAD_TESTS=ON -DMIRTHBAY_WARNINGS_AS_ERRORS=ON -DMIRTHBAY_BENCH=OFF \
    -DMIRTHBAY_CHECK_HEADERS=OFF ${MIRTHBAY_FAST_LINK:+"$MIRTHBAY_FAST_LINK"} >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target thread_tests mirthbay
# The games the tests start share one cache of painted art and made sounds, fresh for this run.
cache="$(mktemp -d)"
trap 'rm -rf "$cache"' EXIT
SDL_VIDEODRIVER=dummy MIRTHBAY_CACHE_DIR="$cache" "$dir/tests/thread_tests"

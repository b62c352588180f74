#!/usr/bin/env bash
# Builds the game in Release (build-release, kept for reuse: packaging and comparisons across
# architectures start from it) and checks that it plays the golden run to the byte, as the
# sanitizer build does: optimisation must not change what the game does.
# Usage: release-golden.sh [BUILD_DIR]   (default build-release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-release}"
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  # The game only: the package made from this tree builds every target of it.
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMIRTHBAY_WARNINGS_AS_ERRORS=ON -DMIRTHBAY_TESTS=OFF \
    -DMIRTHBAY_BENCH=OFF -DMIRTHBAY_CHECK_HEADERS=OFF >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target mirthbay
bash "$root/scripts/golden-check.sh" "$dir"

#!/usr/bin/env bash
# Rewrites the golden run (tests/app/golden/SimRuns.golden) from the current build, after a
# change of behaviour that is meant. Commit the file with the change and say why it moved.
# Usage: golden.sh [BUILD_DIR]   (default build-test; it must be configured already)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-test}"
cmake --build "$dir" -j "${MIRTHBAY_JOBS:-3}" --target mirthbay app_tests
MIRTHBAY_WRITE_GOLDEN=1 SDL_VIDEODRIVER=dummy "$dir/tests/app_tests" --gtest_filter='GoldenRunTest.*'
git -C "$root" --no-pager diff --stat -- tests/app/golden

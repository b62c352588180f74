#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the address and undefined-behaviour
# sanitizers, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
bash "$root/scripts/setup.sh"

# The language catalogs agree with the code before anything is built: a text missing from the
# template or a catalog, or a catalog entry whose key is gone, fails the run.
bash "$root/scripts/i18n-check.sh"
bash "$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DMIRTHBAY_SANITIZE=ON \
  -DMIRTHBAY_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS="-O1"
cd "$root/build-test"
ctest --output-on-failure -j "$jobs"

# ctest starts one process per test, which hides state one test leaves behind for the next.
# So every test program also runs whole in one process, in a shuffled order, once per fixed
# seed; a failing run prints its log and names the seed that repeats it.
bash "$root/scripts/shuffled-tests.sh" "$root/build-test" 1 7 42

# The code stays in its clang-format style.
bash "$root/scripts/format-check.sh"

# The readers of outside input under libFuzzer, a short bounded run (fuzz/).
bash "$root/scripts/fuzz.sh"

# clang-tidy's bugprone and performance checks: the tree is clean, so any finding fails the run.
bash "$root/scripts/tidy.sh" --strict "$root/build-test"

# The browser build played in headless Chromium (its libraries come from a cache outside the clone).
bash "$root/scripts/web-test.sh"

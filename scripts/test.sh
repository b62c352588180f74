#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the address and undefined-behaviour
# sanitizers, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
# The build's packages, and the arm64 cross tool chain and packaging tools that later jobs use.
bash "$root/scripts/setup.sh" --arch arm64 --packaging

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

# The game cross-built for arm64 and run under qemu: the golden run, and the same games to the
# byte as the x86-64 build above (32-bit ARM and the whole arm64 suite are run by hand).
bash "$root/scripts/arm.sh" "$root/build-test"

# The installed game: cmake --install to a prefix and played from there, the desktop files
# validated, the amd64 and arm64 packages made and checked by lintian, installed, played, removed.
bash "$root/scripts/package.sh" "$root/build-test" "$root/build-arm64"

#!/usr/bin/env bash
# Sets up a fresh machine and runs every CI job, each a script of its own; the first job that
# fails ends the run. Each job's wall time is printed after it ("== job NAME: N s").
# MIRTHBAY_JOBS caps the parallel jobs of builds and test runs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export MIRTHBAY_JOBS="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
started=$SECONDS

# job NAME COMMAND...: runs one job and reports its time.
job() {
  local name="$1" start=$SECONDS
  shift
  echo "== job $name"
  "$@"
  echo "== job $name: $((SECONDS - start)) s"
}

# The build's packages, and the arm64 cross tool chain and packaging tools that later jobs use.
job setup bash "$root/scripts/setup.sh" --arch arm64 --packaging
# Every build below compiles through a compiler cache kept outside the clone.
. "$root/scripts/compiler-cache.sh" "$root"
# The fast linker for the trees that link many large test programs (the Release tree that is
# packaged links with the system's default linker).
fast_link=-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
if ! command -v ld.lld >/dev/null 2>&1; then
  [ "${CI:-}" != "true" ] || { echo "ld.lld is not installed (scripts/setup.sh installs lld)" >&2; exit 1; }
  fast_link=-DCMAKE_EXE_LINKER_FLAGS=
fi
export MIRTHBAY_FAST_LINK="$fast_link"

# The language catalogs agree with the code before anything is built: a text missing from the
# template or a catalog, or a catalog entry whose key is gone, fails the run.
job i18n-check bash "$root/scripts/i18n-check.sh"

# The base job. The sanitizer build runs every test under ctest, and every test program once
# more whole in one process, shuffled, per fixed seed (ctest's one process per test hides state
# one test leaves behind for the next).
# Line tables are all the debug information sanitizer reports need (-g1), and compile faster.
# The test sources are compiled unoptimised (still sanitized): they are glue around the game's
# code, which stays at -O1, and they compile in about two thirds of the time (a cold build).
job sanitizer-build bash "$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DMIRTHBAY_SANITIZE=ON \
  -DMIRTHBAY_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMIRTHBAY_TEST_CXX_FLAGS=-O0 \
  "$fast_link"
job ctest ctest --test-dir "$root/build-test" --output-on-failure -j "$MIRTHBAY_JOBS"
job shuffled bash "$root/scripts/shuffled-tests.sh" "$root/build-test" 1 7 42
job format bash "$root/scripts/format-check.sh"
job tidy bash "$root/scripts/tidy.sh" --strict "$root/build-test"
# Two more builds of the game: the threaded code's tests under the thread sanitizer, and the
# golden run in Release. The Release tree also serves the comparison across CPUs and the
# package below, which is what a player installs.
job thread-sanitizer bash "$root/scripts/thread-sanitizer.sh" "$root/build-tsan"
job release-golden bash "$root/scripts/release-golden.sh" "$root/build-release"

# Further jobs: one line each, a script of their own under scripts/.

# The readers of outside input under libFuzzer, a short bounded run (fuzz/).
job fuzz bash "$root/scripts/fuzz.sh"

# The browser build played in headless Chromium (its libraries come from a cache outside the clone).
job web bash "$root/scripts/web-test.sh"

# The game cross-built for arm64 and 32-bit armhf and run under qemu: the tests whose results
# rest on the CPU (armhf: the rules' tests), the golden run, and the same games to the byte as the
# x86-64 Release build above (the whole arm64 suite is run by hand).
job arm bash "$root/scripts/arm.sh" --armhf "$root/build-release"

# The installed game: cmake --install to a prefix and played from there, the desktop files
# validated, the amd64 and arm64 packages made and checked by lintian, installed, played, removed.
job package bash "$root/scripts/package.sh" "$root/build-release" "$root/build-arm64"

if [ -n "${CCACHE_STATSLOG:-}" ]; then
  ccache --show-log-stats | grep -E '^ *(Hits|Misses):' | sed 's/^ */compiler cache, this run: /' || true
  rm -f "$CCACHE_STATSLOG"
fi
echo "== all jobs passed in $((SECONDS - started)) s"

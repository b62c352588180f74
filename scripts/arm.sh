#!/usr/bin/env bash
# The ARM job: cross builds for arm64 and armhf with their tests under qemu-user, and the check
# that x86-64, arm64 and armhf play the same games to the byte.
#   arm64: the Release build and every test.
#   armhf: the binary and the app tests; the golden run and the level tests.
# Usage: arm.sh [X86_BUILD_DIR]   (default build-release: an x86-64 Release tree, built if absent)
# Cross trees are optimised less (-O1) and precompile the library headers: they compile faster
# and, with fused multiply-adds off, give the same results as the native -O3 build, which the
# comparison checks. Warnings are the native build's business: GCC 12 for ARM at -O1 reports
# array bounds inside std::string concatenation that are not there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
x86="${1:-$root/build-release}"
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
bash "$root/scripts/setup.sh" --arch arm64 --arch armhf

cross=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DMIRTHBAY_BENCH=OFF
  -DMIRTHBAY_CHECK_HEADERS=OFF -DMIRTHBAY_PRECOMPILED_HEADERS=ON)
elapsed() { echo "arm.sh: $1 after $((SECONDS - start)) s"; }
start=$SECONDS

if [ ! -x "$x86/mirthbay" ]; then
  bash "$root/scripts/build.sh" "$x86" -DCMAKE_BUILD_TYPE=Release -DMIRTHBAY_BENCH=OFF -DMIRTHBAY_CHECK_HEADERS=OFF \
    -DMIRTHBAY_TESTS=OFF
  elapsed "x86-64 Release build"
fi

MIRTHBAY_JOBS="$jobs" bash "$root/scripts/build.sh" "$root/build-arm64" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" "${cross[@]}"
elapsed "arm64 build"
# No ptrace under qemu-user, so LeakSanitizer cannot run there (only matters for sanitized trees).
# The clock-offset script test allows 3 s between its two game starts, which the emulator
# does not keep; it runs natively.
(cd "$root/build-arm64" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" \
  -E 'MetaScriptTest.AClockOffsetShowsTheLivesThatCameBackWhileTheGameWasClosed')
elapsed "arm64 tests"

cmake -S "$root" -B "$root/build-armhf" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/arm-linux-gnueabihf.cmake" \
  "${cross[@]}" > /dev/null
cmake --build "$root/build-armhf" -j "$jobs" --target mirthbay app_tests
elapsed "armhf build"
(cd "$root/build-armhf" &&
  ctest --output-on-failure -j "$jobs" -R 'GoldenRunTest|LevelsCommandTest|ShippedLevelsBalanceTest')
elapsed "armhf golden run and level tests"

bash "$root/scripts/cross-compare.sh" "x86-64=$x86/mirthbay" \
  "arm64=qemu-aarch64 -L / $root/build-arm64/mirthbay" "armhf=qemu-arm -L / $root/build-armhf/mirthbay"
elapsed "cross-architecture comparison"

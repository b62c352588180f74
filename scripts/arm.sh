#!/usr/bin/env bash
# The ARM job: the game cross-built for arm64 (and armhf), run under qemu-user, must pass its
# tests there and play the golden run and the same games as the x86-64 build, to the byte.
# Usage: arm.sh [--armhf] [--full] [X86_BUILD_DIR]   (default build-release, CI's Release tree; a
#   Release tree is built there if it holds no mirthbay)
#   default: the arm64 Release tree with its tests; under the emulator the tests whose results
#            rest on the CPU's arithmetic (the game's rules and play, the engine, the headless
#            player, the simulation and the bot, the golden run: see cpu_tests below), then the
#            golden run and the same games on x86-64 and arm64, compared.
#   --armhf: 32-bit ARM as well: the game's rules' tests (game_tests), the golden run and the
#            same games (CI passes it).
#   --full:  every arm64 test under the emulator (long: by hand).
# Cross trees are optimised less (-O1) and precompile the library headers: they compile faster
# and, with fused multiply-adds off, give the same results as the native -O3 build, which the
# comparison checks. Warnings are the native build's business: GCC 12 for ARM at -O1 reports
# array bounds inside std::string concatenation that are not there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
full=0
armhf=0
while [ $# -gt 0 ]; do
  case "$1" in
    --full) full=1; shift ;;
    --armhf) armhf=1; shift ;;
    *) break ;;
  esac
done
x86="${1:-$root/build-release}"
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
arches=(--arch arm64)
[ "$armhf" -eq 0 ] || arches+=(--arch armhf)
bash "$root/scripts/setup.sh" "${arches[@]}"

# Precompiled headers speed a build from nothing; through a compiler cache they are made anew
# in each clone (their text names the clone's path), so every object would miss: not with ccache.
pch=ON
[ "${CMAKE_CXX_COMPILER_LAUNCHER:-}" != ccache ] || pch=OFF
# The test sources are glue around the game's code, which stays at -O1: unoptimised they compile
# in about two thirds of the time and run under the emulator only a little slower.
cross=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DMIRTHBAY_BENCH=OFF
  -DMIRTHBAY_CHECK_HEADERS=OFF "-DMIRTHBAY_PRECOMPILED_HEADERS=$pch" -DMIRTHBAY_TEST_CXX_FLAGS=-O0)
start=$SECONDS
elapsed() { echo "arm.sh: $1 after $((SECONDS - start)) s"; }

if [ ! -x "$x86/mirthbay" ]; then
  cmake -S "$root" -B "$x86" -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$x86" -j "$jobs" --target mirthbay
  elapsed "x86-64 Release build"
fi
x86="$(cd "$x86" && pwd)"

# cross_build ARCH TOOLCHAIN [TARGET...]: the tree build-ARCH with its tests configured, built
# whole or only the TARGETs.
cross_build() {
  local arch="$1" toolchain="$2" tree="$root/build-$1"
  shift 2
  cmake -S "$root" -B "$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake" \
    "${cross[@]}" -DMIRTHBAY_TESTS=ON > /dev/null
  if [ $# -eq 0 ]; then
    cmake --build "$tree" -j "$jobs"
  else
    cmake --build "$tree" -j "$jobs" --target "$@"
  fi
  elapsed "$arch build"
}

# The tests run under the emulator in CI: every test of the engine and of the game's rules, the
# scenes played in process, and of the app the headless player, the simulation, the bot and the
# golden run. Left to the native run: the tests that start the whole game for sessions of
# screens, saves and commands (they play by the same rules as the ones above), the sound
# synthesiser's and the text layout's long checks, and the clock-offset script test, which
# allows 3 s between two game starts that the emulator does not keep.
native_only_app='KillAtEveryCommitTest.*:AdvertScriptTest.*:EndToEndScriptTest.*:MetaScriptTest.*:GameStartTest.*'
native_only_app+=':CommandLineTest.*:StoreCommandTest.*:ScriptCommandTest.*:LevelPictureTest.*'
native_only_app+=':SimCommandTest.FailuresEndWithAnErrorAndANonZeroExitCode:BotCommandTest.PlotAndPictureAreWritten'
native_only_content='SoundBankTest.*:SoundSynthTest.*:*TextFittingTest.*:AdvertSoakTest.*'
cpu_tests=(engine_tests game_tests "content_tests=-$native_only_content" "app_tests=-$native_only_app")
full_tests=(engine_tests game_tests content_tests
  "app_tests=-MetaScriptTest.AClockOffsetShowsTheLivesThatCameBackWhileTheGameWasClosed")

cross_build arm64 aarch64-linux-gnu
if [ "$full" -eq 1 ]; then
  bash "$root/scripts/arm-tests.sh" "$root/build-arm64" "qemu-aarch64 -L /" "${full_tests[@]}"
else
  bash "$root/scripts/arm-tests.sh" "$root/build-arm64" "qemu-aarch64 -L /" "${cpu_tests[@]}"
fi
elapsed "arm64 tests"
compare=("x86-64=$x86/mirthbay" "arm64=qemu-aarch64 -L / $root/build-arm64/mirthbay")
if [ "$armhf" -eq 1 ]; then
  # 32-bit ARM: the game and the tests of its rules (the level files' among them).
  cross_build armhf arm-linux-gnueabihf mirthbay game_tests
  bash "$root/scripts/arm-tests.sh" "$root/build-armhf" "qemu-arm -L /" game_tests
  elapsed "armhf tests"
  compare+=("armhf=qemu-arm -L / $root/build-armhf/mirthbay")
fi

bash "$root/scripts/cross-compare.sh" "${compare[@]}"
elapsed "golden run and comparison across CPUs"

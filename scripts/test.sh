#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the address and undefined-behaviour
# sanitizers, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DMIRTHBAY_SANITIZE=ON \
  -DMIRTHBAY_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS="-O1"
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"

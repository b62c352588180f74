#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh DIR [cmake options...]
# The options are applied every time, also to an existing tree, so a changed option (say
# -DMIRTHBAY_SANITIZE=OFF) takes effect instead of being ignored by a cached configuration.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ ! -f "$dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$dir" "$@"
fi
cmake --build "$dir" -j "$jobs"

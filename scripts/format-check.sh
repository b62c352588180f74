#!/usr/bin/env bash
# Fails when a C++ file of src, tests, bench or fuzz differs from its clang-format style (.clang-format).
# Usage: format-check.sh [--fix]   (--fix rewrites the files instead)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed (Debian: clang-format); skipped"
  exit 0
fi
cd "$root"
mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = "--fix" ]; then
  clang-format --style=file -i "${files[@]}"
  exit 0
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if clang-format --style=file --dry-run --Werror "${files[@]}" 2>"$log"; then
  echo "format: ${#files[@]} files in style"
  exit 0
fi
grep -E '^[^ ].*: error:' "$log" | cut -d: -f1 | sort -u | sed 's/^/format: not in style: /'
echo "format: run scripts/format-check.sh --fix" >&2
exit 1

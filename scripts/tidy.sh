#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) over every source of src,
# using a build tree's compile commands (the tree must be built: its dependency files list what
# each source includes). Prints the findings; with --strict, fails on any.
#
# A source's result is cached outside the clone, under a key made of the tool's version, the
# check list, the compile command and the content of every file the source includes; so only
# sources whose key changed are checked again, in any clone. Cached findings count as fresh ones.
# Cache: $MIRTHBAY_TIDY_CACHE, else ~/.cache/mirthbay/tidy; entries unused for 30 days go.
# Usage: tidy.sh [--strict] [BUILD_DIR]   (default build-test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
strict=0
if [ "${1:-}" = "--strict" ]; then strict=1; shift; fi
dir="$(cd "${1:-$root/build-test}" && pwd)"
if ! command -v clang-tidy >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    echo "tidy: clang-tidy is not installed (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  echo "tidy: clang-tidy is not installed (Debian: clang-tidy); skipped"
  exit 0
fi
[ -f "$dir/compile_commands.json" ] || { echo "tidy: no compile_commands.json in $dir" >&2; exit 2; }
jobs="${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cache="${MIRTHBAY_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirthbay/tidy}"
mkdir -p "$cache"
find "$cache" -type f -mtime +30 -delete 2>/dev/null || true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Paths inside the clone and the build tree are written as placeholders, so that the key and
# the stored findings do not depend on where the clone lives.
portable() { sed -e "s|$dir|@BUILD@|g" -e "s|$root|@ROOT@|g"; }
local_paths() { sed -e "s|@BUILD@|$dir|g" -e "s|@ROOT@|$root|g"; }
tool="$( (clang-tidy --version; sha256sum <"$root/.clang-tidy") | sha256sum | cut -c1-64)"

# One line per source of src: file, then its command (object and dependency file follow from it).
# The compile database is one JSON object per source; CMake writes "command" on one line.
grep -E '^\s*"(command|file)":' "$dir/compile_commands.json" | sed -E 's/^\s*"(command|file)": "(.*)",?$/\1 \2/' |
  paste - - | sed -E 's/^command (.*)\tfile (.*)$/\2\t\1/' | grep -E "^$root/src/.*\.cpp	" >"$work/units" || true
[ -s "$work/units" ] || { echo "tidy: no sources of src in $dir/compile_commands.json" >&2; exit 2; }

todo="$work/todo"
: >"$todo"
hits=0
while IFS=$'\t' read -r file command; do
  object="$(printf '%s\n' "$command" | sed -E 's/.* -o ([^ ]+) .*/\1/')"
  depfile="$dir/$object.d"
  if [ ! -f "$depfile" ]; then
    echo "tidy: $depfile is missing: build $dir first" >&2
    exit 2
  fi
  deps="$(sed -e 's/\\$//' -e 's/^[^:]*: //' "$depfile" | tr ' ' '\n' | sed '/^$/d' | sort -u)"
  key="$( {
    echo "$tool"
    # The level of debug information changes nothing tidy sees: every -gN is keyed as -g.
    printf '%s\n' "$command" | portable | sed -E 's/ -g[0-3]( |$)/ -g\1/g'
    # shellcheck disable=SC2086
    (cd "$dir" && sha256sum $deps) | portable
  } | sha256sum | cut -c1-64)"
  if [ -f "$cache/$key" ]; then
    touch "$cache/$key"
    local_paths <"$cache/$key" >>"$work/findings"
    hits=$((hits + 1))
  else
    printf '%s\t%s\n' "$file" "$key" >>"$todo"
  fi
done <"$work/units"

checked="$(grep -c . "$todo" || true)"
echo "tidy: $((hits + checked)) sources, $hits unchanged since a checked run, $checked to check"
if [ "$checked" -gt 0 ]; then
  # Each source is checked alone so that its findings can be stored under its own key.
  export dir cache work root
  check_one() {
    local file="$1" key="$2" out
    out="$(mktemp "$work/out.XXXXXX")"
    local rc=0
    clang-tidy -p "$dir" --quiet "$file" >"$out" 2>&1 || rc=$?
    sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^/.*: (warning|error):' | sort -u |
      sed -e "s|$dir|@BUILD@|g" -e "s|$root|@ROOT@|g" >"$out.found" || true
    if [ "$rc" -ne 0 ] && [ ! -s "$out.found" ]; then
      # The tool failed without saying where: report it and cache nothing.
      cat "$out" >&2
      echo "$file:1:1: error: clang-tidy failed (exit $rc)"
      rm -f "$out" "$out.found"
      return 0
    fi
    mv "$out.found" "$cache/$key"
    sed -e "s|@BUILD@|$dir|g" -e "s|@ROOT@|$root|g" "$cache/$key"
    rm -f "$out"
  }
  export -f check_one
  tr '\t' '\n' <"$todo" | xargs -d '\n' -n 2 -P "$jobs" bash -c 'check_one "$1" "$2"' _ >>"$work/findings"
fi

# A header's finding is reported by every source that includes it: count it once. Headers seen
# through a folder's include root are named by their place in src.
findings="$(touch "$work/findings" && sed -E "s|^$dir/include-roots/[^/]+/|$root/src/|" "$work/findings" | sort -u)"
count="$(printf '%s' "$findings" | grep -c . || true)"
if [ "$count" -eq 0 ]; then
  echo "tidy: no findings"
  exit 0
fi
printf '%s\n' "$findings" | sed "s|$root/||"
echo "tidy: $count findings"
[ "$strict" -eq 1 ] && exit 1
exit 0

#!/usr/bin/env bash
# The packaging job: installs a build tree into a temporary prefix and plays a headless script
# from there, makes the Debian package, checks it and the desktop files, then installs the
# package into a temporary dpkg root, plays again from the installed files and removes it.
# Usage: package.sh [BUILD_DIR [ARM64_BUILD_DIR]]   (default build-release, built if absent; an
# arm64 tree, when given and built, is packaged and checked too). CI packages its Release tree,
# the package a player gets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
arm64="${2:-}"
bash "$root/scripts/setup.sh" --packaging
start=$SECONDS
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -x "$build/mirthbay" ]; then
  bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DMIRTHBAY_BENCH=OFF -DMIRTHBAY_CHECK_HEADERS=OFF \
    -DMIRTHBAY_TESTS=OFF
fi
cmake --build "$build" -j "${MIRTHBAY_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target mirthbay icons man_page changelog

# A short game from the home screen: the map, level 1, one shot, a look at the screen.
cat > "$work/play.txt" <<'SCRIPT'
wait 1
tap PlayButton
wait 2
tap LevelButton1
wait 1.5
tap PlayButton
wait 5
press 540 1100
frames 2
move 600 1000
frames 2
release
wait 3
screenshot shot.png
state state.json
SCRIPT

play_installed() {  # BINARY: --version, then the script from a directory without data/
  local binary="$1" dir
  dir="$(mktemp -d "$work/run.XXXX")"
  (cd "$dir" && env -u MIRTHBAY_DATA_DIR "$binary" --version) | grep -q '^mirthbay [0-9]'
  (cd "$dir" && env -u MIRTHBAY_DATA_DIR "$binary" script "$work/play.txt" --headless --memory-store --seed 1 \
    --verbose > script.log 2>&1) || { cat "$dir/script.log" >&2; return 1; }
  # The content must come from the installed share/mirthbay, found from the binary's place.
  grep -q "Content from $(dirname "$(dirname "$binary")")/share/mirthbay" "$dir/script.log" || {
    echo "the installed game did not read its installed content:" >&2; grep 'Content from' "$dir/script.log" >&2; return 1; }
  [ -s "$dir/shot.png" ] && grep -q '"scene": "Game"' "$dir/state.json" || {
    echo "the installed game did not play its script" >&2; cat "$dir/script.log" >&2; return 1; }
}

# 1. cmake --install into a temporary prefix.
cmake --install "$build" --prefix "$work/prefix" > /dev/null
for f in bin/mirthbay share/mirthbay/GameConfiguration.json share/mirthbay/Levels/1.txt \
         share/applications/io.github.korrinmirthbay.Mirthbay.desktop \
         share/metainfo/io.github.korrinmirthbay.Mirthbay.metainfo.xml share/man/man6/mirthbay.6.gz \
         share/icons/hicolor/48x48/apps/io.github.korrinmirthbay.Mirthbay.png \
         share/icons/hicolor/512x512/apps/io.github.korrinmirthbay.Mirthbay.png; do
  [ -e "$work/prefix/$f" ] || { echo "cmake --install left out $f" >&2; exit 1; }
done
play_installed "$work/prefix/bin/mirthbay"
desktop-file-validate "$work/prefix/share/applications/io.github.korrinmirthbay.Mirthbay.desktop"
appstreamcli validate --no-net --pedantic "$work/prefix/share/metainfo/io.github.korrinmirthbay.Mirthbay.metainfo.xml"
echo "package.sh: install and play from the prefix after $((SECONDS - start)) s"

# 2. The packages, checked by lintian: any error fails.
made=""
check_package() {  # BUILD_DIR: makes the .deb there (its path in $made) and checks it
  local tree="$1"
  rm -f "$tree"/mirthbay_*.deb
  (cd "$tree" && cpack -G DEB > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; return 1; }
  made="$(ls "$tree"/mirthbay_*.deb)"
  dpkg-deb -c "$made" | grep ' \./usr/games/mirthbay$' > /dev/null || { echo "no usr/games/mirthbay in $made" >&2; return 1; }
  lintian --fail-on error --suppress-tags "$(tr '\n' ',' < "$root/dist/lintian-accepted")" "$made" >&2
  echo "$(basename "$made"): $(stat -c %s "$made") bytes; Depends: $(dpkg-deb -f "$made" Depends)"
}
check_package "$build"
deb="$made"
if [ -n "$arm64" ] && [ -x "$arm64/mirthbay" ]; then
  cmake --build "$arm64" -j "${MIRTHBAY_JOBS:-2}" --target icons man_page changelog
  check_package "$arm64"
fi
echo "package.sh: packages after $((SECONDS - start)) s"

# 3. The amd64 package into a dpkg root of its own: installed, played, removed.
droot="$work/root"
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates"
touch "$droot/var/lib/dpkg/status"
# The root holds no other package, so dependencies are the host's (which has the libraries).
dpkg --root="$droot" --force-depends --force-not-root --force-script-chrootless --log=/dev/null -i "$deb" > /dev/null
play_installed "$droot/usr/games/mirthbay"
dpkg --root="$droot" --force-depends --force-not-root --force-script-chrootless --log=/dev/null -r mirthbay > /dev/null
# dpkg keeps only its own records under var/; everything the package put down must be gone.
left="$(find "$droot" -path "$droot/var" -prune -o ! -type d -print)"
[ -z "$left" ] || { echo "removing the package left files behind: $left" >&2; exit 1; }
echo "package.sh: installed, played and removed the package after $((SECONDS - start)) s"

#!/usr/bin/env bash
# Installs the Debian packages the build needs (and any named as arguments), but only those that are missing,
# so a second run costs nothing. Uses sudo when not root.
set -euo pipefail
# --arch ARCH (repeatable: arm64, armhf) also sets up the cross builds for that architecture;
# --packaging adds the tools that build and check the Debian package; other words are package names.
cross=()
packaging=0
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --arch) cross+=("$2"); shift 2 ;;
    --packaging) packaging=1; shift ;;
    *) extra+=("$1"); shift ;;
  esac
done

PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-droid-fallback xvfb xauth gettext
  clang-14 libclang-rt-14-dev clang-tidy clang-format ccache lld)
if [ "$packaging" -eq 1 ]; then
  PACKAGES+=(lintian desktop-file-utils appstream dpkg-dev file)
fi
# Further packages a job needs for itself (the browser build names its tool chain).
PACKAGES+=(${extra[@]+"${extra[@]}"})

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
      echo "Run this again as root, or install sudo." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  # Others may be installing at the same time: wait for the package lock instead of failing.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi

if [ ${#cross[@]} -gt 0 ]; then
  bash "$(dirname "$0")/setup-cross.sh" "${cross[@]}"
fi

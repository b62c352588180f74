#!/usr/bin/env bash
# Installs what cross builds for ARM need on Debian 12: the multiarch architecture, the cross
# compiler, the project's -dev libraries of that architecture and qemu-user to run the tests.
# Usage: setup-cross.sh ARCH...   (arm64, armhf). Installs only what is missing.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 arm64|armhf ..." >&2; exit 2; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "Installing cross packages needs root or sudo." >&2; exit 1; }
  SUDO="sudo"
fi

packages=(qemu-user)
for arch in "$@"; do
  case "$arch" in
    arm64) packages+=(g++-aarch64-linux-gnu) ;;
    armhf) packages+=(g++-arm-linux-gnueabihf) ;;
    *) echo "unknown architecture: $arch (arm64 or armhf)" >&2; exit 2 ;;
  esac
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $SUDO dpkg --add-architecture "$arch"
  fi
  # libjack-dev is named for the architecture: left to itself apt reaches for jackd2, which
  # conflicts with the host's libjack-dev.
  for p in libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libjack-dev \
           libbox2d-dev libsqlite3-dev zlib1g-dev libgtest-dev libgmock-dev; do
    packages+=("$p:$arch")
  done
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# Installing a foreign library upgrades the host's copy to the same version: that is expected.
$SUDO apt-get -o DPkg::Lock::Timeout=600 update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what building, running and testing Tarvin needs on Debian 12 (run as root).
set -euo pipefail
packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  googletest libgtest-dev libgif-dev
  libical-dev tzdata
  clang libclang-rt-14-dev llvm
  locales
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
